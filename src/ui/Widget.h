#pragma once
// Anything on the screen that takes clicks: the board, the screens, the
// menu, the panel and the buttons.

#include "platform/Graphics.h"

class Widget {
public:
    Widget(int x, int y, int w, int h) : rect_{Sint16(x), Sint16(y), Uint16(w), Uint16(h)} {}
    virtual ~Widget() = default;

    virtual bool click(int x, int y)
    {
        (void)x;
        (void)y;
        return false;
    }
    virtual void enable() { active_ = true; }
    virtual void disable() { active_ = false; }

    bool active() const { return active_; }
    const SDL_Rect& rect() const { return rect_; }
    bool inside(int px, int py) const
    {
        return active_ && px >= rect_.x && px < rect_.x + rect_.w && py >= rect_.y && py < rect_.y + rect_.h;
    }

protected:
    SDL_Rect rect_;
    bool active_ = true;
};
