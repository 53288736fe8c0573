/*
 * Checks the scoring rules through their public figures: the points of a pair, the aids a player
 * may use, the bonus for a finished level, and the rank. A Scoring holds what happens within one
 * level, while a ProgressRecord carries difficulty, banks, bonus and score from level to level;
 * bankLevel moves the first into the second. Most tests run a table of cases in which the expected
 * numbers are written out, so a changed rule shows up as a changed figure. The last test drives
 * the counters to the ends of the int32_t range.
 */
#include "rules/Scoring.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

// A journey record on a difficulty, its banks full, with a score.
ProgressRecord journeyOn(int difficulty, int32_t score = 0)
{
    ProgressRecord record;
    // fillBanks sets the record's difficulty as well as its hints and reshuffles, so the tests can
    // later read the difficulty back from the record alone.
    Scoring::fillBanks(record, difficulty);
    record.score = score;
    return record;
}

TEST(Scoring, EachDifficultyHasItsFactorAndStartingBanks)
{
    const struct {
        int difficulty;
        float factor;
        int32_t hints, reshuffles;
    } cases[] = {
        {Scoring::EASY, 1.0f, 0, 0},
        {Scoring::NORMAL, 1.2f, 7, 5},
        {Scoring::HARD, 1.5f, 5, 3},
        {-1, 1.0f, 0, 0},  // anything else counts as Easy
        {3, 1.0f, 0, 0},
    };
    for (const auto& c : cases) {
        // Only 0, 1 and 2 are known. The rows for -1 and 3 must be reported as unknown and still
        // get a usable factor of 1.0 below.
        EXPECT_EQ(Scoring::knownDifficulty(c.difficulty), c.difficulty >= 0 && c.difficulty <= 2);
        EXPECT_EQ(Scoring::factor(c.difficulty), c.factor) << c.difficulty;
        ProgressRecord record;
        // A start at -4 proves that fillBanks writes the banks itself: Easy expects 0, which a
        // bank left untouched could otherwise show by chance.
        record.hints = record.reshuffles = -4;
        Scoring::fillBanks(record, c.difficulty);
        // The number is stored as given, so -1 stays -1 in the record although its banks are
        // filled like Easy's.
        EXPECT_EQ(record.difficulty, c.difficulty);
        EXPECT_EQ(record.hints, c.hints) << c.difficulty;
        EXPECT_EQ(record.reshuffles, c.reshuffles) << c.difficulty;
    }
}

TEST(Scoring, APairAndAnUndoCountByDifficulty)
{
    const struct {
        int difficulty;
        int32_t points, undo;
    } cases[] = {
        {Scoring::EASY, 50, -50},
        {Scoring::NORMAL, 60, -60},
        {Scoring::HARD, 75, -75},
    };
    for (const auto& c : cases) {
        Scoring scoring;
        // Starting from 10 rather than 0 shows that the pair is added to the points: on Hard 10
        // becomes 85, and the undo brings it back to 10.
        scoring.levelPoints = 10;
        EXPECT_EQ(scoring.scorePair(c.difficulty), c.points);
        EXPECT_EQ(scoring.levelPoints, 10 + c.points);
        // Taken at one minute, where the bonus is still well above its floor of 0; at the floor an
        // undo could not lower it and the comparison below would fail.
        const int32_t bonusBefore = scoring.levelBonus(60000, c.difficulty);
        scoring.chargeUndo(c.difficulty);
        EXPECT_EQ(scoring.levelPoints, 10 + c.points + c.undo);
        EXPECT_EQ(scoring.undosUsed, 1);
        EXPECT_LT(scoring.levelBonus(60000, c.difficulty), bonusBefore) << "an undo costs bonus";
        // A redo gives back exactly the undo's charge: the points, the
        // count and with it the bonus; the pair is not scored again.
        scoring.refundUndo(c.difficulty);
        EXPECT_EQ(scoring.levelPoints, 10 + c.points) << c.difficulty;
        EXPECT_EQ(scoring.undosUsed, 0) << c.difficulty;
        EXPECT_EQ(scoring.levelBonus(60000, c.difficulty), bonusBefore) << c.difficulty;
    }
}

