/*
 * Counts elapsed milliseconds from SDL's tick counter: update() adds the time since the previous
 * call while running, whereas stop() takes the whole span from start_.
 */
#include "Util/Timer.h"

#include <SDL.h>

uint32_t Timer::_now() const
{
    return SDL_GetTicks();
}

uint32_t Timer::start()
{
    const uint32_t t = _now();
    elapsed_ = 0;
    stopTime_ = 0;
    start_ = last_ = t;
    running_ = 1;
    return t;
}

uint32_t Timer::startFrom(uint32_t elapsed)
{
    const uint32_t t = start();
    elapsed_ = elapsed;
    start_ = t - elapsed;  // unsigned: a stop() then gives `elapsed` and more
    return t;
}

uint32_t Timer::update()
{
    const uint32_t t = _now();
    if (running_) {
        lastDelta_ = t - last_;  // unsigned: survives the counter wrapping
        elapsed_ += lastDelta_;
    }
    // Moved on even when not running, so time spent stopped is not added by a later update().
    last_ = t;
    return t;
}

uint32_t Timer::stop()
{
    const uint32_t t = _now();
    stopTime_ = t;
    elapsed_ = t - start_;
    running_ = 0;
    return elapsed_;
}

uint32_t Timer::resume()
{
    const uint32_t t = _now();
    running_ = 1;
    last_ = t;
    return t;
}
