#pragma once
// One brick's tile: its face, its state in play and what the board knows
// about whether it is free.

#include <cstdint>

class Tile {
public:
    enum State : int32_t { kNone = -1, kInPlay = 0, kSelected = 1, kRemoved = 2 };

    Tile() = default;
    virtual ~Tile() = default;

    void deal(int32_t picture, int32_t match);
    void setFace(int32_t picture, int32_t match);
    // In play <-> selected, selected -> removed, removed -> in play; false,
    // and nothing changed, from any other state.
    bool toggleSelect();
    bool remove();
    bool putBack();

    bool live() const { return state == kInPlay || state == kSelected; }
    bool free() const { return live() && !blocked && covered == 0; }

    uint8_t blocked = 0;
    uint8_t hint = 0;
    // Changed since it was last drawn.
    uint8_t dirty = 0;
    int32_t covered = 0;
    int32_t state = kNone;
    int32_t picture = -1;
    int32_t match = -1;
};
