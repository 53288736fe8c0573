#pragma once
// What the screens show of the player: the record in play, the figures of
// the level in hand, and where the player's files are. The screens are
// given one and read it as they draw; they change nothing through it.

#include "files/VideoSettings.h"
#include "rules/ProgressRecord.h"
#include "rules/RecordBook.h"

#include <cstdint>
#include <string>

class PlayerView {
public:
    virtual ~PlayerView() = default;

    // The journey's record, or the Single game's while one is played.
    virtual const ProgressRecord& currentRecord() const = 0;
    virtual bool playingSingle() const = 0;
    // The score the panel shows: the record's and the level's points.
    virtual int32_t displayedScore() const = 0;
    // The level in hand's time so far.
    virtual uint32_t levelMilliseconds() const = 0;
    // Whether hints and reshuffles are counted (not on Easy), and how many
    // are left.
    virtual bool aidsCounted() const = 0;
    virtual int32_t availableHints() const = 0;
    virtual int32_t availableReshuffles() const = 0;
    virtual std::string rankTitle() const = 0;
    // The backgrounds won so far, which the Single game may choose.
    virtual int backgroundCount() const = 0;
    virtual std::string wallpaperFolder() const = 0;
    virtual std::string highScorePath() const = 0;
    virtual const VideoSettings& settings() const = 0;
    // The records per layout and difficulty; what the last clear beat, and
    // its layout (the Journey level's number, -1 before any clear).
    virtual const RecordBook& records() const = 0;
    virtual RecordBook::Beaten lastBeaten() const = 0;
    virtual int lastClearedLayout() const = 0;
};
