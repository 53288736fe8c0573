#pragma once
// A brick's place in the grid, and a pair of tiles with their places: the
// selection, the hint and every entry of the undo stack.

#include <cstdint>

class Tile;

struct BrickPos {
    uint8_t layer = 0;
    uint8_t row = 0;
    uint8_t col = 0;

    bool operator==(const BrickPos& o) const { return layer == o.layer && row == o.row && col == o.col; }
    bool operator!=(const BrickPos& o) const { return !(*this == o); }
};

struct BrickPair {
    Tile* first = nullptr;
    Tile* second = nullptr;
    BrickPos firstPos;
    BrickPos secondPos;

    void clear() { *this = BrickPair(); }
};
