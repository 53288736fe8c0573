/*
 * Works out points, banks and bonus for the level in hand. Pairs and undos move levelPoints, hints
 * and reshuffles draw on the record's banks, and the use counters gathered on the way lower the
 * bonus when bankLevel() closes the level. Sums are made in 64 bits and brought back through
 * held(), so they saturate instead of overflowing.
 */
#include "rules/Scoring.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// By difficulty: Easy, Normal, Hard.
constexpr float kScoreFactors[Scoring::kDifficulties] = {1.0f, 1.2f, 1.5f};
constexpr int32_t kStartingHints[Scoring::kDifficulties] = {0, 7, 5};
constexpr int32_t kStartingReshuffles[Scoring::kDifficulties] = {0, 5, 3};

int difficultyIndex(int difficulty)
{
    return Scoring::knownDifficulty(difficulty) ? difficulty : int(Scoring::EASY);
}

}  // namespace

float Scoring::factor(int difficulty)
{
    return kScoreFactors[difficultyIndex(difficulty)];
}

int32_t Scoring::startingHints(int difficulty)
{
    return kStartingHints[difficultyIndex(difficulty)];
}

int32_t Scoring::startingReshuffles(int difficulty)
{
    return kStartingReshuffles[difficultyIndex(difficulty)];
}

void Scoring::fillBanks(ProgressRecord& record, int difficulty)
{
    record.difficulty = difficulty;
    record.hints = startingHints(difficulty);
    record.reshuffles = startingReshuffles(difficulty);
}

uint32_t Scoring::rank(int32_t bonus)
{
    // A bonus of 2600 gives rank 5; from 9500 on the rank stays at 19.
    return std::min(uint32_t(bonus) / kBonusPerRank, kRanks - 1);
}

int32_t Scoring::held(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

void Scoring::markLevelStart(const ProgressRecord& record)
{
    hintsAtLevelStart = record.hints;
    reshufflesAtLevelStart = record.reshuffles;
}

void Scoring::restoreLevelStart(ProgressRecord& record) const
{
    // Needs an earlier markLevelStart(); without one the banks are set to the initial zeros.
    record.hints = hintsAtLevelStart;
    record.reshuffles = reshufflesAtLevelStart;
}

void Scoring::clearUses()
{
    undosUsed = 0;
    hintsUsed = 0;
    reshufflesUsed = 0;
}

void Scoring::clearLevel()
{
    levelPoints = 0;
    clearUses();
}

int32_t Scoring::scorePair(int difficulty)
{
    // The product is cut to a whole number: 50 on Easy, 60 on Normal, 75 on Hard.
    const int32_t points = int32_t(factor(difficulty) * 50.0);
    levelPoints = held(int64_t(levelPoints) + points);
    return points;
}

void Scoring::chargeUndo(int difficulty)
{
    levelPoints = held(int64_t(levelPoints) + int32_t(factor(difficulty) * -50.0));
    undosUsed = held(int64_t(undosUsed) + 1);
}

void Scoring::refundUndo(int difficulty)
{
    // Subtracts the same negative amount that chargeUndo() added, so both must use the same
    // expression and difficulty to cancel out.
    levelPoints = held(int64_t(levelPoints) - int32_t(factor(difficulty) * -50.0));
    undosUsed = held(std::max<int64_t>(0, int64_t(undosUsed) - 1));
}

int64_t Scoring::_earnedPoints(int32_t journeyScore) const
{
    // A negative total (only a damaged profile gives one) earns nothing.
    return std::max<int64_t>(0, int64_t(levelPoints) + journeyScore);
}

bool Scoring::useHint(ProgressRecord& record, int32_t journeyScore)
{
    if (record.difficulty != EASY) {
        // With a bank of 0, 4999 points are refused and 5000 grant a hint, leaving the bank at -1.
        // The next one then needs 10,000 points, since earned points are not spent but offset by
        // the falling bank. A refusal changes nothing.
        if (int64_t(record.hints) + _earnedPoints(journeyScore) / kPointsPerHint <= 0)
            return false;
        record.hints = held(int64_t(record.hints) - 1);
    }
    hintsUsed = held(int64_t(hintsUsed) + 1);
    return true;
}

bool Scoring::useReshuffle(ProgressRecord& record, int32_t journeyScore)
{
    if (record.difficulty != EASY) {
        if (int64_t(record.reshuffles) + _earnedPoints(journeyScore) / kPointsPerReshuffle <= 0)
            return false;
        record.reshuffles = held(int64_t(record.reshuffles) - 1);
    }
    reshufflesUsed = held(int64_t(reshufflesUsed) + 1);
    return true;
}

int32_t Scoring::availableHints(const ProgressRecord& record, int32_t journeyScore) const
{
    return held(int64_t(record.hints) + _earnedPoints(journeyScore) / kPointsPerHint);
}

int32_t Scoring::availableReshuffles(const ProgressRecord& record, int32_t journeyScore) const
{
    return held(int64_t(record.reshuffles) + _earnedPoints(journeyScore) / kPointsPerReshuffle);
}

int32_t Scoring::displayedScore(int32_t journeyScore) const
{
    return held(int64_t(levelPoints) + journeyScore);
}

int32_t Scoring::levelBonus(uint32_t elapsedMs, int difficulty) const
{
    // At least 1 ms, because the logarithm of 0 is minus infinity.
    const double timeCost = std::trunc(std::log10(double(std::max<uint32_t>(elapsedMs, 1))) * 1000.0);
    // Example: 100,000 ms cost 5000. With one reshuffle, two hints and one undo, (39 x 2 - 2) x
    // 125 - 150 - 5000 = 4350, which Hard's factor raises to 6525.
    const int64_t raw = (int64_t(40 - int64_t(reshufflesUsed)) * 2 - hintsUsed) * 125 - int64_t(undosUsed) * 150 -
                        int64_t(timeCost);
    if (raw < 0)
        return 0;
    return held(int64_t(float(raw) * factor(difficulty)));
}

void Scoring::bankLevel(ProgressRecord& record, uint32_t elapsedMs, int32_t* score)
{
    const int32_t bonus = levelBonus(elapsedMs, record.difficulty);
    record.bonus = bonus;
    levelPoints = held(int64_t(levelPoints) + bonus);
    if (score != nullptr)
        *score = held(int64_t(*score) + levelPoints);
    // Emptied once banked, or displayedScore() would count these points twice. The use counters
    // stay until clearUses() or clearLevel().
    levelPoints = 0;

    // A markLevelStart() made before this gain does not include it, so the next level's mark has
    // to come afterwards.
    if (record.difficulty == NORMAL) {
        record.hints = held(int64_t(record.hints) + 1);
        record.reshuffles = held(int64_t(record.reshuffles) + 1);
    }
}
