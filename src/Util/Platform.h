#pragma once
// The one place where the game touches the operating system directly:
// file paths and folders, the program's own folder, the environment, the
// desktop size, the user's name, the display path and waiting for the
// window system.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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
    // Creates a folder and every missing folder above it, those it makes
    // readable by the user alone; true when it exists afterwards.
    static bool makeFolders(const std::string& path);

    static bool isFile(const std::string& path);
    static bool isFolder(const std::string& path);
    // Names of the plain files in a folder, sorted; empty when it cannot
    // be read.
    static std::vector<std::string> filesIn(const std::string& folder);

    // The folder holding the running program, without a separator at the
    // end; empty when the system does not say.
    static std::string programFolder();

    // A variable of the environment; empty when it is unset.
    static std::string environment(const char* name);
    // The user's home folder: $HOME when that is an absolute path, else the
    // one the user database gives; empty when there is none.
    static std::string homeFolder();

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
