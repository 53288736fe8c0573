#pragma once
// How a level is scored. A pair scores 50 points and an undo costs 50,
// both times the difficulty's score factor; a cleared level earns a bonus
// for its speed and for sparing use of undos, hints and reshuffles, and the
// bonus earns a rank.
//
// Hints and reshuffles come out of banks, filled by the difficulty. Easy
// grants every one without touching its banks. Normal and Hard grant one
// while the bank plus what the points have earned (a hint per 5000, a
// reshuffle per 10 000 of the level's points and the journey's score) is
// above 0, and take it from the bank, which may go below 0. Normal's banks
// gain one of each with every level cleared.
//
// A Scoring is the figures of the level in hand (LevelFigures) and what
// the play does to them. The banks, the bonus and the journey's score live
// in the player's ProgressRecords, which are handed in. No figure runs over: each stops at the edge of its 32 bits.

#include "rules/LevelFigures.h"
#include "rules/ProgressRecord.h"

#include <cstdint>

class Scoring : public LevelFigures {
public:
    enum Difficulty : int32_t { EASY = 0, NORMAL = 1, HARD = 2 };
    static constexpr int kDifficulties = 3;

    static constexpr int64_t kPointsPerHint = 5000;
    static constexpr int64_t kPointsPerReshuffle = 10000;

    // Rank 0 to 19, one for every 500 points of a level's bonus.
    static constexpr uint32_t kRanks = 20;
    static constexpr uint32_t kBonusPerRank = 500;

    // What a profile's figures can honestly be: a level scores a few
    // thousand points and a bonus of at most 15 000, a bank grows by one a
    // level. Figures held to these leave room for anything added later.
    static constexpr int32_t kLargestScore = 100000000;
    static constexpr int32_t kLargestBonus = 1000000;
    static constexpr int32_t kLargestBank = 1000000;

    static bool knownDifficulty(int difficulty) { return difficulty >= 0 && difficulty < kDifficulties; }
    // Score factor and starting banks of a difficulty; anything outside
    // 0..2 counts as Easy.
    static float factor(int difficulty);
    static int32_t startingHints(int difficulty);
    static int32_t startingReshuffles(int difficulty);
    // Sets the record's difficulty and fills its banks for it.
    static void fillBanks(ProgressRecord& record, int difficulty);

    // The rank a level's bonus earns. A negative bonus (only a damaged
    // profile has one) is taken as a huge one: the top rank.
    static uint32_t rank(int32_t bonus);

    // A figure held to the 32-bit range.
    static int32_t held(int64_t value);

    // The figures alone, as a saved board keeps them.
    const LevelFigures& figures() const { return *this; }
    LevelFigures& figures() { return *this; }

    // The record's banks as they are now are the level's start.
    void markLevelStart(const ProgressRecord& record);
    // The record gets back the banks the level started with.
    void restoreLevelStart(ProgressRecord& record) const;
    // Nothing used yet.
    void clearUses();
    // No points and nothing used.
    void clearLevel();

    // A pair matched on `difficulty`: adds its points and returns them.
    int32_t scorePair(int difficulty);
    // An undo on `difficulty`: takes its cost off the points and counts it.
    void chargeUndo(int difficulty);
    // A redo on `difficulty`: gives back what one undo's charge took, its
    // cost and its count (never below none), and nothing more; the pair
    // taken again earns no points of its own.
    void refundUndo(int difficulty);

    // True when the record's banks grant a hint (a reshuffle), with
    // `journeyScore` counting towards what is earned; then counts it and
    // takes it from the bank.
    bool useHint(ProgressRecord& record, int32_t journeyScore);
    bool useReshuffle(ProgressRecord& record, int32_t journeyScore);
    // The record's bank plus what the points have earned.
    int32_t availableHints(const ProgressRecord& record, int32_t journeyScore) const;
    int32_t availableReshuffles(const ProgressRecord& record, int32_t journeyScore) const;
    // The level's points and the journey's score together.
    int32_t displayedScore(int32_t journeyScore) const;

    // The bonus of the level in hand, cleared on `difficulty` after
    // `elapsedMs` of play: 10 000 less 250 per reshuffle, 125 per hint, 150
    // per undo and 1000 per tenfold of the time in milliseconds, never below
    // 0, times the score factor.
    int32_t levelBonus(uint32_t elapsedMs, int difficulty) const;
    // The level in hand is cleared after `elapsedMs` of play on the
    // record's difficulty: the bonus goes into record.bonus and the level's
    // points, which are then banked into *score (null: a game that keeps no
    // score) and leave the level; Normal's banks gain one of each.
    void bankLevel(ProgressRecord& record, uint32_t elapsedMs, int32_t* score);

private:
    // levelPoints + the journey's score; never below 0.
    int64_t _earnedPoints(int32_t journeyScore) const;
};
