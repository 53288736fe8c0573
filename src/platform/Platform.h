#pragma once
// The one place where the game touches the desktop directly: the display's
// size, the user's name, the display path, the window's scale, waiting for
// the window system, and SDL's streams over files. Paths, files, folders
// and the environment are FileSystem's.

#include "files/VideoSettings.h"

#include <cstdint>
#include <string>

struct SDL_RWops;

class Platform {
public:
    // An SDL stream over a file, for SDL's own readers (music, sounds, the
    // window's icon); the path as FileSystem reads it.
    static SDL_RWops* openStream(const std::string& path, const char* mode);

    // Width and height of the primary display (the X server's default
    // screen); false when it cannot be found.
    static bool displaySize(int& width, int& height);

    // What SDL's video, once started, says the display can do; not known
    // before it starts.
    static VideoSettings::DisplayAbilities displayAbilities();

    // Name of the logged-in user, empty when there is none.
    static std::string userName();

    // Before the window opens: unless `accelerated`, asks SDL for its
    // software renderer on a plain window framebuffer, which on a desktop
    // without a GPU spares the software OpenGL stack (tens of MB) and makes
    // a window update several times cheaper. Values the user has set in
    // the environment are left alone.
    static void chooseDisplayPath(bool accelerated);

    // The largest factor a window is shown enlarged by.
    static constexpr int kLargestWindowScale = VideoSettings::kLargestWindowScale;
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

    // The SDL 1.2 layer shows an update of less than the whole window only
    // at an event poll, once about a display frame has passed since its
    // last present; a whole-window update it shows at once. So after
    // drawing a part of the window the game polls again within this time,
    // however long it has nothing else to do.
    static constexpr uint32_t kPartialPresentLagMs = 50;
};
