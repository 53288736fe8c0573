#pragma once
// Where the frame loop reads the time and waits; the system's in play, a
// scripted one in tests.

#include <cstdint>

class LoopClock {
public:
    virtual ~LoopClock() = default;
    // Milliseconds, as SDL_GetTicks counts them (wrapping at 2^32).
    virtual uint32_t now() = 0;
    // Blocks for at most `ms` milliseconds, less when input arrives.
    virtual void waitForInput(uint32_t ms) = 0;
};