TEST(Scoring, EasyGrantsEveryHintAndReshuffle)
{
    ProgressRecord record = journeyOn(Scoring::EASY);
    Scoring scoring;
    // With no banks and a score of 0 nothing has been earned, so these fifty uses are granted by
    // the difficulty alone. They are counted in the level, but the record's banks stay at 0.
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(scoring.useHint(record, record.score));
        EXPECT_TRUE(scoring.useReshuffle(record, record.score));
    }
    EXPECT_EQ(scoring.hintsUsed, 50);
    EXPECT_EQ(scoring.reshufflesUsed, 50);
    EXPECT_EQ(record.hints, 0);
    EXPECT_EQ(record.reshuffles, 0);
}

TEST(Scoring, NormalEarnsAHintPer5000AndAReshufflePer10000Points)
{
    ProgressRecord record = journeyOn(Scoring::NORMAL);
    // Empties the 7 hints and 5 reshuffles that Normal starts with, so that what is available
    // comes from points only.
    record.hints = 0;
    record.reshuffles = 0;
    Scoring scoring;

    // The total is the level's points and the journey's score together.
    const int32_t journeyScore = 4000;
    // 4000 + 999 = 4999, one point short of the first hint. The journey's score is passed as an
    // argument and record.score stays 0, so the argument has to be what counts. A refused hint
    // must change neither the count nor the bank.
    scoring.levelPoints = 999;
    EXPECT_EQ(scoring.availableHints(record, journeyScore), 0);
    EXPECT_FALSE(scoring.useHint(record, journeyScore));
    EXPECT_EQ(scoring.hintsUsed, 0);
    EXPECT_EQ(record.hints, 0);

    scoring.levelPoints = 1000;
    EXPECT_EQ(scoring.availableHints(record, journeyScore), 1);
    EXPECT_TRUE(scoring.useHint(record, journeyScore));
    // The bank goes below zero to remember that an earned hint was spent: 5000 / 5000 - 1 = 0 are
    // left, so the next request is refused without any separate record of earned hints.
    EXPECT_EQ(record.hints, -1);
    EXPECT_EQ(scoring.hintsUsed, 1);
    EXPECT_FALSE(scoring.useHint(record, journeyScore));

    // 4000 + 5999 = 9999: still one earned hint, already spent, and no reshuffle yet.
    scoring.levelPoints = 5999;
    EXPECT_FALSE(scoring.useHint(record, journeyScore));
    EXPECT_FALSE(scoring.useReshuffle(record, journeyScore));
    EXPECT_EQ(scoring.availableReshuffles(record, journeyScore), 0);

    // At 10000 in total two hints are earned and one was spent, which leaves one; the first
    // reshuffle arrives at the same point.
    scoring.levelPoints = 6000;
    EXPECT_TRUE(scoring.useHint(record, journeyScore));
    EXPECT_EQ(record.hints, -2);
    EXPECT_TRUE(scoring.useReshuffle(record, journeyScore));
    EXPECT_EQ(record.reshuffles, -1);
    EXPECT_EQ(scoring.reshufflesUsed, 1);
    EXPECT_FALSE(scoring.useReshuffle(record, journeyScore));
}

TEST(Scoring, ANegativeScoreEarnsNoAids)
{
    ProgressRecord record = journeyOn(Scoring::NORMAL, -5);
    record.hints = 0;
    record.reshuffles = 0;
    Scoring scoring;
    EXPECT_EQ(scoring.availableHints(record, record.score), 0);
    EXPECT_EQ(scoring.availableReshuffles(record, record.score), 0);
    EXPECT_FALSE(scoring.useHint(record, record.score));
    EXPECT_FALSE(scoring.useReshuffle(record, record.score));
    // The negative score is shown as it is; only the aids derived from it stop at 0.
    EXPECT_EQ(scoring.displayedScore(record.score), -5);
}

