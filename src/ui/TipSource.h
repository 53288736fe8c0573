#pragma once
// Whatever the tooltip tells of: the text for a point the pointer has
// rested on, the part it tells of, and the places a tip never covers.

#include "platform/Graphics.h"
#include "rules/Point.h"

#include <string>
#include <vector>

class TipSource {
public:
    virtual ~TipSource() = default;
    // The tip for a point that has rested `hoverMs` milliseconds, and in
    // `anchor` the part it tells of, in display coordinates; false where
    // there is none.
    virtual bool toolTipAt(const Point& point, unsigned hoverMs, std::string& text, SDL_Rect& anchor) const = 0;
    virtual std::vector<SDL_Rect> keepClearAreas() const = 0;
    // Whether the pointer at (x, y) is over what it tells of.
    virtual bool covers(int x, int y) const = 0;
};
