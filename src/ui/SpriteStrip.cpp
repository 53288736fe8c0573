/*
 * Treats the picture in frame 0 as equal bands stacked from top to bottom. setFrameSize stores the
 * band's size in rect_, which counting, measuring and drawing then read, so it must run after the
 * picture is loaded.
 */
#include "ui/SpriteStrip.h"

unsigned SpriteStrip::frameCount() const
{
    const SDL_Surface* picture = frameSurface(0);
    if (picture == nullptr || rect_.h == 0)
        return 0;
    // Counts whole bands only: a picture 100 high with bands of 30 gives 3.
    return unsigned(picture->h) / rect_.h;
}

int SpriteStrip::frameHeight(int) const
{
    return rect_.h;
}

int SpriteStrip::frameWidth(int) const
{
    const SDL_Surface* picture = frameSurface(0);
    return picture ? picture->w : 0;
}

void SpriteStrip::setFrameSize(const Point& frameSize)
{
    const SDL_Surface* picture = frameSurface(0);
    if (picture == nullptr)
        return;
    if (frameSize.x == 0 && frameSize.y == 0) {
        rect_.w = rect_.h = Uint16(picture->w);
    } else {
        rect_.w = Uint16(picture->w);
        // Only the height is taken from frameSize; a band always spans the picture's full width.
        rect_.h = Uint16(frameSize.y);
    }
}

bool SpriteStrip::draw(DirtyRectList& screen, int x, int y, int frame)
{
    SDL_Surface* picture = frameSurface(0);
    if (frame < 0 || picture == nullptr)
        return false;
    const long top = long(frame) * rect_.h;
    if (top >= picture->h)
        return false;
    const SDL_Rect band = {0, Sint16(top), Uint16(picture->w), rect_.h};
    return _blitPart(screen, picture, band, x, y);
}
