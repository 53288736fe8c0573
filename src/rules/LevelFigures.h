#pragma once
// The figures of the level in hand: its points so far, what it has used,
// and the banks it started with. Scoring plays on them; a saved board
// keeps them (LevelInHand).

#include <cstdint>

struct LevelFigures {
    int32_t levelPoints = 0;
    int32_t undosUsed = 0;
    int32_t hintsUsed = 0;
    int32_t reshufflesUsed = 0;
    int32_t hintsAtLevelStart = 0;
    int32_t reshufflesAtLevelStart = 0;
};
