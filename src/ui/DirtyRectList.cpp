#include "ui/DirtyRectList.h"

#include "files/Diagnostics.h"
#include "platform/RectOps.h"

#include <algorithm>
#include <cstring>

namespace {

// add() always ends, but a scan that takes this many passes means the list
// is in a state nobody expected; say so, and keep going.
const int kRunawayPasses = 1024;

// Which sides of e the rectangle n sticks out of.
enum Overhang { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

int overhang(const SDL_Rect& n, const SDL_Rect& e)
{
    int sides = 0;
    if (n.x < e.x)
        sides |= kLeft;
    if (RectOps::right(n) > RectOps::right(e))
        sides |= kRight;
    if (n.y < e.y)
        sides |= kAbove;
    if (RectOps::bottom(n) > RectOps::bottom(e))
        sides |= kBelow;
    return sides;
}

bool sameColumnOrRow(const SDL_Rect& a, const SDL_Rect& b)
{
    return (a.x == b.x && a.w == b.w) || (a.y == b.y && a.h == b.h);
}

}  // namespace

DirtyRectList::DirtyRectList()
    : wholeScreen_(1), count_(0)
{
    std::memset(rects_, 0, sizeof(rects_));
}

DirtyRectList::~DirtyRectList() = default;

const SDL_Rect& DirtyRectList::rect(unsigned i) const
{
    static const SDL_Rect kNone = {0, 0, 0, 0};
    return i < count_ ? rects_[i] : kNone;
}

void DirtyRectList::_removeAt(unsigned i)
{
    rects_[i] = rects_[count_ - 1];
    --count_;
}

bool DirtyRectList::add(const SDL_Rect& area)
{
    SDL_Rect n = area;
    int passes = 0;
    unsigned i = 0;
    while (i < count_) {
        if (++passes > kRunawayPasses)
            Diagnostics::print("ERROR: Whoa, have runaway loop...\n");

        const SDL_Rect& e = rects_[i];
        if (!RectOps::cornerInside(e, n)) {
            ++i;
            continue;
        }
        if (RectOps::contains(e, n))
            return true;

        if (!RectOps::contains(n, e) && !sameColumnOrRow(n, e)) {
            // Overhanging a single side: keep only the overhang, which now
            // lies beside e, and look at e once more. Overhanging two or
            // more sides: merge.
            switch (overhang(n, e)) {
            case kLeft:  RectOps::setRight(n, e.x); continue;
            case kRight: RectOps::setLeft(n, RectOps::right(e)); continue;
            case kAbove: RectOps::setBottom(n, e.y); continue;
            case kBelow: RectOps::setTop(n, RectOps::bottom(e)); continue;
            default:     break;
            }
        }

        // Merge. The bounding box may now reach rectangles already passed over.
        RectOps::unite(n, e);
        _removeAt(i);
        i = 0;
    }

    _clipToScreen(n);
    if (n.w == 0 || n.h == 0)
        return true;  // nothing on the screen to repaint

    // Checked here rather than on entry, so that an area that is already
    // covered, or that merged and so freed a slot, is never refused.
    if (count_ >= kCapacity) {
        Diagnostics::print("ERROR: too many dirty rects, rejecting the last one added... increase the size!\n");
        return false;
    }
    rects_[count_++] = n;
    return true;
}

void DirtyRectList::_clipToScreen(SDL_Rect& area) const
{
    const SDL_Surface* surface = screen();
    if (!surface)
        return;
    if (area.x < 0)
        RectOps::setLeft(area, 0);
    if (area.y < 0)
        RectOps::setTop(area, 0);
    if (RectOps::right(area) > surface->w)
        RectOps::setRight(area, surface->w);
    if (RectOps::bottom(area) > surface->h)
        RectOps::setBottom(area, surface->h);
}

bool DirtyRectList::blit(SDL_Surface* src, const SDL_Rect* srcRect, const SDL_Rect& dst)
{
    SDL_Surface* target = screen();
    if (!target || !src)
        return false;

    SDL_Rect from = srcRect ? *srcRect
                            : SDL_Rect{0, 0, static_cast<Uint16>(src->w), static_cast<Uint16>(src->h)};
    // SDL_UpperBlit writes its clipped rectangles back, so it gets copies.
    if (wholeScreen()) {
        SDL_Rect to = dst;
        return SDL_UpperBlit(src, &from, target, &to) == 0;
    }

    // Where the picture lands: its size is the source's, as in SDL. Taking
    // dst's own size instead would read past the source rectangle (into the
    // next frame of a strip) when dst is larger, and cut the picture when it
    // is smaller.
    const SDL_Rect drawn = {dst.x, dst.y, from.w, from.h};
    bool ok = true;
    for (unsigned i = 0; i < count_; ++i) {
        const SDL_Rect& r = rects_[i];
        const int left = std::max<int>(r.x, drawn.x);
        const int top = std::max<int>(r.y, drawn.y);
        const int w = std::min(RectOps::right(r), RectOps::right(drawn)) - left;
        const int h = std::min(RectOps::bottom(r), RectOps::bottom(drawn)) - top;
        if (w < 1 || h < 1)
            continue;

        SDL_Rect part = from;
        SDL_Rect to = {static_cast<Sint16>(left), static_cast<Sint16>(top),
                       static_cast<Uint16>(w), static_cast<Uint16>(h)};
        if (!RectOps::equals(to, drawn)) {
            part.x = static_cast<Sint16>(left - drawn.x + from.x);
            part.y = static_cast<Sint16>(top - drawn.y + from.y);
            part.w = to.w;
            part.h = to.h;
        }
        ok = SDL_UpperBlit(src, &part, target, &to) == 0;
    }
    return ok;
}

void DirtyRectList::flush()
{
    SDL_Surface* target = screen();
    if (!target)
        return;
    if (wholeScreen())
        SDL_UpdateRect(target, 0, 0, 0, 0);
    else if (count_ > 1)
        SDL_UpdateRects(target, static_cast<int>(count_), rects_);
    else if (count_ == 1)
        SDL_UpdateRect(target, rects_[0].x, rects_[0].y, rects_[0].w, rects_[0].h);
}

void DirtyRectList::reset()
{
    wholeScreen_ = 0;
    count_ = 0;
}
