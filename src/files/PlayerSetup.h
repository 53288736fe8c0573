#pragma once
// How this player's game is set up: the settings (the settings file, then
// the command line) and the folders the player's files are kept in, with
// the path of each of those files.
//
// From the build folder everything stays where it was: the settings file
// where the game was started, the profile in SaveGamePath (".\" unless the
// file says otherwise), the high scores and the won wallpapers in the data
// folder. An installed game (useInstalledFolders) keeps them all in the
// player's folder instead.

#include "files/VideoSettings.h"

#include <string>

class PlayerSetup {
public:
    static constexpr const char* kProfileName = "PlayerProfile.dat";
    // The journey level left unfinished, beside the profile.
    static constexpr const char* kSavedBoardName = "SavedBoard.dat";
    // The records per layout and difficulty, beside the profile.
    static constexpr const char* kRecordsName = "Records.dat";

    enum class LoadResult { Ok, BadCommandLine };

    VideoSettings& settings() { return settings_; }
    const VideoSettings& settings() const { return settings_; }
    // The settings file's sound switches (AudioFX, MusicLooping), which the
    // controller hands to the sound.
    bool soundEffectsOn() const { return soundEffectsOn_; }
    bool musicOn() const { return musicOn_; }

    // The folder of the profile, ending in a separator.
    const std::string& saveGamePath() const { return saveGamePath_; }
    void setSaveGamePath(const std::string& path) { saveGamePath_ = path; }
    const std::string& settingsFilePath() const { return settingsFilePath_; }
    void setSettingsFilePath(const std::string& path) { settingsFilePath_ = path; }

    // An installed game: the data folder found beside the program becomes
    // the default AssetPath, and the player's folder holds the settings
    // file, the profile (the default SaveGamePath), the high scores and the
    // wallpapers. Call before loadSettings().
    void useInstalledFolders(const std::string& dataFolder, const std::string& userFolder);
    bool installed() const { return !userFolder_.empty(); }
    // The player's folder of an installed game; empty otherwise.
    const std::string& userFolder() const { return userFolder_; }

    // Where the high scores and the won wallpapers are kept: the data
    // folder in the build folder, the player's folder when installed.
    std::string keptFilesFolder() const;
    std::string wallpaperFolder() const { return keptFilesFolder() + "\\Backgrounds"; }
    // The journey's high-score table: scores.dat in keptFilesFolder().
    std::string highScorePath() const;
    std::string profilePath() const { return saveGamePath_ + kProfileName; }
    std::string savedBoardPath() const { return saveGamePath_ + kSavedBoardName; }
    std::string recordsPath() const { return saveGamePath_ + kRecordsName; }

    // Settings file (named after the program), then the command line; reads
    // only. BadCommandLine means the usage line was printed.
    LoadResult loadSettings(int argc, const char* const* argv);
    // Writes the settings file. A failure leaves its path and its cause in
    // plain words in *whyNot.
    bool saveSettings(std::string* whyNot = nullptr) const;

private:
    // A data folder from the settings file that is not there: the game's own.
    void _checkDataFolder();

    VideoSettings settings_;
    bool soundEffectsOn_ = true;
    bool musicOn_ = true;
    std::string saveGamePath_ = ".\\";
    std::string settingsFilePath_;
    std::string installedDataFolder_;
    std::string userFolder_;
};
