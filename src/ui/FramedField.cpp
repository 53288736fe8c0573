/*
 * Paints a box directly on a surface: the whole rectangle first, then four strips over it as the
 * frame.
 */
#include "ui/FramedField.h"

constexpr uint8_t FramedField::kDeepViolet[3];
constexpr uint8_t FramedField::kGold[3];
constexpr uint8_t FramedField::kPaleInk[3];

void FramedField::draw(SDL_Surface* surface, const SDL_Rect& rect, const uint8_t field[3], const uint8_t edge[3],
                       int edgeWidth, int inset)
{
    if (surface == nullptr)
        return;
    SDL_Rect whole = rect;
    SDL_FillRect(surface, &whole, SDL_MapRGB(surface->format, field[0], field[1], field[2]));
    const int left = rect.x + inset;
    const int top = rect.y + inset;
    const int width = rect.w - 2 * inset;
    const int height = rect.h - 2 * inset;
    // Something of the field must show inside the frame: with an edge of 2, a width of 4 gets no
    // frame, while 5 leaves one column.
    if (edgeWidth <= 0 || width <= 2 * edgeWidth || height <= 2 * edgeWidth)
        return;
    const Uint32 colour = SDL_MapRGB(surface->format, edge[0], edge[1], edge[2]);
    const SDL_Rect sides[4] = {
        {Sint16(left), Sint16(top), Uint16(width), Uint16(edgeWidth)},
        {Sint16(left), Sint16(top + height - edgeWidth), Uint16(width), Uint16(edgeWidth)},
        {Sint16(left), Sint16(top), Uint16(edgeWidth), Uint16(height)},
        {Sint16(left + width - edgeWidth), Sint16(top), Uint16(edgeWidth), Uint16(height)},
    };
    // Each strip is copied because SDL_FillRect may write the clipped rectangle back, which the
    // const array does not allow.
    for (SDL_Rect side : sides)
        SDL_FillRect(surface, &side, colour);
}
