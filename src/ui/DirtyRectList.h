#pragma once
// The screen areas that changed this frame. Everything that moves or changes
// adds its rectangle here; every picture is then drawn clipped to these
// rectangles, and at the end of the frame only they are sent to the display.
// With the whole-screen flag set, drawing is not clipped and the whole
// screen is sent instead.

#include "platform/Graphics.h"

class DirtyRectList {
public:
    static const unsigned kCapacity = 64;

    DirtyRectList();
    virtual ~DirtyRectList();

    // Adds a changed area. An area already covered is not added again, one
    // that overhangs a single side of a listed rectangle is cut down to the
    // overhang, and overlapping ones are merged into their bounding box. The
    // result is clipped to the screen; an area that ends up empty (wholly
    // off the screen) is dropped. False only when the list has no room.
    bool add(const SDL_Rect& area);

    void setWholeScreen() { wholeScreen_ = 1; }
    bool wholeScreen() const { return wholeScreen_ != 0; }
    unsigned count() const { return count_; }
    // Nothing is due this frame: every blit would draw nothing, so a layer
    // need not even walk its parts.
    bool nothingDue() const { return !wholeScreen() && count_ == 0; }
    // The i-th listed rectangle; an empty rectangle when i >= count().
    const SDL_Rect& rect(unsigned i) const;

    // Draws src (the part srcRect of it, or all of it when srcRect is null)
    // onto the screen with its top-left corner at dst.x, dst.y, only inside
    // the listed rectangles. As with SDL_BlitSurface, the size drawn is the
    // source's; dst.w and dst.h are not used. False when the last blit made
    // failed or there is no screen.
    bool blit(SDL_Surface* src, const SDL_Rect* srcRect, const SDL_Rect& dst);

    // Sends the listed rectangles (or the whole screen) to the display.
    void flush();
    // Empties the list and clears the whole-screen flag, for the next frame.
    void reset();

    SDL_Surface* screen() const { return SDL_GetVideoSurface(); }

private:
    void _removeAt(unsigned i);
    void _clipToScreen(SDL_Rect& area) const;

    Sint32 wholeScreen_;
    Uint32 count_;
    SDL_Rect rects_[kCapacity];
};
