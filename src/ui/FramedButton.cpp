/*
 * Draws a button from filled rectangles and a text label, and sends its command when clicked.
 * Changes of caption or light only set a flag; the next tick while active turns that flag into a
 * changed area, and render then paints from the current state. The caption's font size is chosen
 * once, when the caption is set, not while drawing.
 */
#include "ui/FramedButton.h"

#include "ui/CommandTarget.h"
#include "ui/DirtyRectList.h"
#include "ui/TextLabel.h"

namespace {

constexpr int kEdgeWidth = FramedField::kEdgeWidth;
// Room left between the caption and the frame on either side.
constexpr int kCaptionMargin = 10;

}  // namespace

constexpr uint8_t FramedButton::kField[3];
constexpr uint8_t FramedButton::kLitField[3];
constexpr uint8_t FramedButton::kShine[3];
constexpr uint8_t FramedButton::kShade[3];

FramedButton::FramedButton(int x, int y, int w, int h, Command command, CommandTarget* target)
    : Widget(x, y, w, h), command_(command), target_(target)
{
}

FramedButton::~FramedButton() = default;

void FramedButton::setCaption(const std::string& text, const std::string& fontPath, std::initializer_list<int> sizes)
{
    caption_ = text;
    label_.reset();
    // Stops at the first size that fits. If none does, the last one tried stays in use and
    // captionFits() goes on returning false.
    for (int size : sizes) {
        label_ = std::make_unique<TextLabel>(fontPath, size);
        label_->setForeground(kInk[0], kInk[1], kInk[2], 255);
        if (captionFits())
            break;
    }
    changed_ = true;
}

bool FramedButton::captionFits() const
{
    // A button 120 wide leaves 100 for the text, 10 being kept free on either side.
    return label_ && label_->hasFont() && label_->textWidth(caption_) <= rect_.w - 2 * kCaptionMargin &&
           label_->fontHeight() <= rect_.h - 2 * kEdgeWidth;
}

bool FramedButton::hover(int x, int y)
{
    const bool over = inside(x, y);
    if (over != lit_) {
        lit_ = over;
        changed_ = true;
    }
    return over;
}

bool FramedButton::click(int x, int y)
{
    if (!inside(x, y))
        return false;
    if (target_ != nullptr)
        target_->command(command_);
    // A click inside counts as handled even with no target, or when the target did not carry the
    // command out.
    return true;
}

void FramedButton::disable()
{
    Widget::disable();
    lit_ = false;
    changed_ = true;
}

bool FramedButton::tick(DirtyRectList& screen)
{
    // While the button is inactive the flag stays set, so the change is still marked once it is
    // active again.
    if (changed_ && active()) {
        screen.add(rect_);
        changed_ = false;
    }
    return true;
}

uint32_t FramedButton::quietMs() const
{
    // Must match the condition in tick(): 0 asks for a tick exactly when one would add the
    // rectangle.
    return changed_ && active() ? 0 : kNothingDue;
}

bool FramedButton::render(DirtyRectList& screen)
{
    if (!active())
        return true;
    SDL_Surface* surface = screen.screen();
    if (surface == nullptr)
        return false;
    const uint8_t* field = lit_ ? kLitField : kField;
    // The field, frame and light lines are filled straight on the surface, without the clipping to
    // listed areas that DirtyRectList::blit does.
    FramedField::draw(surface, rect_, field, kEdge, kEdgeWidth);
    const SDL_Rect inner = {Sint16(rect_.x + kEdgeWidth), Sint16(rect_.y + kEdgeWidth), Uint16(rect_.w - 2 * kEdgeWidth),
                            Uint16(rect_.h - 2 * kEdgeWidth)};
    // Lit from above: a bright line along the top, a dark one along the
    // bottom, so that it stands out of the box it sits in.
    SDL_Rect shine = {inner.x, inner.y, inner.w, 2};
    SDL_FillRect(surface, &shine, SDL_MapRGB(surface->format, kShine[0], kShine[1], kShine[2]));
    // For a button at y 100 and 30 high, inner starts at 102 and is 26 high, so the shade covers
    // rows 126 and 127, just above the frame's 128 and 129.
    SDL_Rect shade = {inner.x, Sint16(inner.y + inner.h - 2), inner.w, 2};
    SDL_FillRect(surface, &shade, SDL_MapRGB(surface->format, kShade[0], kShade[1], kShade[2]));
    if (!label_ || caption_.empty())
        return true;
    label_->renderBlended(caption_);
    const SDL_Rect size = label_->rect();
    return label_->draw(screen, rect_.x + (rect_.w - size.w) / 2, rect_.y + (rect_.h - size.h) / 2);
}
