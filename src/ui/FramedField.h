#pragma once
// A field of one colour inside a thin frame of another: the look of the
// game's own boxes (the pause veil, the warning above the panel, the drawn
// buttons), with the colours they share.

#include "platform/Graphics.h"

#include <cstdint>

class FramedField {
public:
    // The game's deep violet, the panel's gold, the screens' pale ink.
    static constexpr uint8_t kDeepViolet[3] = {28, 14, 60};
    static constexpr uint8_t kGold[3] = {197, 151, 65};
    static constexpr uint8_t kPaleInk[3] = {249, 251, 192};
    static constexpr int kEdgeWidth = 2;

    // Fills `rect` with `field`, then draws a frame of `edge`, `edgeWidth`
    // thick, `inset` inside the rectangle's border (0: on it). A frame that
    // would not fit is left out.
    static void draw(SDL_Surface* surface, const SDL_Rect& rect, const uint8_t field[3], const uint8_t edge[3],
                     int edgeWidth = kEdgeWidth, int inset = 0);
};
