#include "Util/Platform.h"

#include <SDL.h>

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
    // SDL reports the desktop mode once its video part is up; bring it up
    // just for the question when the caller has not yet.
    const bool wasUp = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!wasUp && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    const bool known = info != nullptr && info->current_w > 0 && info->current_h > 0;
    if (known) {
        width = info->current_w;
        height = info->current_h;
    }
    if (!wasUp)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return known;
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
