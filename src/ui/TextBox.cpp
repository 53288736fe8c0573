/*
 * Builds a label for each line, renders it once while adding it and afterwards only draws it. The
 * labels keep their finished position, so render has no layout to do.
 */
#include "ui/TextBox.h"

#include "ui/TextLabel.h"
#include "files/Diagnostics.h"
#include "files/resourcestrings.h"

TextBox::TextBox(int x, int y, int w, int h) : rect_{Sint16(x), Sint16(y), Uint16(w), Uint16(h)} {}

TextBox::~TextBox() = default;

bool TextBox::addLine(const std::string& fontPath, int pointSize, SDL_Color colour, uint32_t stringId, Align align)
{
    auto label = std::make_unique<TextLabel>(fontPath, pointSize);
    label->setForeground(colour.r, colour.g, colour.b, colour.unused);
    // Each line is placed by its own font's height, whatever the lines
    // above it were set in.
    const double n = double(lines_.size());
    label->x = rect_.x;
    // Lines sit nine tenths of the font height apart: the third line (n = 2) in a font 20 high
    // starts 36 pixels below the box's top.
    label->y = rect_.y + int32_t(n * (double(label->fontHeight()) * 0.9));
    label->renderBlended(resourcestrings_get(stringId));
    // The width is known only once the text is rendered. For a line wider than the box this is
    // negative, so a centred line sticks out on both sides and a right-aligned one on the left.
    const int32_t spare = int32_t(rect_.w) - int32_t(label->rect().w);
    if (align == Align::Centre)
        label->x = rect_.x + spare / 2;
    else if (align == Align::Right)
        label->x = rect_.x + spare;
    lines_.push_back(std::move(label));
    return true;
}

bool TextBox::render(DirtyRectList& screen)
{
    for (const auto& line : lines_)
        if (!line->draw(screen)) {
            Diagnostics::print("ERROR: Rendering font text of %s\n", line->text().c_str());
            return false;
        }
    return true;
}
