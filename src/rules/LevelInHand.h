#pragma once
// What a saved board keeps of the level in hand besides its tiles.

#include <cstdint>

struct LevelInHand {
    uint32_t clockMs = 0;
    int32_t levelPoints = 0;
    int32_t undosUsed = 0;
    int32_t hintsUsed = 0;
    int32_t reshufflesUsed = 0;
    int32_t hintsAtLevelStart = 0;
    int32_t reshufflesAtLevelStart = 0;
    // The banks now; the profile keeps those of the level's start.
    int32_t hints = 0;
    int32_t reshuffles = 0;
};
