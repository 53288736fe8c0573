#pragma once
// What a screen description file puts on a splash screen: its pictures,
// text boxes and buttons, placed from an origin, rendered, ticked, hovered
// and clicked as one. Made by BillboardFactory.

#include "rules/Point.h"
#include "ui/ButtonRow.h"
#include "ui/Widget.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class Button;
class CommandTarget;
class DirtyRectList;
class Sprite;
class SpriteManager;
class TextBox;
class TextLabel;

// What a billboard's parts need of the game around it.
struct BillboardContext {
    SpriteManager& sprites;   // its pictures and its buttons' frames
    std::string fontFolder;   // text boxes' fonts, with a separator at the end
    int backgroundCount = 0;  // the backgrounds a toggle may choose
};

class Billboard : public Widget {
public:
    using Context = BillboardContext;

    // `font` is the screen's label for every caption (not owned); the
    // buttons send their commands to `target`.
    Billboard(const Point& origin, TextLabel* font, CommandTarget* target, Context context);
    ~Billboard() override;

    Billboard(const Billboard&) = delete;
    Billboard& operator=(const Billboard&) = delete;

    // A picture of the bags at origin + position; `colourKey` (a display
    // pixel value) is its see-through colour unless it is 0.
    bool addSprite(const Point& position, const std::string& name, uint32_t colourKey);
    // The button a name asks for (see BillboardFactory); `keyRgb` (0xRRGGBB)
    // see-through in its pictures. False for a name that is no button.
    bool addButton(const Point& position, const Point& size, const std::string& name, uint32_t keyRgb);
    // A text box whose lines follow in `file`, up to "/Textbox": each a
    // "Line" with f (font file under Fonts/), s (size), c (RRGGBBAA), t
    // (text key) and a="centre" or a="right" to set it in the box's width
    // that way (from the left edge otherwise).
    bool addTextBox(FILE* file, const Point& position, const Point& size);

    bool render(DirtyRectList& screen) override;
    bool tick(DirtyRectList& screen) override;
    uint32_t quietMs() const override { return buttons_.quietMs(); }
    bool hover(int x, int y) override;
    // Presses the first active button, in file order, under the point.
    bool click(int x, int y) override;
    void clearSelection();
    virtual void release();

    size_t spriteCount() const { return sprites_.size(); }
    size_t textBoxCount() const { return textBoxes_.size(); }
    size_t buttonCount() const { return buttons_.size(); }
    const Sprite& sprite(size_t i) const { return *sprites_[i]; }
    const TextBox& textBox(size_t i) const { return *textBoxes_[i]; }
    Button& button(size_t i) const { return buttons_.at(i); }
    const Point& origin() const { return origin_; }

private:
    TextLabel* font_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
    std::vector<std::unique_ptr<TextBox>> textBoxes_;
    ButtonRow buttons_;
    Point origin_;
    CommandTarget* target_;
    Context context_;
};
