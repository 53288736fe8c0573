#include "Util/Platform.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

std::string Platform::nativePath(const std::string& path)
{
    std::string native = path;
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    return native;
}

FILE* Platform::openFile(const std::string& path, const char* mode)
{
    return std::fopen(nativePath(path).c_str(), mode);
}

SDL_RWops* Platform::openStream(const std::string& path, const char* mode)
{
    return SDL_RWFromFile(nativePath(path).c_str(), mode);
}

bool Platform::makeFolder(const std::string& path)
{
    const std::string native = nativePath(path);
    if (mkdir(native.c_str(), 0755) == 0 || errno == EEXIST) {
        struct stat info;
        return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    return false;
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
