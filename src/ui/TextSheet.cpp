/*
 * Fits texts into boxes, keeps them as placed labels and draws them or lists them back. All the
 * fitting happens in add, which tries smaller and smaller fonts and cuts the text only at the
 * smallest; render just draws the kept labels until clear drops them.
 */
#include "ui/TextSheet.h"

#include "ui/DisplayText.h"
#include "ui/TextLabel.h"

#include <algorithm>

TextSheet::TextSheet(std::string fontPath) : fontPath_(std::move(fontPath)) {}

TextSheet::~TextSheet() = default;

bool TextSheet::add(const std::string& text, const SDL_Rect& box, Align align, int size, const SDL_Color& ink,
                    int tag)
{
    if (text.empty())
        return false;
    std::unique_ptr<TextLabel> label;
    std::string shown = text;
    bool whole = true;
    // Clamping makes the sizes land exactly on kSmallest, where the loop ends: kSmallest + 1 is
    // followed by kSmallest, however large kStep is.
    for (int s = std::max(size, kSmallest);; s = std::max(s - kStep, kSmallest)) {
        label = std::make_unique<TextLabel>(fontPath_, s);
        if (!label->hasFont())
            return false;
        if (label->textWidth(text) <= box.w)
            break;
        // Turns false once the requested size is too wide, so it covers shrunk text as well as cut
        // text.
        whole = false;
        if (s == kSmallest) {
            // Cut short at the smallest size: as much as fits before "…".
            std::string kept;
            for (size_t at = 0; at < text.size();) {
                const size_t next = DisplayText::nextCharacter(text, at);
                const std::string longer = text.substr(0, next);
                // Measured with the ellipsis attached, so both fit together. If not even the first
                // character fits, the ellipsis stands alone.
                if (label->textWidth(longer + DisplayText::kEllipsis) > box.w)
                    break;
                kept = longer;
                at = next;
            }
            shown = kept + DisplayText::kEllipsis;
            break;
        }
    }
    label->setForeground(ink.r, ink.g, ink.b, ink.unused);
    label->renderBlended(shown);
    const SDL_Rect drawn = label->rect();
    const int spare = int(box.w) - int(drawn.w);
    // In a box 200 wide at x = 10, a text 120 wide leaves 80 spare: centred it starts at 50,
    // right-aligned at 90.
    label->x = box.x + (align == Align::Centre ? spare / 2 : align == Align::Right ? spare : 0);
    // Centred vertically, but a text taller than its box starts at the top edge, not above it.
    label->y = box.y + std::max(0, (int(box.h) - int(drawn.h)) / 2);
    texts_.push_back({std::move(label), box, tag, whole});
    return true;
}

void TextSheet::clear()
{
    texts_.clear();
}

bool TextSheet::render(DirtyRectList& screen) const
{
    bool drawn = true;
    for (const Placed& placed : texts_)
        drawn = placed.label->draw(screen) && drawn;
    return drawn;
}

// Returns the texts as shown, cut ones with their ellipsis, in the order they were added.
std::vector<std::string> TextSheet::tagged(int tag) const
{
    std::vector<std::string> found;
    for (const Placed& placed : texts_)
        if (placed.tag == tag)
            found.push_back(placed.label->text());
    return found;
}

std::vector<std::string> TextSheet::texts() const
{
    std::vector<std::string> all;
    for (const Placed& placed : texts_)
        all.push_back(placed.label->text());
    return all;
}
