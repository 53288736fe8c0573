#pragma once
// The frame loop's clock in play: SDL's millisecond count, and waits that
// end early when the window system has input for us.

#include "platform/LoopClock.h"

class SystemClock : public LoopClock {
public:
    uint32_t now() override;
    void waitForInput(uint32_t ms) override;
};
