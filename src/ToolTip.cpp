/*
 * Keeps one text label in step with a pointer at rest. hover() restarts the clock, tick() fetches
 * and places the text once the clock passes kRestMs, and render() draws it and notes the area it
 * covered. start() comes first, since without a label the other two draw nothing, and render()
 * follows tick() because it settles shown_.
 */
#include "ToolTip.h"

#include "DirtyRectList.h"
#include "Mahjongg/Panel.h"
#include "TextLabel.h"
#include "Util/Diagnostics.h"

namespace {

constexpr int kSize = 12;

}  // namespace

ToolTip::ToolTip() = default;

ToolTip::~ToolTip()
{
    release();
}

void ToolTip::start(DirtyRectList& screen, const std::string& dataDirectory)
{
    restTimer_->start();
    label_ = std::make_unique<TextLabel>(dataDirectory + "/Fonts/times.ttf", kSize);
    label_->setForeground(255, 255, 128, 0);
    label_->setBackground(32, 32, 32, 0);
    SDL_Surface* surface = screen.screen();
    label_->x = surface ? surface->w / 2 : 0;
    label_->y = 0;
}

void ToolTip::hover(int x, int y, bool overPanel)
{
    restTimer_->start();
    armed_ = overPanel;
    pointer_ = Point(x, y);
}

bool ToolTip::tick(DirtyRectList& screen, const Panel& panel)
{
    restTimer_->update();
    if (!label_)
        return true;
    const uint32_t rested = restTimer_->elapsed();
    if (armed_ && rested > kRestMs) {
        if (!panel.getToolTipText(text_, pointer_, rested))
            return true;
        // A new text may cover less than the old one, so the area drawn last is repainted too.
        if (text_ != label_->text())
            screen.add(lastRect_);
        if (!label_->renderShaded(text_))
            return true;
        label_->x = pointer_.x;
        label_->y = pointer_.y - label_->fontHeight();
        SDL_Rect area = label_->rect();
        SDL_Surface* surface = screen.screen();
        const int width = surface ? surface->w : 0;
        const int height = surface ? surface->h : 0;
        bool moved = false;
        // On a screen 800 wide, a tip 100 wide at x 750 would end at 850, so it moves back to 700.
        if (surface && area.x + area.w > width) {
            area.x = Sint16(width - area.w);
            moved = true;
        }
        if (surface && area.y + area.h > height) {
            area.y = Sint16(height - area.h);
            moved = true;
        }
        if (moved) {
            label_->x = area.x;
            label_->y = area.y;
        }
        screen.add(area);
        return true;
    }
    // Still up from the last render(): the emptied text makes the next render() clear shown_, so
    // this does not repeat every tick.
    if (shown_) {
        screen.add(lastRect_);
        text_.clear();
        label_->renderShaded(text_);
    }
    return true;
}

bool ToolTip::render(DirtyRectList& screen)
{
    if (text_.empty() || !label_) {
        shown_ = false;
        return true;
    }
    shown_ = label_->draw(screen);
    if (!shown_) {
        Diagnostics::print("ERROR: Rendering tooltip text of %s\n", text_.c_str());
        return false;
    }
    lastRect_ = label_->rect();
    return true;
}

void ToolTip::release()
{
    label_.reset();
}
