#pragma once
// A block of text lines that a screen description file places: each line
// its own font, size and colour, set one below the other by its own
// font's height, from the box's left edge, centred in its width or ending
// at its right edge.
// Nothing wraps or clips.

#include "platform/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DirtyRectList;
class TextLabel;

class TextBox {
public:
    enum class Align { Left, Centre, Right };

    TextBox(int x, int y, int w, int h);
    virtual ~TextBox();

    // A line showing string `stringId` of the string table, in the font at
    // `fontPath` and `pointSize`, in `colour` (its fourth byte as SDL takes
    // it), set in the box's width as `align` says. Always true; a font
    // that does not open shows up when drawing.
    bool addLine(const std::string& fontPath, int pointSize, SDL_Color colour, uint32_t stringId,
                 Align align = Align::Left);

    // Draws every line; stops, says so and returns false at the first that
    // cannot be drawn.
    bool render(DirtyRectList& screen);

    const SDL_Rect& rect() const { return rect_; }
    size_t lineCount() const { return lines_.size(); }
    const TextLabel& line(size_t i) const { return *lines_[i]; }

private:
    SDL_Rect rect_;
    std::vector<std::unique_ptr<TextLabel>> lines_;
};
