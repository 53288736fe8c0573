#pragma once
// What a saved board keeps of the level in hand besides its tiles.

#include "rules/LevelFigures.h"

#include <cstdint>

struct LevelInHand {
    uint32_t clockMs = 0;
    LevelFigures figures;
    // The banks now; the profile keeps those of the level's start.
    int32_t hints = 0;
    int32_t reshuffles = 0;
};
