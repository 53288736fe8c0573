#include "platform/RectOps.h"

#include "files/Diagnostics.h"

#include <algorithm>

namespace {

const int kSuspiciousSize = 10240;

Sint16 toCoord(int v)
{
    return static_cast<Sint16>(std::clamp(v, -32768, 32767));
}

// Stores a width or height and complains when it looks wrong. The value
// printed is the one stored.
void storeSize(Uint16& field, int v)
{
    field = static_cast<Uint16>(std::clamp(v, 0, 65535));
    if (field == 0 || field >= kSuspiciousSize)
        Diagnostics::print("WARNING: Width is now a possibly invalid # (%d)\n", field);
}

}  // namespace

bool RectOps::containsPoint(const SDL_Rect& r, int px, int py)
{
    return r.x <= px && px < right(r) && r.y <= py && py < bottom(r);
}

bool RectOps::contains(const SDL_Rect& r, const SDL_Rect& s)
{
    return s.x >= r.x && right(s) <= right(r) && s.y >= r.y && bottom(s) <= bottom(r);
}

bool RectOps::overlaps(const SDL_Rect& r, const SDL_Rect& s)
{
    return r.x < right(s) && s.x < right(r) && r.y < bottom(s) && s.y < bottom(r);
}

bool RectOps::cornerInside(const SDL_Rect& r, const SDL_Rect& s)
{
    const int lastX = right(s) - 1;
    const int lastY = bottom(s) - 1;
    return containsPoint(r, s.x, s.y) || containsPoint(r, s.x, lastY)
        || containsPoint(r, lastX, s.y) || containsPoint(r, lastX, lastY);
}

bool RectOps::equals(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Moving the left or top edge past the opposite one would give a negative
// size, which SDL_Rect cannot hold; it is taken as 0, like the other two.
void RectOps::setLeft(SDL_Rect& r, int v)
{
    const int oldRight = right(r);
    r.x = toCoord(v);
    storeSize(r.w, oldRight - v);
}

void RectOps::setTop(SDL_Rect& r, int v)
{
    const int oldBottom = bottom(r);
    r.y = toCoord(v);
    storeSize(r.h, oldBottom - v);
}

void RectOps::setRight(SDL_Rect& r, int v)
{
    storeSize(r.w, v - r.x);
}

void RectOps::setBottom(SDL_Rect& r, int v)
{
    storeSize(r.h, v - r.y);
}

void RectOps::unite(SDL_Rect& r, const SDL_Rect& s)
{
    const int newRight = std::max(right(r), right(s));
    const int newBottom = std::max(bottom(r), bottom(s));
    r.x = std::min(r.x, s.x);
    r.y = std::min(r.y, s.y);
    storeSize(r.w, newRight - r.x);
    storeSize(r.h, newBottom - r.y);
}
