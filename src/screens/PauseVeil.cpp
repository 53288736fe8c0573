/*
 * Covers its rectangle with a framed field and two centred lines of text while it is active, and
 * draws nothing otherwise. show() and hide() switch the widget's active state and report the
 * rectangle to the dirty list when that state really changes, so a repeated call adds no repaint.
 * render() then paints the whole field and sets both lines afresh.
 */
#include "screens/PauseVeil.h"

#include "ui/DirtyRectList.h"
#include "ui/TextLabel.h"
#include "files/resourcestrings.h"

namespace {

constexpr int kTitleSize = 48;
constexpr int kLineSize = 24;
constexpr int kEdgeInset = 24;
constexpr int kLineGap = 18;

}  // namespace


PauseVeil::PauseVeil(int x, int y, int w, int h, const std::string& dataDirectory) : Widget(x, y, w, h)
{
    const std::string font = dataDirectory + "/Fonts/times.ttf";
    title_ = std::make_unique<TextLabel>(font, kTitleSize);
    title_->setForeground(kInk[0], kInk[1], kInk[2], 255);
    howToGoOn_ = std::make_unique<TextLabel>(font, kLineSize);
    howToGoOn_->setForeground(kInk[0], kInk[1], kInk[2], 255);
    disable();
}

PauseVeil::~PauseVeil() = default;

void PauseVeil::show(DirtyRectList& screen)
{
    if (!active()) {
        enable();
        screen.add(rect_);
    }
}

void PauseVeil::hide(DirtyRectList& screen)
{
    if (active()) {
        disable();
        screen.add(rect_);
    }
}

bool PauseVeil::render(DirtyRectList& screen)
{
    if (!active())
        return true;
    SDL_Surface* surface = screen.screen();
    if (surface == nullptr)
        return false;
    // A thin gold frame inside the field, as the panel's readouts have.
    FramedField::draw(surface, rect_, kField, kEdge, FramedField::kEdgeWidth, kEdgeInset);
    // The two lines, centred as one block in the field.
    title_->renderBlended(resourcestrings_get(kTitleText));
    howToGoOn_->renderBlended(resourcestrings_get(kHowToGoOnText));
    const SDL_Rect titleSize = title_->rect();
    const SDL_Rect lineSize = howToGoOn_->rect();
    const int block = titleSize.h + kLineGap + lineSize.h;
    const int titleY = rect_.y + (rect_.h - block) / 2;
    title_->draw(screen, rect_.x + (rect_.w - titleSize.w) / 2, titleY);
    howToGoOn_->draw(screen, rect_.x + (rect_.w - lineSize.w) / 2, titleY + titleSize.h + kLineGap);
    return true;
}
