#pragma once
// The player's progress through the Journey. Its nine fields, in this
// order, are also the body of the profile file, so keep it a plain record.

#include <cstdint>

struct ProgressRecord {
    int32_t score = 0;       // points of all completed levels
    int32_t bonus = 0;       // bonus of the last completed level
    int32_t stage = 0;       // 0 to 12
    int32_t level = 0;       // 0 to 4 within the stage
    int32_t stagesWon = 0;
    int32_t reserved = 0;    // 1 in a new profile; carried along, never read
    int32_t difficulty = 0;  // 0 Easy, 1 Normal, 2 Hard
    int32_t hints = 0;       // hint bank; may go below zero
    int32_t reshuffles = 0;  // reshuffle bank; may go below zero
};

static_assert(sizeof(ProgressRecord) == 36, "the profile body is nine 32-bit fields");

enum GameMode : int32_t {
    MODE_SINGLE = 1,
    MODE_JOURNEY = 2,
    MODE_NEW_JOURNEY = 3,
};
