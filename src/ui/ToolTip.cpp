#include "ui/ToolTip.h"

#include "ui/DirtyRectList.h"
#include "ui/TipSource.h"
#include "ui/TextLabel.h"
#include "files/Diagnostics.h"
#include "platform/RectOps.h"

#include <algorithm>
#include <cstdlib>

ToolTip::ToolTip() = default;

ToolTip::~ToolTip()
{
    release();
}

void ToolTip::start(DirtyRectList& screen, const std::string& dataDirectory)
{
    restTimer_->start();
    label_ = std::make_unique<TextLabel>(dataDirectory + "/Fonts/times.ttf", kFontSize);
    label_->setForeground(255, 255, 128, 0);
    label_->setBackground(32, 32, 32, 0);
    SDL_Surface* surface = screen.screen();
    label_->x = surface ? surface->w / 2 : 0;
    label_->y = 0;
}

bool ToolTip::hover(int x, int y)
{
    restTimer_->start();
    armed_ = source_ != nullptr && source_->covers(x, y);
    pointer_ = Point(x, y);
    return armed_;
}

SDL_Rect ToolTip::place(const SDL_Rect& tip, const SDL_Rect& anchor, const std::vector<SDL_Rect>& keepClear,
                        int screenW, int screenH)
{
    const int w = tip.w;
    const int h = tip.h;
    const auto inside = [&](int x) { return std::max(0, std::min(x, screenW - w)); };
    const auto covers = [&](int x, int y) {
        const SDL_Rect at = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
        return std::any_of(keepClear.begin(), keepClear.end(),
                           [&at](const SDL_Rect& area) { return RectOps::overlaps(at, area); });
    };
    const int centred = inside(anchor.x + anchor.w / 2 - w / 2);
    int y = anchor.y - h - kGap;
    // Each round that finds no place goes up above what was in the way; as
    // many rounds as there are areas to clear is always enough.
    for (size_t round = 0; round <= keepClear.size(); ++round) {
        y = std::max(0, std::min(y, screenH - h));
        if (!covers(centred, y))
            return SDL_Rect{Sint16(centred), Sint16(y), Uint16(w), Uint16(h)};
        // Just beside something in the way, if that is free and near.
        int beside = -1;
        for (const SDL_Rect& area : keepClear)
            for (int x : {area.x - w - kGap, RectOps::right(area) + kGap}) {
                x = inside(x);
                if (std::abs(x - centred) <= kSideStep && !covers(x, y) &&
                    (beside < 0 || std::abs(x - centred) < std::abs(beside - centred)))
                    beside = x;
            }
        if (beside >= 0)
            return SDL_Rect{Sint16(beside), Sint16(y), Uint16(w), Uint16(h)};
        const SDL_Rect at = {Sint16(centred), Sint16(y), Uint16(w), Uint16(h)};
        int top = y;
        for (const SDL_Rect& area : keepClear)
            if (RectOps::overlaps(at, area))
                top = std::min(top, int(area.y));
        if (y == 0)
            break;
        y = top - h - kGap;
    }
    return SDL_Rect{Sint16(centred), Sint16(std::max(0, y)), Uint16(w), Uint16(h)};
}

bool ToolTip::tick(DirtyRectList& screen)
{
    if (source_ == nullptr)
        return false;
    const TipSource& panel = *source_;
    ticked_ = true;
    // A tip left out while a screen was up is drawn over now.
    if (staleRect_.w != 0) {
        screen.add(staleRect_);
        staleRect_ = SDL_Rect{0, 0, 0, 0};
    }
    restTimer_->update();
    if (!label_)
        return true;
    const uint32_t rested = restTimer_->elapsed();
    if (armed_ && rested > kRestMs) {
        SDL_Rect anchor;
        if (!panel.toolTipAt(pointer_, rested, text_, anchor))
            return true;
        if (text_ != label_->text())
            screen.add(lastRect_);
        if (!label_->renderShaded(text_))
            return true;
        SDL_Surface* surface = screen.screen();
        const int width = surface ? surface->w : 1 << 15;
        const int height = surface ? surface->h : 1 << 15;
        const SDL_Rect area = place(label_->rect(), anchor, panel.keepClearAreas(), width, height);
        label_->x = area.x;
        label_->y = area.y;
        screen.add(area);
        return true;
    }
    if (shown_) {
        screen.add(lastRect_);
        text_.clear();
        label_->renderShaded(text_);
    }
    return true;
}

uint32_t ToolTip::quietMs() const
{
    // A place to draw over, or a tip to take down.
    if (staleRect_.w != 0 || (shown_ && !armed_))
        return 0;
    if (!armed_ || !label_ || source_ == nullptr)
        return kNothingDue;
    const uint32_t rested = restTimer_->elapsed();
    if (rested <= kRestMs)
        return kRestMs + 1 - rested;
    return 1000 - rested % 1000;
}

void ToolTip::hide(DirtyRectList& screen)
{
    armed_ = false;
    if (shown_)
        screen.add(lastRect_);
    if (!text_.empty() && label_) {
        text_.clear();
        label_->renderShaded(text_);
    }
    text_.clear();
}

bool ToolTip::render(DirtyRectList& screen)
{
    // Not ticked since the last frame: a screen or the menu is up, and the
    // tip must not stand over it.
    const bool ticked = ticked_;
    ticked_ = false;
    if (!ticked && !text_.empty()) {
        armed_ = false;
        text_.clear();
        if (label_)
            label_->renderShaded(text_);
        // Too late in this frame to draw its place again: the first tick
        // after the screen closes does.
        if (shown_)
            staleRect_ = lastRect_;
    }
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