TEST(Scoring, TheLevelBonusPaysForSpeedAndSparingUse)
{
    // The difficulty's factor multiplies the bonus: 6000 for 10 s on Easy becomes 7200 on Normal
    // and 9000 on Hard. One aid of each kind takes 525 off the 6000 and leaves 5475. Heavy use
    // ends at 0, never below, and a time of 0 ms gives the full 10000.
    const struct {
        const char* what;
        int difficulty;
        int32_t reshuffles, hints, undos;
        uint32_t ms;
        int32_t bonus;
    } cases[] = {
        {"no aids, 10 s, Easy", Scoring::EASY, 0, 0, 0, 10000, 6000},
        {"no aids, 10 s, Normal", Scoring::NORMAL, 0, 0, 0, 10000, 7200},
        {"no aids, 10 s, Hard", Scoring::HARD, 0, 0, 0, 10000, 9000},
        {"a minute", Scoring::EASY, 0, 0, 0, 60000, 10000 - 4778},
        {"one of each", Scoring::EASY, 1, 1, 1, 10000, 6000 - 250 - 125 - 150},
        {"41 reshuffles", Scoring::HARD, 41, 0, 0, 1000, 0},
        {"41 reshuffles, no time at all", Scoring::EASY, 41, 0, 0, 0, 0},
        {"no time at all", Scoring::EASY, 0, 0, 0, 0, 10000},
    };
    for (const auto& c : cases) {
        ProgressRecord record = journeyOn(c.difficulty, 1000);
        Scoring scoring;
        scoring.levelPoints = 300;
        scoring.reshufflesUsed = c.reshuffles;
        scoring.hintsUsed = c.hints;
        scoring.undosUsed = c.undos;
        EXPECT_EQ(scoring.levelBonus(c.ms, c.difficulty), c.bonus) << c.what;
        // The score pointer may lead into the same record that receives the bonus. For 10 s on
        // Easy the score becomes 1000 + 300 + 6000 = 7300, and the level's points return to 0 so
        // that they cannot be banked twice.
        scoring.bankLevel(record, c.ms, &record.score);
        EXPECT_EQ(record.bonus, c.bonus) << c.what;
        EXPECT_EQ(record.score, 1000 + 300 + c.bonus) << c.what;
        EXPECT_EQ(scoring.levelPoints, 0) << c.what;
    }

    // A game that keeps no score still earns its bonus.
    ProgressRecord record = journeyOn(Scoring::HARD, 1000);
    Scoring scoring;
    scoring.levelPoints = 300;
    // With a null score pointer the bonus is still recorded and the level's points are still
    // cleared, but record.score keeps its 1000.
    scoring.bankLevel(record, 10000, nullptr);
    EXPECT_EQ(record.bonus, 9000);
    EXPECT_EQ(record.score, 1000);
    EXPECT_EQ(scoring.levelPoints, 0);
}

TEST(Scoring, OnlyNormalGainsBanksWithEachLevel)
{
    const struct {
        int difficulty;
        int32_t gain;
    } cases[] = {{Scoring::EASY, 0}, {Scoring::NORMAL, 1}, {Scoring::HARD, 0}};
    for (const auto& c : cases) {
        ProgressRecord record = journeyOn(c.difficulty);
        // The starting banks differ by difficulty, so the gain is measured against them: three
        // Normal levels take 7 hints to 10 and 5 reshuffles to 8.
        const int32_t hints = record.hints;
        const int32_t reshuffles = record.reshuffles;
        Scoring scoring;
        for (int level = 0; level < 3; ++level) {
            scoring.markLevelStart(record);
            // On Normal the score climbs by 7200 a level and passes several 5000-point marks, yet
            // the stored banks grow by one per level only. Aids earned by points are worked out
            // when asked for, not written here.
            scoring.bankLevel(record, 10000, &record.score);
            scoring.clearUses();
        }
        EXPECT_EQ(record.hints, hints + 3 * c.gain) << c.difficulty;
        EXPECT_EQ(record.reshuffles, reshuffles + 3 * c.gain) << c.difficulty;
    }
}

