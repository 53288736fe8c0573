#pragma once
// The player's folder as the game writes into it: whether another game
// holds it, the profile written as the journey moves, the records as they
// move, the wallpapers and the high-score table; and the message that tells
// the player when a write failed, waiting until a screen can show it.

#include "app/RecordKeeper.h"
#include "files/HighScores.h"

#include <cstdint>
#include <string>

class Player;
class StructuredStorage;

class PlayerFolder {
public:
    // The texts of what the player is told of the files.
    static constexpr uint32_t kSaveFailedText = 450;
    static constexpr uint32_t kWallpaperFailedText = 451;
    static constexpr uint32_t kAnotherGameText = 452;  // and 453
    static constexpr uint32_t kHighScoresFailedText = 454;
    static constexpr uint32_t kRecordsFailedText = 520;
    static constexpr uint32_t kRecordsDamagedText = 521;  // to 523

    // The wallpapers are copied out of `bags`.
    PlayerFolder(Player& player, StructuredStorage& bags) : player_(player), bags_(bags), records_(player, *this) {}

    // Another game holds the folder: nothing is read or written, and the
    // notice says so for good.
    void anotherGameHoldsIt(const std::string& folder);
    bool locked() const { return locked_; }

    // A message for the player; it waits until a screen takes it.
    void tellPlayer(const std::string& text);
    const std::string& noticeWaiting() const { return noticeWaiting_; }
    // The message waiting, taken: none waits after it.
    std::string takeNotice();

    // The profile written now, as the journey has moved; a failure is told
    // to the player once.
    void saveProgress();
    // A file of the player's could not be written: told once, until a save
    // that works again makes the next failure news. `text` names the file
    // as the player knows it.
    void tellSaveFailure(uint32_t text, const std::string& path, const std::string& whyNot);

    // The records read from Records.dat into the player's book, at the
    // start beside the profile. A damaged file is set aside as
    // Records.dat.damaged and told to the player once; the records start
    // afresh. Until they are read (and when a damaged file could not be
    // moved) nothing is written over the file.
    void loadRecords();
    bool recordsLoaded() const { return recordsLoaded_; }
    // Records.dat written now, as a record has moved; a failure is told as
    // the profile's is.
    void saveRecords();
    // What keeps the records up to date as boards come and go.
    RecordKeeper& records() { return records_; }

    // Copies a won stage's backdrop out of the bags as a wallpaper, into
    // PlayerSetup::wallpaperFolder.
    bool unlockBackground(int stage);
    // The player's high-score table (PlayerSetup::highScorePath).
    bool loadHighScores(HighScores::Table& table) const;
    bool saveHighScores(const HighScores::Table& table) const;

private:
    Player& player_;
    StructuredStorage& bags_;
    bool locked_ = false;
    bool saveFailureTold_ = false;
    bool recordsLoaded_ = false;
    RecordKeeper records_;
    std::string noticeWaiting_;
};
