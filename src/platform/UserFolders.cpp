/*
 * Decides whether the program runs installed, and where the player's files then go, and fills that
 * folder with the shipped scores and wallpapers. The choice tests for the string table beside the
 * program first; only when it is found is a user folder worked out. The copying is a separate step
 * that takes both folders as arguments, and repeating it leaves the player's existing files alone.
 */
#include "platform/UserFolders.h"

#include "files/AtomicFile.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"

#include <cstdio>
#include <filesystem>

namespace {

const char kStringTable[] = "strings.dat";
const char kHighScores[] = "scores.dat";
const char kWallpapers[] = "Backgrounds";

bool absolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

std::string withoutTrailingSeparator(std::string path)
{
    // Stops at one character, so the root "/" stays a path.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

}  // namespace

std::string UserFolders::userDataFolder(const std::string& xdgDataHome, const std::string& home)
{
    if (absolute(xdgDataHome))
        return withoutTrailingSeparator(xdgDataHome) + "/" + kFolderName;
    if (absolute(home)) {
        const std::string base = withoutTrailingSeparator(home);
        // For a home of "/" the base is dropped, giving "/.local/share/tessark" without a doubled
        // slash.
        return (base == "/" ? std::string() : base) + "/.local/share/" + kFolderName;
    }
    return std::string();
}

std::string UserFolders::installedDataFolder(const std::string& programFolder, const std::string& relativeData)
{
    if (programFolder.empty() || relativeData.empty())
        return std::string();
    // "/opt/game/bin" with "../data/" becomes "/opt/game/data": normalizing resolves the ".." by
    // text alone and keeps a final slash, which is then cut.
    const std::string folder = withoutTrailingSeparator(
        std::filesystem::path(programFolder + "/" + relativeData).lexically_normal().string());
    return FileSystem::isFile(folder + "/" + kStringTable) ? folder : std::string();
}

UserFolders::Choice UserFolders::choose(const std::string& programFolder, const std::string& relativeData,
                                        const std::string& xdgDataHome, const std::string& home)
{
    Choice choice;
    choice.dataFolder = installedDataFolder(programFolder, relativeData);
    choice.installed = !choice.dataFolder.empty();
    // Both folder names stay empty here, so callers must look at installed before using them.
    if (!choice.installed)
        return choice;
    choice.userFolder = userDataFolder(xdgDataHome, home);
    if (choice.userFolder.empty())
        choice.userFolder = ".";
    return choice;
}

UserFolders::Choice UserFolders::forThisProgram(const std::string& relativeData)
{
    if (relativeData.empty())
        return Choice();
    return choose(FileSystem::programFolder(), relativeData, FileSystem::environment("XDG_DATA_HOME"),
                  FileSystem::homeFolder());
}

bool UserFolders::copyIfMissing(const std::string& from, const std::string& to)
{
    if (FileSystem::isFile(to))
        return true;
    FILE* source = FileSystem::openFile(from, "rb");
    if (source == nullptr) {
        Diagnostics::print("ERROR: could not open %s to copy it to %s\n", from.c_str(), to.c_str());
        return false;
    }
    AtomicFile target(to);
    bool ok = target.open("wb");
    char buffer[16384];
    while (ok) {
        const size_t got = std::fread(buffer, 1, sizeof buffer, source);
        if (got > 0 && std::fwrite(buffer, 1, got, target.stream()) != got)
            ok = false;
        // A short read means the end or an error, and ferror tells which. A file of exactly 16384
        // bytes takes a second read, which gets 0.
        if (got < sizeof buffer) {
            ok = ok && !std::ferror(source);
            break;
        }
    }
    std::fclose(source);
    // The commit is tried only after every read and write went well, so a partial copy is not put
    // in the target's place.
    if (!ok || !target.commit()) {
        Diagnostics::print("ERROR: could not copy %s to %s\n", from.c_str(), to.c_str());
        return false;
    }
    return true;
}

bool UserFolders::placeShippedFiles(const std::string& dataFolder, const std::string& userFolder)
{
    bool ok = true;
    const std::string scores = dataFolder + "/" + kHighScores;
    // A data folder without a score table is no failure.
    if (FileSystem::isFile(scores))
        ok = copyIfMissing(scores, userFolder + "/" + kHighScores);
    const std::string shipped = dataFolder + "/" + kWallpapers;
    const std::string own = userFolder + "/" + kWallpapers;
    // The folder is made even when nothing is shipped: won stages write
    // their wallpapers into it.
    if (!FileSystem::makeFolders(own))
        return false;
    // The copy stands before "&& ok" so that one failed wallpaper does not keep the rest from
    // being copied.
    for (const std::string& name : FileSystem::filesIn(shipped))
        ok = copyIfMissing(shipped + "/" + name, own + "/" + name) && ok;
    return ok;
}
