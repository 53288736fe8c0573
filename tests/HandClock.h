#pragma once
// A timer that reads a clock the test moves by hand; several timers may
// share one clock.

#include "platform/Timer.h"

#include <cstdint>

class HandTimer : public Timer {
public:
    explicit HandTimer(uint32_t* clock) : clock_(clock) {}

protected:
    uint32_t _now() const override { return *clock_; }

private:
    uint32_t* clock_;
};
