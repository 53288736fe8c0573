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

    // A file's path in a folder, whether the folder's name ends in a
    // separator ("saves/", ".\\") or not ("saves"); an empty folder is the
    // current one.
    static std::string fileIn(const std::string& folder, const std::string& name);

    // Why a file could not be written, in plain words for the player, from
    // the errno of the failure: "the disk is full", "the folder is
    // read-only" and so on; the system's own words, in lower case, for the
    // rarer ones. 0 (no errno to go by) gives "the file could not be
    // written".
    static std::string failureText(int error);

    static bool isFile(const std::string& path);
    // Anything at all by that name: a file, a folder, a device, a pipe.
    static bool exists(const std::string& path);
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
    // The path (either separator) from the root, its links and dots
    // resolved as far as the path exists; the native path when that fails.
    static std::string absolutePath(const std::string& path);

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

    // The largest factor a window is shown enlarged by.
    static constexpr int kLargestWindowScale = 3;
    // The factor the game picks when the player leaves it to the game: the
    // largest whole one, up to kLargestWindowScale, whose window
    // (gameWidth x gameHeight times the factor) fits within 90 % of the
    // desktop on both sides; 1 when the desktop size is unknown (0 x 0).
    static int automaticWindowScale(int desktopWidth, int desktopHeight, int gameWidth, int gameHeight);

    // Before the window first opens: asks the SDL 1.2 layer to show a window
    // `factor` times its size, the game still drawing at its own size (the
    // layer scales the picture and maps the mouse back). The layer never
    // scales a full screen this way. A value the player has set in the
    // environment is left alone.
    static void chooseWindowScale(int factor);
    // Before each start of SDL's video: a window at a whole factor above 1
    // shows every pixel as a sharp square (nearest-pixel scaling); a full
    // screen, or a fraction the player asked for, keeps the layer's
    // smoothing. A scale method the player has set is left alone. True
    // when it changed what the next start of the video reads.
    static bool chooseScaleMethod(bool fullScreen);

    // Blocks for at most `ms` milliseconds, returning early when the
    // window system has input for the game. Without a window system to
    // watch it naps in short steps instead.
    static void waitForInput(uint32_t ms);
};