TEST(Scoring, RanksClimbEvery500PointsOfBonusUpTo19)
{
    // The rows sit on both sides of the steps: 499 is still rank 0 and 500 is rank 1. 13500 / 500
    // would be 27, which is cut to 19.
    const struct {
        int32_t bonus;
        uint32_t rank;
    } cases[] = {
        {0, 0}, {499, 0}, {500, 1}, {9499, 18}, {9500, 19}, {13500, 19},
        {-1, 19},  // a damaged profile's bonus ranks at the top, not off the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(Scoring::rank(c.bonus), c.rank) << c.bonus;
}

TEST(Scoring, FiguresAtTheirLimitsStayThereInsteadOfRunningOver)
{
    // What a damaged saved board or profile could hand over: every step
    // from there must hold at the edge, not wrap or stop the program.
    struct Figures {
        // On Normal the aids are limited and a won level fills the banks, so the cases below reach
        // those additions and subtractions too.
        Scoring scoring;
        ProgressRecord record = journeyOn(Scoring::NORMAL, 1000);
    };
    const struct {
        // Each case moves a figure to its limit with setUp, takes one step with act, and asks held
        // whether the figure stayed put. Signed overflow is undefined in C++, so the rules have to
        // stop before it happens.
        const char* what;
        std::function<void(Figures&)> setUp;
        std::function<void(Figures&)> act;
        std::function<bool(const Figures&)> held;
    } cases[] = {
        {"a pair on the highest points", [](Figures& f) { f.scoring.levelPoints = INT32_MAX; },
         [](Figures& f) { f.scoring.scorePair(Scoring::NORMAL); },
         [](const Figures& f) { return f.scoring.levelPoints == INT32_MAX; }},
        {"an undo on the lowest points", [](Figures& f) { f.scoring.levelPoints = INT32_MIN; },
         [](Figures& f) { f.scoring.chargeUndo(Scoring::NORMAL); },
         [](const Figures& f) { return f.scoring.levelPoints == INT32_MIN; }},
        {"an undo on the most undos", [](Figures& f) { f.scoring.undosUsed = INT32_MAX; },
         [](Figures& f) { f.scoring.chargeUndo(Scoring::NORMAL); },
         [](const Figures& f) { return f.scoring.undosUsed == INT32_MAX; }},
        {"a redo on the highest points", [](Figures& f) { f.scoring.levelPoints = INT32_MAX; },
         [](Figures& f) { f.scoring.refundUndo(Scoring::NORMAL); },
         [](const Figures& f) { return f.scoring.levelPoints == INT32_MAX; }},
        {"a redo with no undo counted", [](Figures&) {}, [](Figures& f) { f.scoring.refundUndo(Scoring::NORMAL); },
         [](const Figures& f) { return f.scoring.undosUsed == 0; }},
        {"a hint on the most hints used", [](Figures& f) { f.scoring.hintsUsed = INT32_MAX; },
         [](Figures& f) { f.scoring.useHint(f.record, f.record.score); },
         [](const Figures& f) { return f.scoring.hintsUsed == INT32_MAX; }},
        {"a reshuffle on the most used", [](Figures& f) { f.scoring.reshufflesUsed = INT32_MAX; },
         [](Figures& f) { f.scoring.useReshuffle(f.record, f.record.score); },
         [](const Figures& f) { return f.scoring.reshufflesUsed == INT32_MAX; }},
        {"a hint from the lowest bank on a high score",
         [](Figures& f) {
             // The highest score earns 2147483647 / 5000 = 429496 hints, far too few to lift this
             // bank above zero, and the bank must not be lowered past INT32_MIN.
             f.record.hints = INT32_MIN;
             f.record.score = INT32_MAX;
         },
         [](Figures& f) { f.scoring.useHint(f.record, f.record.score); },
         [](const Figures& f) { return f.record.hints == INT32_MIN; }},
        {"a level won on the highest points", [](Figures& f) { f.scoring.levelPoints = INT32_MAX; },
         [](Figures& f) { f.scoring.bankLevel(f.record, 10000, &f.record.score); },
         [](const Figures& f) { return f.record.score == INT32_MAX; }},
        {"a Normal level won on the fullest banks",
         [](Figures& f) { f.record.hints = f.record.reshuffles = INT32_MAX; },
         [](Figures& f) { f.scoring.bankLevel(f.record, 10000, &f.record.score); },
         [](const Figures& f) { return f.record.hints == INT32_MAX && f.record.reshuffles == INT32_MAX; }},
        {"the score shown on the highest points and score",
         [](Figures& f) {
             f.scoring.levelPoints = INT32_MAX;
             f.record.score = INT32_MAX;
         },
         [](Figures&) {},
         [](const Figures& f) {
             // The shown score is held at INT32_MAX, but the aids are counted from the full 64-bit
             // sum: 4294967294 / 5000 = 858993, and with the 7 banked hints 859000.
             return f.scoring.displayedScore(f.record.score) == INT32_MAX &&
                    f.scoring.availableHints(f.record, f.record.score) == 7 + (int64_t(INT32_MAX) * 2) / 5000;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so an extreme figure from one cannot leak into the next.
        Figures figures;
        c.setUp(figures);
        c.act(figures);
        EXPECT_TRUE(c.held(figures));
    }
}

}  // namespace
