#pragma once
// The one helper every file the game opens goes through, treating '/' and
// '\' alike: paths and folders, the program's own folder, the environment
// and the home folder.

#include <cstdio>
#include <string>
#include <vector>

class FileSystem {
public:
    // The game's paths mix "/" and "\" (".\Data" + "/Audio/MenuTick.ogg");
    // both separate folders here.
    static std::string nativePath(const std::string& path);

    // Every file the game reads or writes itself is opened here.
    static FILE* openFile(const std::string& path, const char* mode);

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
};
