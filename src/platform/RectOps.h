#pragma once
// The rectangle arithmetic behind the dirty-rectangle list and the drawing
// code. Right and bottom edges are exclusive (right = x + w).
//
// SDL_Rect keeps x and y in 16 signed bits and w and h in 16 unsigned bits,
// so everything is computed in int and saturated when stored back: a width
// never wraps round to a huge number, and a position never flips sign.

#include <SDL.h>

class RectOps {
public:
    static int right(const SDL_Rect& r) { return r.x + r.w; }
    static int bottom(const SDL_Rect& r) { return r.y + r.h; }

    // x <= px < right and y <= py < bottom.
    static bool containsPoint(const SDL_Rect& r, int px, int py);
    // s lies wholly within r (an empty s on r's edge counts as inside).
    static bool contains(const SDL_Rect& r, const SDL_Rect& s);
    // r and s share at least one pixel.
    static bool overlaps(const SDL_Rect& r, const SDL_Rect& s);
    // At least one of s's four corner pixels lies in r. This is the cheap
    // overlap test of the dirty list: it misses two rectangles that cross
    // each other like a plus sign.
    static bool cornerInside(const SDL_Rect& r, const SDL_Rect& s);
    static bool equals(const SDL_Rect& a, const SDL_Rect& b);

    // Move one edge to v, keeping the opposite edge where it is. An edge
    // moved past its opposite leaves an empty rectangle (size 0). A new size
    // of 0 or of 10240 and more prints a warning, as it usually means a
    // caller has its coordinates wrong.
    static void setLeft(SDL_Rect& r, int v);
    static void setTop(SDL_Rect& r, int v);
    static void setRight(SDL_Rect& r, int v);
    static void setBottom(SDL_Rect& r, int v);

    // r becomes the bounding box of r and s (same warning on its size).
    static void unite(SDL_Rect& r, const SDL_Rect& s);
};
