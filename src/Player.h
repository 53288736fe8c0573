#pragma once
// The player: progress through the Journey, the level being played, the
// settings, and where the profile lives.

#include "ProgressRecord.h"
#include "Util/Timer.h"
#include "VideoSettings.h"

#include <string>

class Player {
public:
    static constexpr const char* kProfileName = "PlayerProfile.dat";

    static Player& instance();
    virtual ~Player() = default;

    ProgressRecord& currentRecord() { return mode == MODE_SINGLE ? singleRecord : journeyRecord; }

    // A fresh Journey on Easy, for a player without a profile.
    void newProfile();

    enum class LoadResult { Ok, BadCommandLine };
    // Settings file (named after the program), then the command line, then
    // the profile. BadCommandLine means the usage line was printed.
    LoadResult load(int argc, const char* const* argv);

    // The profile first; the settings file only when that succeeded.
    bool save();

    bool readProfile();
    bool writeProfile();
    std::string profilePath() const { return saveGamePath + kProfileName; }

    Timer levelClock;
    ProgressRecord singleRecord;
    ProgressRecord journeyRecord;
    int32_t undosUsed = 0;
    int32_t hintsUsed = 0;
    int32_t reshufflesUsed = 0;
    int32_t levelPoints = 0;
    int32_t hintsAtLevelStart = 0;
    int32_t reshufflesAtLevelStart = 0;
    VideoSettings settings;
    std::string saveGamePath = ".\\";
    std::string settingsFilePath;
    GameMode mode = MODE_JOURNEY;

protected:
    Player() = default;
};
