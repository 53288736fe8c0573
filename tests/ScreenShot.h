/*
 * Reads pixels back from the SDL 1.2 video surface and turns them into a PNG. The saving function
 * fetches each pixel through the reading one, so SDL_SetVideoMode must have succeeded first: the
 * surface pointer is used without a null check.
 */
#pragma once
// Saves the screen surface as a PNG for people to look at.

#include "ImageWriter.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <string>

inline uint32_t screenRgb(int x, int y)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    SDL_LockSurface(s);
    const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t value = 0;
    // Only BytesPerPixel bytes are copied, so a 16-bit pixel leaves the upper half of value zero.
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

inline bool saveScreen(const std::string& path)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    ImageWriter::Picture picture(s->w, s->h);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            picture.at(x, y) = screenRgb(x, y);
    const std::string bytes = ImageWriter::png(picture);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}
