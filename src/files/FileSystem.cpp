/*
 * Puts one face on the POSIX file calls, so that paths written with either separator work. The
 * path functions turn backslashes into slashes through nativePath before the system sees the path,
 * and the larger ones are built from the smaller: makeFolders ends in isFolder, filesIn asks
 * isFile, homeFolder starts from environment. No state is kept between calls. Failure comes back
 * as false, a null FILE* or an empty value, and absolutePath falls back to the native path.
 */
#include "files/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

std::string FileSystem::nativePath(const std::string& path)
{
    std::string native = path;
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    return native;
}

FILE* FileSystem::openFile(const std::string& path, const char* mode)
{
    return std::fopen(nativePath(path).c_str(), mode);
}

bool FileSystem::makeFolder(const std::string& path)
{
    const std::string native = nativePath(path);
    // EEXIST is also the answer when a plain file has the name, so stat decides. A missing parent
    // gives ENOENT and false.
    if (mkdir(native.c_str(), 0755) == 0 || errno == EEXIST) {
        struct stat info;
        return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    return false;
}

bool FileSystem::makeFolders(const std::string& path)
{
    const std::string native = nativePath(path);
    // Starting past the leading slashes keeps the first partial path from being empty. "/a//b"
    // makes "/a", then "/a//b"; "/" and an empty path skip the loop.
    size_t next = native.find_first_not_of('/');
    while (next != std::string::npos) {
        const size_t end = native.find('/', next);
        const std::string partial = native.substr(0, end);
        // Folders made for the player's own files are private, as the
        // desktop's conventions ask for the user's data folders.
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        next = end == std::string::npos ? end : native.find_first_not_of('/', end);
    }
    // The loop lets EEXIST pass even for a plain file, so the end result is checked here.
    return isFolder(native);
}

std::string FileSystem::fileIn(const std::string& folder, const std::string& name)
{
    std::string path = nativePath(folder);
    // An empty folder gets no slash, since "/name" would mean the root and not the current folder.
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + name;
}

namespace {

// strerror_r comes in two kinds: the GNU one gives back the text, the
// POSIX one fills the buffer and gives back 0.
[[maybe_unused]] const char* errorText(const char* text, const char*)
{
    // The GNU call may return a constant string and leave the buffer untouched, so its pointer is
    // the one to use.
    return text;
}

[[maybe_unused]] const char* errorText(int result, const char* buffer)
{
    return result == 0 ? buffer : "unknown error";
}

}  // namespace

std::string FileSystem::failureText(int error)
{
    switch (error) {
    case 0:
        return "the file could not be written";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EROFS:
        return "the folder is read-only";
    case EACCES:
    case EPERM:
        return "the game may not write there";
    case ENOENT:
    case ENOTDIR:
        return "the folder is not there";
    default:
        break;
    }
    std::string buffer(256, '\0');
    // The return type of strerror_r picks the overload, leaving the other unused. The text is
    // copied before it is changed to lower case, as it may be constant.
    std::string text = errorText(strerror_r(error, &buffer[0], buffer.size()), buffer.c_str());
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool FileSystem::isFile(const std::string& path)
{
    struct stat info;
    // stat follows links, so a link to a plain file counts as one.
    return stat(nativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileSystem::exists(const std::string& path)
{
    struct stat info;
    // A link whose target is gone does not exist by this test.
    return stat(nativePath(path).c_str(), &info) == 0;
}

bool FileSystem::isFolder(const std::string& path)
{
    struct stat info;
    return stat(nativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::string> FileSystem::filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    const std::string native = nativePath(folder);
    DIR* dir = opendir(native.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && isFile(native + "/" + name))
            names.push_back(name);
    }
    closedir(dir);
    // readdir promises no order; sorting by bytes makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileSystem::programFolder()
{
    char target[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", target, sizeof target - 1);
    if (length <= 0)
        return std::string();
    // readlink writes no terminating null, so the length it returned bounds the string.
    const std::string program(target, size_t(length));
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // "/opt/game/run" gives "/opt/game"; a program directly in the root keeps the "/", which would
    // otherwise become an empty result.
    return slash == 0 ? std::string("/") : program.substr(0, slash);
}

std::string FileSystem::environment(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string must not be built from a null pointer, hence the test.
    return value != nullptr ? value : std::string();
}

std::string FileSystem::absolutePath(const std::string& path)
{
    const std::string native = nativePath(path);
    // realpath refuses an empty path, so "." stands in for it. Given a null buffer it allocates
    // the result, which must be freed here.
    char* resolved = realpath(native.empty() ? "." : native.c_str(), nullptr);
    if (resolved != nullptr) {
        const std::string whole = resolved;
        std::free(resolved);
        return whole;
    }
    // A file not made yet: its folder resolved, its name kept.
    const size_t slash = native.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : native.substr(0, slash);
    // A path ending in a slash has no last name to keep.
    if (slash != std::string::npos && slash + 1 == native.size())
        return native;
    resolved = realpath(folder.empty() ? "/" : folder.c_str(), nullptr);
    if (resolved == nullptr)
        return native;
    std::string whole = resolved;
    std::free(resolved);
    // "saves/new.dat" becomes the resolved "saves" plus "/new.dat". A root folder is dropped
    // first, so "/new.dat" does not gain a second slash.
    return (whole == "/" ? "" : whole) + "/" + native.substr(slash == std::string::npos ? 0 : slash + 1);
}

std::string FileSystem::homeFolder()
{
    const std::string home = environment("HOME");
    if (!home.empty() && home[0] == '/')
        return home;
    // The entry belongs to the C library and may be overwritten by a later call; the return copies
    // its folder into a string.
    if (const passwd* entry = getpwuid(geteuid())) {
        if (entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
            return entry->pw_dir;
    }
    return std::string();
}
