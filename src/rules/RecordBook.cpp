/*
 * Keeps the table of records up to date as boards are dealt, cleared and left, and sums it up on
 * request. started() counts a deal, then either cleared() lengthens the run of clears or
 * abandoned() ends it. Each access by layout and difficulty checks the pair before indexing, and
 * counters stop at their maximum instead of wrapping to 0.
 */
#include "rules/RecordBook.h"

#include <algorithm>
#include <limits>

namespace {

// Shared by all out-of-range reads; it has static lifetime, so record() can return a reference to
// it.
const LayoutRecord kNone{};

uint32_t oneMore(uint32_t n)
{
    return n == std::numeric_limits<uint32_t>::max() ? n : n + 1;
}

}  // namespace

const LayoutRecord& RecordBook::record(int layout, int difficulty) const
{
    if (!valid(layout, difficulty))
        return kNone;
    return records_[size_t(layout)][size_t(difficulty)];
}

bool RecordBook::set(int layout, int difficulty, const LayoutRecord& record)
{
    if (!valid(layout, difficulty))
        return false;
    // Only the place is checked; the record's figures are stored just as they are handed in.
    records_[size_t(layout)][size_t(difficulty)] = record;
    return true;
}

void RecordBook::started(int layout, int difficulty, int64_t now)
{
    if (!valid(layout, difficulty))
        return;
    LayoutRecord& r = records_[size_t(layout)][size_t(difficulty)];
    r.played = oneMore(r.played);
    r.lastPlayed = now;
}

RecordBook::Beaten RecordBook::cleared(int layout, int difficulty, uint32_t timeMs, int32_t score, int64_t now)
{
    Beaten beaten;
    if (!valid(layout, difficulty))
        return beaten;
    LayoutRecord& r = records_[size_t(layout)][size_t(difficulty)];
    // A time of 0 would read as "none yet" and never be beaten.
    timeMs = std::clamp<uint32_t>(timeMs, 1, kLongestTimeMs);
    score = std::clamp<int32_t>(score, -kMostScore, kMostScore);
    // Read before the counter goes up below. A first clear stores its time and score without
    // comparing them, since the zeros in an empty record are no real results: a first score of -50
    // must still replace 0.
    const bool first = r.cleared == 0;
    if (!first) {
        // Strict comparisons: equalling a record does not beat it.
        beaten.time = timeMs < r.bestTimeMs;
        beaten.score = score > r.bestScore;
    }
    if (first || beaten.time)
        r.bestTimeMs = timeMs;
    if (first || beaten.score)
        r.bestScore = score;
    r.cleared = oneMore(r.cleared);
    // A clear is always of a board that was played, even one dealt before
    // the records began.
    r.played = std::max(r.played, r.cleared);
    r.streak = oneMore(r.streak);
    if (r.streak > r.bestStreak) {
        // Tested before bestStreak is overwritten. A run of 1 over a best of 0 is not reported,
        // but the next clear in a row, 2 over 1, is.
        beaten.streak = r.bestStreak > 0;
        r.bestStreak = r.streak;
    }
    r.lastPlayed = now;
    return beaten;
}

void RecordBook::abandoned(int layout, int difficulty)
{
    if (!valid(layout, difficulty))
        return;
    // bestStreak stays, as it records the longest run and not the current one.
    records_[size_t(layout)][size_t(difficulty)].streak = 0;
}

RecordBook::Totals RecordBook::totals() const
{
    Totals t;
    for (int layout = 0; layout < kLayouts; ++layout) {
        bool any = false;
        for (const LayoutRecord& r : records_[size_t(layout)]) {
            // Added in 64 bits and then capped, so the sum cannot wrap before it is compared with
            // the limit.
            t.played = std::min<uint64_t>(uint64_t(t.played) + r.played, std::numeric_limits<uint32_t>::max());
            t.cleared = std::min<uint64_t>(uint64_t(t.cleared) + r.cleared, std::numeric_limits<uint32_t>::max());
            t.bestStreak = std::max(t.bestStreak, r.bestStreak);
            any = any || r.cleared > 0;
        }
        // Outside the inner loop, so a layout cleared on all three difficulties counts once.
        if (any)
            ++t.layoutsCleared;
    }
    return t;
}

uint32_t RecordBook::bestTimeAnyDifficulty(int layout) const
{
    uint32_t best = 0;
    for (int d = 0; d < kDifficulties; ++d) {
        const LayoutRecord& r = record(layout, d);
        // A `best` of 0 means no time found yet, so the first cleared difficulty is taken whatever
        // its time.
        if (r.cleared > 0 && (best == 0 || r.bestTimeMs < best))
            best = r.bestTimeMs;
    }
    return best;
}

bool RecordBook::everCleared(int layout) const
{
    for (int d = 0; d < kDifficulties; ++d)
        if (record(layout, d).cleared > 0)
            return true;
    return false;
}
