// A piece of music's length, read as the game reads it when the player
// pauses: libvorbisfile over the file, through the game's stream callbacks.
#include "FuzzSupport.h"

#include "platform/MusicLength.h"

#include <SDL.h>

#include <climits>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(INT_MAX))
        return 0;
    SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
    if (stream == nullptr)
        return 0;
    const double seconds = MusicLength::ofStream(stream);
    SDL_RWclose(stream);
    if (!(seconds >= 0.0))
        __builtin_trap();  // a length is never negative nor NaN
    return 0;
}
