#pragma once
// scores.dat: ten entries, best first, each a name line and a score line.

#include <array>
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
};
