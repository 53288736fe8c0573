/*
 * A framed box with a title and, below it, either a button or a line of text, as the current offer
 * decides. show and hide switch the box and its button on and off and add the box's area to the
 * dirty list; render then draws from offer_. The button sends its own command to the target given
 * at construction.
 */
#include "screens/StuckWarning.h"

#include "ui/DirtyRectList.h"
#include "ui/FramedButton.h"
#include "ui/TextLabel.h"
#include "files/resourcestrings.h"

namespace {

constexpr int kTitleSize = 20;
constexpr int kLineSize = 16;
constexpr int kTop = 4;
constexpr int kPad = 8;
constexpr int kButtonHeight = 30;

}  // namespace

constexpr uint8_t StuckWarning::kTitleInk[3];

StuckWarning::StuckWarning(int panelX, int panelY, const std::string& dataDirectory, CommandTarget* target)
    : Widget(panelX + kLeft, panelY + kTop, kWidth, kHeight)
{
    const std::string font = dataDirectory + "/Fonts/times.ttf";
    title_ = std::make_unique<TextLabel>(font, kTitleSize);
    title_->setForeground(kTitleInk[0], kTitleInk[1], kTitleInk[2], 255);
    line_ = std::make_unique<TextLabel>(font, kLineSize);
    line_->setForeground(FramedField::kPaleInk[0], FramedField::kPaleInk[1], FramedField::kPaleInk[2], 255);
    // The button stands 34 below the box's top (72 - 8 - 30) and is 388 wide, leaving kPad free at
    // the sides and foot.
    button_ = std::make_unique<FramedButton>(rect_.x + kPad, rect_.y + kHeight - kPad - kButtonHeight,
                                             kWidth - 2 * kPad, kButtonHeight, Command::WayBack, target);
    button_->setCaption(resourcestrings_get(kWayBackText), font, {17, 16, 15, 14});
    button_->disable();
    disable();
}

// Defined here because unique_ptr needs the complete TextLabel and FramedButton to delete them,
// and the header only declares them.
StuckWarning::~StuckWarning() = default;

void StuckWarning::show(DirtyRectList& screen, Offer offer)
{
    // A repeated call with the same offer adds no dirty area. The active() test lets the first
    // show through even when its offer equals the initial LookingBack.
    if (active() && offer == offer_)
        return;
    enable();
    offer_ = offer;
    if (offer == Offer::WayBack)
        button_->enable();
    else
        button_->disable();
    screen.add(rect_);
}

void StuckWarning::hide(DirtyRectList& screen)
{
    if (!active())
        return;
    disable();
    button_->disable();
    screen.add(rect_);
}

bool StuckWarning::hover(int x, int y)
{
    // The button is asked first, for points outside the box too; the rest of the box also counts
    // as hovered.
    return button_->hover(x, y) || inside(x, y);
}

bool StuckWarning::click(int x, int y)
{
    if (!inside(x, y))
        return false;
    // The box takes every click on it: none goes through to what it hides.
    button_->click(x, y);
    return true;
}

bool StuckWarning::tick(DirtyRectList& screen)
{
    return button_->tick(screen);
}

uint32_t StuckWarning::quietMs() const
{
    return button_->quietMs();
}

bool StuckWarning::render(DirtyRectList& screen)
{
    if (!active())
        return true;
    SDL_Surface* surface = screen.screen();
    if (surface == nullptr)
        return false;
    FramedField::draw(surface, rect_, FramedField::kDeepViolet, FramedField::kGold);
    // Rendered before it is measured, since the centring needs the size of this text.
    title_->renderBlended(resourcestrings_get(kTitleText));
    const SDL_Rect titleSize = title_->rect();
    title_->draw(screen, rect_.x + (rect_.w - titleSize.w) / 2, rect_.y + kPad - 2);
    if (offer_ == Offer::WayBack)
        return button_->render(screen);
    line_->renderBlended(resourcestrings_get(offer_ == Offer::LookingBack ? kLookingBackText : kNoWayBackText));
    const SDL_Rect lineSize = line_->rect();
    const int lineTop = rect_.y + kHeight - kPad - kButtonHeight + (kButtonHeight - lineSize.h) / 2;
    line_->draw(screen, rect_.x + (rect_.w - lineSize.w) / 2, lineTop);
    return true;
}
