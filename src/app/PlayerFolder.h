#pragma once
// The player's folder as the game writes into it: whether another game
// holds it, the profile written as the journey moves, the wallpapers and
// the high-score table; and the message that tells the player when a
// write failed, waiting until a screen can show it.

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

    // The wallpapers are copied out of `bags`.
    PlayerFolder(Player& player, StructuredStorage& bags) : player_(player), bags_(bags) {}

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
    std::string noticeWaiting_;
};
