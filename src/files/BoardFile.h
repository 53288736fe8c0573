#pragma once
// SavedBoard.dat: the journey level the player left unfinished, so that
// Continue Journey can take up that very board again; SingleBoard.dat, the
// same for the Single game left unfinished. Little-endian:
//
//   "TSKB", version (2), length of the body, the body, CRC-32 of all before
//   body: the journey's progress record as the profile saved with the
//         board holds it (nine 32-bit fields; the banks those of the
//         level's start), the tile set in use, the level clock in ms, the
//         level's points, undos, hints and reshuffles used, the hint and
//         reshuffle banks at the level's start and now; the number of
//         bricks, then per brick layer, row, column
//         (a byte each), 1 when taken (a byte), picture and match number;
//         the number of undo entries, then per entry the two bricks'
//         indices, oldest first; from version 2 on, the redo entries
//         likewise (the next to be redone last), then the layout (0 to
//         64; -1 for a journey board, whose layout is its level's) and
//         the backdrop (0 to 12; -1 for the layout's own).
//
// Version 1 files (no redo list, layout or backdrop) still read, with an
// empty redo list and both at -1.
//
// Written through a temporary file and renamed, so a crash while saving
// leaves the previous copy.

#include "rules/BrickGrid.h"
#include "rules/LevelInHand.h"
#include "rules/ProgressRecord.h"

#include <cstdint>
#include <string>

struct SavedBoard {
    // The record of the game the board belongs to: the journey's, or the
    // Single game's.
    ProgressRecord journey;
    int32_t tileSet = 0;
    LevelInHand level;
    BrickGrid::SavedPlay play;
    // A Single game's layout (0 to 64) and backdrop (0 to 12); -1 when the
    // board is a journey level's, or the layout's own backdrop.
    int32_t layout = -1;
    int32_t backdrop = -1;
};

class BoardFile {
public:
    static constexpr uint32_t kVersion = 2;
    // The oldest version still read.
    static constexpr uint32_t kFirstVersion = 1;
    // No layout has more bricks than the grid has room for.
    static constexpr uint32_t kMostBricks =
        uint32_t(BrickGrid::kLayers) * (BrickGrid::kRows / 2) * (BrickGrid::kCols / 2);

    enum class ReadResult { Loaded, Missing, Damaged };

    // Damaged: `problem` says what is wrong ("is cut short", "fails its
    // checksum", ...), to follow the file's name in a message.
    static ReadResult read(const std::string& path, SavedBoard& board, std::string& problem);
    // On failure `whyNot`, when given, says why in plain words for the
    // player; the previous file stays.
    static bool write(const std::string& path, const SavedBoard& board, std::string* whyNot = nullptr);
    // The bytes write() puts in the file, and their reading; for the two
    // above, the tests and the fuzzer.
    static std::string encode(const SavedBoard& board);
    static bool decode(const std::string& bytes, SavedBoard& board, std::string& problem);
    // True when there is no such file afterwards.
    static bool remove(const std::string& path);
};
