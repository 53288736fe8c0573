#pragma once
// scores.dat: ten entries, best first, each a name line and a score line.

#include <array>
#include <cstdint>
#include <string>

class HighScores {
public:
    static constexpr int kEntries = 10;
    using Table = std::array<std::string, 2 * kEntries>;  // name, score, name, score, ...

    // Fills the table line by line; on a missing line the message is printed,
    // the lines read so far stay and the result is false.
    static bool load(const std::string& path, Table& table);
    // The previous table survives a save that fails; `whyNot`, when given,
    // then says why in plain words for the player.
    static bool save(const std::string& path, const Table& table, std::string* whyNot = nullptr);

    // Puts `name` and `score` in the table at its place, below every entry
    // of the same score or more, the last entry falling off; false, and the
    // table unchanged, when the score makes no place. A score line that is
    // no number counts as 0, one too large for any as the largest.
    static bool insert(Table& table, const std::string& name, int64_t score);
    static int64_t scoreOf(const std::string& line);
};
