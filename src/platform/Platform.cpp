#include "platform/Platform.h"

#include "files/FileSystem.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <unistd.h>

SDL_RWops* Platform::openStream(const std::string& path, const char* mode)
{
    return SDL_RWFromFile(FileSystem::nativePath(path).c_str(), mode);
}

bool Platform::displaySize(int& width, int& height)
{
    // Asked of the X server directly. Starting SDL's video just for the
    // question and stopping it again made the real start-up that follows
    // sometimes miss the X server under load and open no window at all.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Screen* screen = DefaultScreenOfDisplay(display);
    width = WidthOfScreen(screen);
    height = HeightOfScreen(screen);
    XCloseDisplay(display);
    return width > 0 && height > 0;
}

VideoSettings::DisplayAbilities Platform::displayAbilities()
{
    VideoSettings::DisplayAbilities abilities;
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo()) {
        abilities.known = true;
        abilities.colourKeyBlits = info->blit_hw_CC != 0;
        abilities.fills = info->blit_fill != 0;
        abilities.videoKilobytes = info->video_mem;
    }
    return abilities;
}

std::string Platform::userName()
{
    if (const passwd* entry = getpwuid(geteuid())) {
        if (entry->pw_name != nullptr && entry->pw_name[0] != '\0')
            return entry->pw_name;
    }
    if (const char* user = std::getenv("USER"))
        return user;
    return std::string();
}

void Platform::chooseDisplayPath(bool accelerated)
{
    if (accelerated)
        return;
    // Both are needed: the renderer alone still builds the window's
    // framebuffer on OpenGL, and the framebuffer hint alone leaves the
    // renderer on it. The last argument 0 keeps a value already set.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

int Platform::automaticWindowScale(int desktopWidth, int desktopHeight, int gameWidth, int gameHeight)
{
    if (desktopWidth <= 0 || desktopHeight <= 0 || gameWidth <= 0 || gameHeight <= 0)
        return 1;
    // Fits within 90 %: side * factor <= desktop * 9 / 10, counted in whole
    // numbers so that a window of exactly 90 % fits.
    const auto fits = [](int64_t side, int64_t desktop) { return side * 10 <= desktop * 9; };
    int factor = 1;
    for (int next = 2; next <= kLargestWindowScale; ++next) {
        if (!fits(int64_t(gameWidth) * next, desktopWidth) || !fits(int64_t(gameHeight) * next, desktopHeight))
            break;
        factor = next;
    }
    return factor;
}

namespace {

const char kWindowScaling[] = "SDL12COMPAT_WINDOW_SCALING";
const char kScaleMethod[] = "SDL12COMPAT_SCALE_METHOD";
// Whether the player's environment held a scale method before the game
// first looked; only then is the variable theirs.
enum class MethodOwner { NotLookedYet, Player, Game };
MethodOwner methodOwner = MethodOwner::NotLookedYet;

}  // namespace

void Platform::chooseWindowScale(int factor)
{
    // sdl12-compat reads SDL12COMPAT_WINDOW_SCALING in every
    // SDL_SetVideoMode, so the value set here also holds for the window
    // opened again after a switch of full screen or depth (the environment
    // lasts as long as the process). A game started in full screen gets the
    // factor when it switches to a window.
    // A player who set the variable (even to a fraction) keeps it: the last
    // argument 0 does not override a value already there.
    setenv(kWindowScaling, std::to_string(factor).c_str(), 0);
}

bool Platform::chooseScaleMethod(bool fullScreen)
{
    if (methodOwner == MethodOwner::NotLookedYet)
        methodOwner = std::getenv(kScaleMethod) != nullptr ? MethodOwner::Player : MethodOwner::Game;
    if (methodOwner == MethodOwner::Player)
        return false;
    // Unlike the window's factor, the layer reads its scale method when the
    // video starts, not when the window opens. The default, linear, blurs a
    // window enlarged twice or three times; nearest keeps it as sharp as the
    // game drew it. A full screen is stretched by whatever the desktop
    // needs (1.4 times on 1920 x 1080), where nearest would leave uneven
    // pixels, so it keeps the default.
    const std::string factorText = FileSystem::environment(kWindowScaling);
    char* end = nullptr;
    const double factor = std::strtod(factorText.c_str(), &end);
    const bool whole = end != factorText.c_str() && *end == '\0' && factor > 1 && factor <= kLargestWindowScale &&
                       factor == std::floor(factor);
    const bool wanted = whole && !fullScreen;
    const bool set = std::getenv(kScaleMethod) != nullptr;
    if (wanted == set)
        return false;
    if (wanted)
        setenv(kScaleMethod, "nearest", 1);
    else
        unsetenv(kScaleMethod);
    return true;
}

void Platform::waitForInput(uint32_t ms)
{
    if (ms == 0)
        return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) == 1 && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr) {
        Display* display = info.info.x11.display;
        // SDL reads the connection dry whenever the game polls, so input
        // that arrives afterwards shows up on the socket. Anything Xlib
        // already holds ends the wait at once, and what we drew goes out
        // before we sleep; neither costs a system call when there is none.
        if (XEventsQueued(display, QueuedAlready) > 0)
            return;
        XFlush(display);
        pollfd watch = {ConnectionNumber(display), POLLIN, 0};
        poll(&watch, 1, int(ms));
        return;
    }
    // Events can only come from other threads here; look again soon.
    const uint32_t kNap = 10;
    SDL_Delay(ms < kNap ? ms : kNap);
}
