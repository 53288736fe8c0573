#pragma once
// The frame loop: SDL events become controller messages, and a one-shot
// 41 ms timer drives one tick and one render per frame.

#include <SDL.h>

#include <cstdint>

// Who the loop talks to; the game's controller in play, a recorder in tests.
class LoopTarget {
public:
    virtual ~LoopTarget() = default;
    virtual bool dispatch(int code, void* p1, uint32_t p2) = 0;
    virtual bool userEvent(const SDL_Event& event) = 0;
    virtual void markWholeScreen() = 0;
};

class FrameLoop {
public:
    static constexpr uint32_t kTickPeriod = 41;
    static constexpr uint32_t kSleepStep = 10;

    explicit FrameLoop(LoopTarget& target) : target_(target) {}

    // Runs until the player quits; returns the number of frames.
    uint32_t run();

    // The pieces of run(), for driving the loop a pass at a time.
    void begin();    // the first screen, tick and render; arms the timer
    void iterate();  // one pass: an event batch, then a frame or a nap
    uint32_t end();  // removes the timer, prints the timing totals

    bool quit() const { return quit_; }
    uint32_t frameCount() const { return frameCount_; }
    uint32_t timersArmed() const { return timersArmed_; }

    // The timer's callback; public for the tests.
    static Uint32 tickCallback(Uint32 interval, void* param);

private:
    void armTimer();
    void handleEvent(const SDL_Event& event);
    void runFrame();

    LoopTarget& target_;
    SDL_TimerID timer_ = nullptr;
    bool quit_ = false;
    bool tickPending_ = false;
    uint32_t lastFrameEnd_ = 0;
    uint32_t frameCount_ = 1;
    uint32_t tickTotal_ = 0;
    uint32_t renderTotal_ = 0;
    uint32_t timersArmed_ = 0;
};
