#pragma once
// What the layers above draw with: SDL's surfaces, rectangles, colours and
// events. They reach SDL's video types through this header and no other, so
// the media library is named in one place.

#include <SDL.h>
