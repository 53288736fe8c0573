#pragma once
// Anything on the screen that is ticked, drawn, hovered or clicked: the
// board, the screens, the menu, the panel, the buttons, the tooltip and the
// flying texts. Every one takes the same four calls; what it needs besides
// (a tileset, a tip's source) it is given once, not at each call.

#include "platform/Graphics.h"

#include <cstdint>

class DirtyRectList;

// How long a widget's ticks would change nothing, in milliseconds from its
// last tick (see Widget::quietMs()).
constexpr uint32_t kNothingDue = UINT32_MAX;

class Widget {
public:
    Widget(int x, int y, int w, int h) : rect_{Sint16(x), Sint16(y), Uint16(w), Uint16(h)} {}
    virtual ~Widget() = default;

    // Marks in `screen` what is due to be drawn again this frame.
    virtual bool tick(DirtyRectList& screen)
    {
        (void)screen;
        return false;
    }
    // How long from its last tick the ticks to come would leave this widget
    // as it is, on screen and off: 0 when the very next one may change
    // something (an animation runs, a count of ticks goes down), and
    // kNothingDue when only the player can. The frame loop sleeps through
    // the quiet, so a widget that counts ticks answers 0 while it counts;
    // the safe answer is the default.
    virtual uint32_t quietMs() const { return 0; }
    // Draws what is due; false when something that should show did not.
    virtual bool render(DirtyRectList& screen)
    {
        (void)screen;
        return false;
    }
    // The pointer moved to (x, y); true when it is over something of this
    // widget's that answers it.
    virtual bool hover(int x, int y)
    {
        (void)x;
        (void)y;
        return false;
    }
    // A press at (x, y); true when this widget took it.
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
    // For what has no area of its own to be clicked: inside() is never true.
    Widget() : rect_{0, 0, 0, 0} {}

    SDL_Rect rect_;
    bool active_ = true;
};
