#pragma once
// A stopwatch on SDL's millisecond counter, embedded in everything that is
// timed: the level clock, hover flashing, tooltips, flying text. The time
// it measures stops at the largest reading (some 49 days) rather than
// wrapping round to a few seconds.

#include <cstdint>

class Timer {
public:
    Timer() = default;
    virtual ~Timer() = default;

    // Each call reads the counter once and returns that reading.
    uint32_t start();
    // Starts as if it had been running `elapsed` milliseconds already
    // (startTime() is then that far back).
    uint32_t startFrom(uint32_t elapsed);
    uint32_t update();
    uint32_t resume();
    // Returns the time since start(); a stop after a resume therefore
    // counts the stopped stretch again, which the level clock relies on.
    uint32_t stop();

    bool running() const { return running_ != 0; }
    // Zeroes the readings; whether it runs stays as it was.
    void clearReadings() { start_ = origin_ = carried_ = last_ = elapsed_ = stopTime_ = 0; }
    void pause() { running_ = 0; }
    uint32_t elapsed() const { return elapsed_; }
    uint32_t startTime() const { return start_; }
    uint32_t lastTime() const { return last_; }
    uint32_t stopTime() const { return stopTime_; }
    uint32_t lastDelta() const { return lastDelta_; }

protected:
    // The clock the timer reads; tests substitute their own.
    virtual uint32_t _now() const;

private:
    uint32_t running_ = 0;
    uint32_t start_ = 0;
    // The reading at the start, and the time startFrom() carried in: kept
    // apart, since their difference wraps for a long carried time.
    uint32_t origin_ = 0;
    uint32_t carried_ = 0;
    uint32_t last_ = 0;
    uint32_t elapsed_ = 0;
    uint32_t stopTime_ = 0;
    uint32_t lastDelta_ = 0;
};
