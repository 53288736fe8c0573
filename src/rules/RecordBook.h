#pragma once
// The player's records, per layout and difficulty, for Journey levels and
// Single games alike: how often each was played and cleared, the best time
// and score, when it was last played, and the run of clears. A layout is
// named by its Journey level (0 to 64), whether it was reached on the
// Journey or chosen for a Single game.
//
// Every lookup takes any number: a layout or difficulty out of range reads
// as an empty record and changes nothing, so a value from a file never
// indexes the table unchecked.

#include <array>
#include <cstdint>

struct LayoutRecord {
    uint32_t played = 0;      // boards dealt and played (a restart counts anew)
    uint32_t cleared = 0;     // boards cleared to the last pair
    uint32_t bestTimeMs = 0;  // level clock of the fastest clear; 0 = none yet
    int32_t bestScore = 0;    // points of the best clear; only with cleared > 0
    int64_t lastPlayed = 0;   // seconds since 1970 (UTC) of the last deal; 0 = never
    uint32_t streak = 0;      // clears in a row, up to now
    uint32_t bestStreak = 0;  // the longest such run

    bool operator==(const LayoutRecord& o) const
    {
        return played == o.played && cleared == o.cleared && bestTimeMs == o.bestTimeMs &&
               bestScore == o.bestScore && lastPlayed == o.lastPlayed && streak == o.streak &&
               bestStreak == o.bestStreak;
    }
    bool operator!=(const LayoutRecord& o) const { return !(*this == o); }
};

class RecordBook {
public:
    static constexpr int kLayouts = 65;
    static constexpr int kDifficulties = 3;
    // A clear's time is held to 1 ms .. 100 hours, its points to plus or
    // minus this score: what a record holds is always one a file can say.
    static constexpr uint32_t kLongestTimeMs = 100u * 60 * 60 * 1000;
    static constexpr int32_t kMostScore = 100000000;

    // What a clear beat; all false on the first clear of a layout, which
    // beats no record.
    struct Beaten {
        bool time = false;
        bool score = false;
        bool streak = false;
        bool any() const { return time || score || streak; }
    };

    struct Totals {
        uint32_t played = 0;
        uint32_t cleared = 0;
        uint32_t layoutsCleared = 0;  // layouts with at least one clear, any difficulty
        uint32_t bestStreak = 0;
    };

    static bool valid(int layout, int difficulty)
    {
        return layout >= 0 && layout < kLayouts && difficulty >= 0 && difficulty < kDifficulties;
    }

    // An empty record for a layout or difficulty out of range.
    const LayoutRecord& record(int layout, int difficulty) const;
    // Replaces one record (reading a file); false, and nothing changed, when
    // out of range.
    bool set(int layout, int difficulty, const LayoutRecord& record);

    // A board of the layout is dealt: played once more, last played now.
    void started(int layout, int difficulty, int64_t now);
    // The board was cleared in `timeMs` of level clock with `score` points
    // (held to the limits above).
    Beaten cleared(int layout, int difficulty, uint32_t timeMs, int32_t score, int64_t now);
    // The board was left uncleared (restarted, abandoned for another game,
    // or given up): the run of clears ends.
    void abandoned(int layout, int difficulty);

    // Over every layout and difficulty.
    Totals totals() const;
    // Best clear over the three difficulties: the fastest time (0 = none).
    uint32_t bestTimeAnyDifficulty(int layout) const;
    bool everCleared(int layout) const;

    bool operator==(const RecordBook& o) const { return records_ == o.records_; }

private:
    std::array<std::array<LayoutRecord, kDifficulties>, kLayouts> records_{};
};
