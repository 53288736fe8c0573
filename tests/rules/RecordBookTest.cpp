// The records per layout and difficulty: what a deal, a clear and a board
// given up do to them, what a clear beats, and that nothing out of range
// or past the largest count changes them.
#include "rules/RecordBook.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Base for the times passed in; small offsets added to it show which call a stored time came from.
constexpr int64_t kDay = 1766000000;

TEST(RecordBook, TheFirstClearBeatsNothingAndSetsTheBests)
{
    RecordBook book;
    book.started(7, 1, kDay);
    const RecordBook::Beaten beaten = book.cleared(7, 1, 90000, 1200, kDay + 90);
    // The run goes from 0 to 1 here and both bests are filled in, yet none of that counts as
    // beaten, because there was no earlier clear to compare with.
    EXPECT_FALSE(beaten.any());
    const LayoutRecord& r = book.record(7, 1);
    EXPECT_EQ(r.played, 1u);
    EXPECT_EQ(r.cleared, 1u);
    EXPECT_EQ(r.bestTimeMs, 90000u);
    EXPECT_EQ(r.bestScore, 1200);
    // The time of the clear replaces the time given at the start.
    EXPECT_EQ(r.lastPlayed, kDay + 90);
    EXPECT_EQ(r.streak, 1u);
    EXPECT_EQ(r.bestStreak, 1u);
    EXPECT_EQ(book.record(7, 0), LayoutRecord{}) << "another difficulty is another record";
    EXPECT_EQ(book.record(8, 1), LayoutRecord{});
    EXPECT_TRUE(book.everCleared(7));
    EXPECT_FALSE(book.everCleared(8));
}

