/*
 * Keeps a running total by adding the gap between counter readings at each update, while stopping
 * recomputes the total from the start.
 */
#include "platform/Timer.h"

#include <SDL.h>

#include <cstdint>
#include <limits>

namespace {

uint32_t addHeld(uint32_t a, uint32_t b)
{
    // Summed in 64 bits to hold at the top: 4294967290 + 10 gives 4294967295, not 4.
    const uint64_t sum = uint64_t(a) + b;
    return sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(sum);
}

}  // namespace

uint32_t Timer::_now() const
{
    return SDL_GetTicks();
}

uint32_t Timer::start()
{
    const uint32_t t = _now();
    elapsed_ = 0;
    stopTime_ = 0;
    carried_ = 0;
    start_ = origin_ = last_ = t;
    running_ = 1;
    return t;
}

uint32_t Timer::startFrom(uint32_t elapsed)
{
    const uint32_t t = start();
    elapsed_ = carried_ = elapsed;
    start_ = t - elapsed;  // unsigned: wraps for a time longer than the counter has run
    return t;
}

uint32_t Timer::update()
{
    const uint32_t t = _now();
    if (running_) {
        lastDelta_ = t - last_;  // unsigned: survives the counter wrapping
        elapsed_ = addHeld(elapsed_, lastDelta_);
    }
    last_ = t;
    return t;
}

uint32_t Timer::stop()
{
    const uint32_t t = _now();
    stopTime_ = t;
    // After startFrom(5000) and 2000 ms more this gives 5000 + 2000 = 7000.
    elapsed_ = addHeld(carried_, t - origin_);
    running_ = 0;
    return elapsed_;
}

uint32_t Timer::resume()
{
    const uint32_t t = _now();
    running_ = 1;
    // Keeps the stopped stretch out of the next update's delta.
    last_ = t;
    return t;
}
