/*
 * Gives screens a read-only view of the player by implementing PlayerView over a const reference,
 * so they can work without including Player. Player is only forward-declared here, which is why
 * even one-line getters have their bodies in the .cpp.
 */
#pragma once
// The player as the screens are shown it.

#include "screens/PlayerView.h"

class Player;

class PlayerShown : public PlayerView {
public:
    explicit PlayerShown(const Player& player) : player_(player) {}

    const ProgressRecord& currentRecord() const override;
    bool playingSingle() const override;
    int32_t displayedScore() const override;
    uint32_t levelMilliseconds() const override;
    bool aidsCounted() const override;
    int32_t availableHints() const override;
    int32_t availableReshuffles() const override;
    std::string rankTitle() const override;
    int backgroundCount() const override;
    std::string wallpaperFolder() const override;
    std::string highScorePath() const override;
    const VideoSettings& settings() const override;
    const RecordBook& records() const override;
    RecordBook::Beaten lastBeaten() const override;
    int lastClearedLayout() const override;

private:
    // Not owned: the Player must outlive this view.
    const Player& player_;
};
