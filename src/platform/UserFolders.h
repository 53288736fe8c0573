#pragma once
// Where the game finds its data and keeps the player's files.
//
// Run from its build folder, the game keeps everything where it always has:
// the data in .\Data, the settings file in the folder it was started in,
// the profile in SaveGamePath, the high scores and the won wallpapers in
// the data folder. Installed, the program finds its data folder at a fixed
// place relative to its own folder (so the whole installation may move),
// and keeps the player's files in the user's own data folder:
// $XDG_DATA_HOME/tessark, or ~/.local/share/tessark.

#include <string>

class UserFolders {
public:
    static constexpr const char* kFolderName = "tessark";

    struct Choice {
        bool installed = false;
        // Installed only: the data folder found beside the program, and the
        // folder of the player's files.
        std::string dataFolder;
        std::string userFolder;
    };

    // $XDG_DATA_HOME/tessark; <home>/.local/share/tessark when that is
    // unset, empty or not an absolute path. Empty when the home folder is
    // not known (or not absolute) either.
    static std::string userDataFolder(const std::string& xdgDataHome, const std::string& home);

    // programFolder/relativeData, tidied, when it holds the game's string
    // table; empty otherwise, and always when relativeData is empty.
    static std::string installedDataFolder(const std::string& programFolder, const std::string& relativeData);

    // Installed when the data folder is found where an installation puts
    // it. Without a home folder the player's files stay in the folder the
    // game was started in.
    static Choice choose(const std::string& programFolder, const std::string& relativeData,
                         const std::string& xdgDataHome, const std::string& home);
    // The same for the running program and its environment.
    static Choice forThisProgram(const std::string& relativeData);

    // Gives the player's folder the high-score table and the wallpapers
    // shipped in the data folder, each only when the player has no copy of
    // it yet. False when a copy failed.
    static bool placeShippedFiles(const std::string& dataFolder, const std::string& userFolder);

    // Copies a file through a temporary file beside the target; a target
    // that exists is left as it is (true). False when the copy failed.
    static bool copyIfMissing(const std::string& from, const std::string& to);
};