TEST(RecordBook, ASecondClearBeatsWhatItDoesBetter)
{
    // After a first clear in 90 s for 1200 points.
    const struct {
        const char* what;
        uint32_t timeMs;
        int32_t score;
        // The trailing underscore only keeps this flag apart from the score field above; it says
        // whether the score counts as beaten.
        bool time, score_;
        uint32_t bestTimeMs;
        int32_t bestScore;
    } cases[] = {
        {"faster and higher", 60000, 1500, true, true, 60000, 1500},
        {"faster only", 60000, 1000, true, false, 60000, 1200},
        {"higher only", 120000, 1300, false, true, 90000, 1300},
        {"equal is not beaten", 90000, 1200, false, false, 90000, 1200},
        {"slower and lower", 100000, -50, false, false, 90000, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh book for each case keeps the first clear, 90000 ms and 1200 points, as the only
        // thing to beat. Time and score are judged separately, so one clear can improve either
        // without touching the other.
        RecordBook book;
        book.started(3, 2, kDay);
        book.cleared(3, 2, 90000, 1200, kDay);
        book.started(3, 2, kDay + 1);
        const RecordBook::Beaten beaten = book.cleared(3, 2, c.timeMs, c.score, kDay + 2);
        EXPECT_EQ(beaten.time, c.time);
        EXPECT_EQ(beaten.score, c.score_);
        EXPECT_TRUE(beaten.streak) << "two in a row beats a run of one";
        EXPECT_EQ(book.record(3, 2).bestTimeMs, c.bestTimeMs);
        EXPECT_EQ(book.record(3, 2).bestScore, c.bestScore);
        EXPECT_EQ(book.record(3, 2).cleared, 2u);
        EXPECT_EQ(book.record(3, 2).played, 2u);
    }
}

TEST(RecordBook, ARunEndsWhenABoardIsGivenUpAndOnlyALongerOneBeatsTheBest)
{
    RecordBook book;
    for (int i = 0; i < 3; ++i) {
        book.started(0, 0, kDay);
        book.cleared(0, 0, 1000, 10, kDay);
    }
    EXPECT_EQ(book.record(0, 0).streak, 3u);
    // The start already counts the board as played, so played reaches 4 while cleared stays at 3.
    // Giving up resets the current run but keeps the best one.
    book.started(0, 0, kDay);
    book.abandoned(0, 0);
    EXPECT_EQ(book.record(0, 0).streak, 0u);
    EXPECT_EQ(book.record(0, 0).bestStreak, 3u);
    EXPECT_EQ(book.record(0, 0).played, 4u);
    EXPECT_EQ(book.record(0, 0).cleared, 3u);

    // The best run stands at 3. Runs of 1 and 2 are shorter and 3 only equals it, so the fourth
    // clear is the first to report a beaten streak.
    for (uint32_t run = 1; run <= 4; ++run) {
        book.started(0, 0, kDay);
        const RecordBook::Beaten beaten = book.cleared(0, 0, 5000, 1, kDay);
        EXPECT_EQ(beaten.streak, run == 4) << "a run of " << run;
    }
    EXPECT_EQ(book.record(0, 0).bestStreak, 4u);
}

TEST(RecordBook, AClearTimeIsNeverNoneAndHeldToItsLimits)
{
    RecordBook book;
    // There is no started() before this clear, so cleared() itself has to bring played up to 1.
    // The time 0 is raised to 1 because 0 stands for no clear.
    book.cleared(1, 0, 0, RecordBook::kMostScore + 5, kDay);
    EXPECT_EQ(book.record(1, 0).bestTimeMs, 1u) << "0 would read as no clear";
    EXPECT_EQ(book.record(1, 0).bestScore, RecordBook::kMostScore);
    EXPECT_EQ(book.record(1, 0).played, 1u) << "a clear was played, even one dealt before the records";
    EXPECT_EQ(book.bestTimeAnyDifficulty(1), 1u);
    // The other ends: the time is cut to its longest value, and the lowest score is held to the
    // negative of the same limit that holds the highest.
    book.cleared(2, 0, std::numeric_limits<uint32_t>::max(), std::numeric_limits<int32_t>::min(), kDay);
    EXPECT_EQ(book.record(2, 0).bestTimeMs, RecordBook::kLongestTimeMs);
    EXPECT_EQ(book.record(2, 0).bestScore, -RecordBook::kMostScore);
}

TEST(RecordBook, OutOfRangeChangesNothingAndReadsEmpty)
{
    RecordBook book;
    // One real record makes the final comparison meaningful: a stray write or a wiped book would
    // both differ from the copy.
    book.started(5, 1, kDay);
    const RecordBook before = book;
    const struct {
        // Valid layouts run from 0 to 64 and difficulties from 0 to 2, so each pair has exactly
        // one number outside its range.
        int layout, difficulty;
    } outside[] = {{-1, 0}, {65, 0}, {0, -1}, {0, 3}, {std::numeric_limits<int>::min(), 1}, {1, 1000}};
    for (const auto& o : outside) {
        SCOPED_TRACE(testing::Message() << o.layout << "/" << o.difficulty);
        book.started(o.layout, o.difficulty, kDay);
        EXPECT_FALSE(book.cleared(o.layout, o.difficulty, 1000, 100, kDay).any());
        book.abandoned(o.layout, o.difficulty);
        // The record must differ from an empty one, or a wrongly accepted set() could leave no
        // trace in the book.
        LayoutRecord r;
        r.played = 1;
        EXPECT_FALSE(book.set(o.layout, o.difficulty, r));
        EXPECT_EQ(book.record(o.layout, o.difficulty), LayoutRecord{});
        // These two take only a layout, and some pairs name a valid one. They still read as empty
        // because nothing in this book has been cleared.
        EXPECT_EQ(book.bestTimeAnyDifficulty(o.layout), 0u);
        EXPECT_FALSE(book.everCleared(o.layout));
    }
    EXPECT_TRUE(book == before);
}

TEST(RecordBook, CountsStopAtTheLargestInsteadOfWrapping)
{
    constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
    RecordBook book;
    LayoutRecord full;
    full.played = full.cleared = full.streak = full.bestStreak = kMax;
    full.bestTimeMs = 1000;
    // Two full records are needed so that the totals overflow as well, not just the counts within
    // one record.
    ASSERT_TRUE(book.set(64, 2, full));
    ASSERT_TRUE(book.set(63, 2, full));
    book.started(64, 2, kDay);
    const RecordBook::Beaten beaten = book.cleared(64, 2, 2000, 0, kDay);
    // The run cannot grow past kMax, so it only equals the best run and does not beat it.
    EXPECT_FALSE(beaten.streak);
    const LayoutRecord& r = book.record(64, 2);
    EXPECT_EQ(r.played, kMax);
    EXPECT_EQ(r.cleared, kMax);
    EXPECT_EQ(r.streak, kMax);
    EXPECT_EQ(r.bestStreak, kMax);
    const RecordBook::Totals totals = book.totals();
    // A plain 32-bit sum of two kMax counts would wrap to kMax - 1.
    EXPECT_EQ(totals.played, kMax) << "the totals too";
    EXPECT_EQ(totals.cleared, kMax);
    EXPECT_EQ(totals.layoutsCleared, 2u);
    EXPECT_EQ(totals.bestStreak, kMax);
}

TEST(RecordBook, TotalsAndTheBestTimeGoOverEveryDifficulty)
{
    RecordBook book;
    book.started(10, 0, kDay);
    book.cleared(10, 0, 80000, 100, kDay);
    // Cleared without a start, so this call alone adds one to played.
    book.cleared(10, 2, 50000, 100, kDay);
    book.started(10, 1, kDay);
    book.started(11, 1, kDay);
    EXPECT_EQ(book.bestTimeAnyDifficulty(10), 50000u);
    EXPECT_EQ(book.bestTimeAnyDifficulty(11), 0u) << "played, never cleared";
    const RecordBook::Totals totals = book.totals();
    // One each for 10/0, 10/2, 10/1 and 11/1.
    EXPECT_EQ(totals.played, 4u);
    EXPECT_EQ(totals.cleared, 2u);
    // Both clears are on layout 10, and a layout counts once however many of its difficulties were
    // cleared.
    EXPECT_EQ(totals.layoutsCleared, 1u);
    // Runs are kept per difficulty, so the two clears make two runs of 1, and the total takes the
    // longest instead of adding them.
    EXPECT_EQ(totals.bestStreak, 1u);
}

}  // namespace
