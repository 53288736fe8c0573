#pragma once
// The one place where the game touches the operating system directly:
// file paths, the desktop size, the user's name, the display path and
// waiting for the window system.

#include <cstdint>
#include <cstdio>
#include <string>

struct SDL_RWops;

class Platform {
public:
    // The game's paths mix "/" and "\" (".\Data" + "/Audio/MenuTick.ogg");
    // both separate folders here.
    static std::string nativePath(const std::string& path);

    // Every file the game opens goes through one of these two.
    static FILE* openFile(const std::string& path, const char* mode);
    static SDL_RWops* openStream(const std::string& path, const char* mode);

    // Creates one folder (not its parents); true when it exists afterwards.
    static bool makeFolder(const std::string& path);

    // Width and height of the primary display (the X server's default
    // screen); false when it cannot be found.
    static bool displaySize(int& width, int& height);

    // Name of the logged-in user, empty when there is none.
    static std::string userName();

    // Before the window opens: unless `accelerated`, asks SDL for its
    // software renderer on a plain window framebuffer, which on a desktop
    // without a GPU spares the software OpenGL stack (tens of MB) and makes
    // a window update several times cheaper. Values the user has set in
    // the environment are left alone.
    static void chooseDisplayPath(bool accelerated);

    // Blocks for at most `ms` milliseconds, returning early when the
    // window system has input for the game. Without a window system to
    // watch it naps in short steps instead.
    static void waitForInput(uint32_t ms);
};
