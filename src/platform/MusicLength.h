#pragma once
// How long a piece of music lasts. SDL_mixer 1.2 can tell neither where a
// piece is nor how long it is; the game counts where it is on its own clock,
// and a looping piece starts over at its length, which is read here from
// the Ogg Vorbis stream with libvorbisfile (the library the mixer decodes it
// with, so both agree on what the piece holds).

#include <string>

struct SDL_RWops;

class MusicLength {
public:
    // Seconds of the piece at `path` (as FileSystem reads it); 0 when it
    // does not open, is not Ogg Vorbis, or holds no sound. Only its headers
    // and its last pages are read.
    static double ofFile(const std::string& path);
    // The same for a stream, which must be seekable; it is left open, at
    // any place.
    static double ofStream(SDL_RWops* stream);
};
