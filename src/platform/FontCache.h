#pragma once
// The fonts the labels draw with. Opening a TrueType font is costly (its
// file read, its tables parsed), and a screen may hold twenty lines in one
// font and size: every label asking for the same file and size while one is
// open shares that one. A font file is read into memory once and kept, so
// that drawing glyphs never goes back to the disk.

#include <SDL_ttf.h>

#include <memory>
#include <string>

class FontCache {
public:
    // The font at `path` (either separator) and `pointSize`, or null when it
    // cannot be opened. It closes when the last holder lets go (and is left
    // alone once SDL_ttf has been shut down, which took it along).
    static std::shared_ptr<TTF_Font> open(const std::string& path, int pointSize);

    // The font library started before the first label and stopped after
    // the last.
    static void startUp();
    static void shutDown();
};
