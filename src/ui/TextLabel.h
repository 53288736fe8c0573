#pragma once
// One line of text rendered from a TrueType font: button captions, text-box
// lines, panel readouts, tooltips, flying scores, screen titles. Texts are
// UTF-8 (the string file's are plain ASCII; folder names may not be).
//
// Rendering with SDL_ttf is slow, so the rendered picture is kept and made
// again only when the text, a colour or the kind of rendering changed. An
// owner may therefore call a render every tick and then draw: most ticks
// only blit the kept picture, and only into that frame's dirty rectangles.
//
// Labels of one font file and size share the open font (FontCache).

#include "platform/FontCache.h"
#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>

class DirtyRectList;

class TextLabel {
public:
    // Opens the font at `path` (either separator) at `pointSize`. A font
    // that does not open leaves the label without one: it then measures 0
    // high, renders nothing and draws nothing. Nothing is printed; owners
    // report a failed draw if they care.
    TextLabel(const std::string& path, int pointSize);
    virtual ~TextLabel();

    TextLabel(const TextLabel&) = delete;
    TextLabel& operator=(const TextLabel&) = delete;

    // Screen position of the top-left corner; owners set it directly.
    int32_t x = 0;
    int32_t y = 0;

    // Text colour (white to begin with) and the background that shaded
    // rendering fills behind it (black to begin with). The fourth byte is
    // handed to SDL as is; SDL_ttf does not use it. A colour that differs
    // from the one held marks the label for rendering again.
    void setForeground(Uint8 r, Uint8 g, Uint8 b, Uint8 fourth);
    void setBackground(Uint8 r, Uint8 g, Uint8 b, Uint8 fourth);
    SDL_Color foreground() const { return foreground_; }
    SDL_Color background() const { return background_; }
    // True from a setter that changed a colour until the next render call.
    bool colourChanged() const { return colourChanged_; }

    // Make the kept picture show `text`: solid (hard edges, transparent
    // around the letters), blended (smoothed edges over whatever lies
    // below) or shaded (smoothed, on a box of the background colour).
    // True when a picture was made now; false when the kept one already
    // shows this text this way in these colours, and false when nothing
    // could be made (no font, an empty text, an SDL_ttf failure). A failed
    // render is not tried again until something changes.
    bool renderSolid(const std::string& text);
    bool renderBlended(const std::string& text);
    bool renderShaded(const std::string& text);

    // Height of a line in this font, 0 without a font.
    int fontHeight() const;
    // How wide `text` would be drawn in this font, without rendering it;
    // 0 without a font.
    int textWidth(const std::string& text) const;

    // (x, y) and the size of the kept picture; all zero without a picture.
    SDL_Rect rect() const;

    // Draws the kept picture through the dirty-rectangle list with its
    // top-left corner at (drawX, drawY); -1 stands for the label's own x
    // or y. False without a picture or when the blit fails.
    bool draw(DirtyRectList& screen, int drawX = -1, int drawY = -1) const;

    bool hasFont() const { return font_ != nullptr; }
    // The kept picture, null before the first successful render.
    SDL_Surface* surface() const { return surface_; }
    // The text of the last render call that rendered (or tried to).
    const std::string& text() const { return text_; }

private:
    enum class Mode { None, Solid, Blended, Shaded };

    bool _render(const std::string& text, Mode mode);

    bool colourChanged_ = false;
    SDL_Color foreground_ = {255, 255, 255, 0};
    SDL_Color background_ = {0, 0, 0, 0};
    std::shared_ptr<TTF_Font> font_;
    SDL_Surface* surface_ = nullptr;
    std::string text_;
    Mode mode_ = Mode::None;
};
