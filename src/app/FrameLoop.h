#pragma once
// The frame loop: SDL events become the controller's calls, the requests it
// posted are taken after each batch of events, and a tick schedule kept
// against the millisecond clock drives one tick and one render per frame,
// every 41 ms. When the controller says the ticks to come would change
// nothing for a while, the loop sleeps through them: until the next thing
// that is due, or until input, whichever is first.

#include "platform/Graphics.h"
#include "platform/SystemClock.h"
#include "platform/LoopClock.h"
#include "ui/Widget.h"

#include <cstdint>

// What the requests taken asked of the loop itself.
struct LoopAsks {
    bool frameNow = false;  // run a frame at once, the schedule standing
    bool quit = false;
};

// Who the loop talks to; the game's controller in play, a recorder in tests.
class LoopTarget {
public:
    virtual ~LoopTarget() = default;
    virtual bool showScreen(int screen) = 0;
    virtual bool tick() = 0;
    virtual bool render() = 0;
    virtual bool keyDown(const SDL_Event& event) = 0;
    virtual bool mouseMove(const SDL_Event& event) = 0;
    virtual bool mouseDown(const SDL_Event& event) = 0;
    virtual void markWholeScreen() = 0;
    // The window lost the keyboard or was minimised (away), or has the
    // keyboard again.
    virtual void windowAway(bool away) { (void)away; }
    // The pointer left the window: nothing stays hovered.
    virtual void pointerLeft() {}
    // How long, in ms from the start of the frame just run, the ticks to
    // come would change nothing (see Widget::quietMs()): the loop runs no
    // frame in that time unless input comes. kNothingDue: until input.
    virtual uint32_t quietMs() const { return 0; }
    // Whether the frame just run drew a part of the window that the
    // display shows only at an event poll (Platform::kPartialPresentLagMs).
    virtual bool presentPending() const { return false; }
    // Carries out the requests posted since the last call, and those they
    // post in turn.
    virtual LoopAsks takeRequests() = 0;
    virtual bool requestsWaiting() const = 0;
};

class FrameLoop {
public:
    static constexpr uint32_t kTickPeriod = 41;
    // The longest single wait while the game is quiet. Input and the exit
    // signals end it at once; it only bounds how long something queued by
    // another thread of SDL's could wait unseen.
    static constexpr uint32_t kRestWait = 5000;

    // Runs on the system clock.
    explicit FrameLoop(LoopTarget& target);
    FrameLoop(LoopTarget& target, LoopClock& clock) : target_(target), clock_(clock) {}

    // Runs until the player quits; returns the number of frames.
    uint32_t run();

    // The pieces of run(), for driving the loop a pass at a time.
    void begin();    // the first screen, tick and render; starts the schedule
    void iterate();  // one pass: an event batch, then a frame or a wait
    uint32_t end();  // stops the schedule, prints the timing totals

    bool quit() const { return quit_; }
    uint32_t frameCount() const { return frameCount_; }
    // When the next tick is due, on the loop's clock.
    uint32_t nextTickDue() const { return nextTick_; }
    // Whether the loop is sleeping through quiet ticks, and until when
    // (kNothingDue: until input).
    bool quiet() const { return quiet_; }
    uint32_t quietUntil() const { return quietForever_ ? kNothingDue : quietUntil_; }
    // How often the loop has waited for input or the next tick.
    uint32_t waits() const { return waits_; }
    // Mean time between the starts of frames the loop ran one after the
    // other on its schedule, in ms (the gaps of a quiet, and frames asked
    // for early, are left out); 0 until there have been two such.
    double meanTickPeriod() const;

private:
    void _handleEvent(const SDL_Event& event);
    void _takeRequests();
    void _runFrame(uint32_t start);
    void _waitFrom(uint32_t now);
    void _scheduleAfter(uint32_t start);
    void _askQuiet(uint32_t start);

    LoopTarget& target_;
    SystemClock systemClock_;  // the clock in play, unless one is given
    LoopClock& clock_;
    bool quit_ = false;
    bool tickPending_ = false;
    bool scheduled_ = false;
    bool quiet_ = false;
    bool quietForever_ = false;
    uint32_t quietUntil_ = 0;
    // A quiet that must poll once more, by presentBy_, to show the frame.
    bool presentPending_ = false;
    uint32_t presentBy_ = 0;
    uint32_t nextTick_ = 0;
    uint32_t frameCount_ = 1;
    uint32_t tickTotal_ = 0;
    uint32_t renderTotal_ = 0;
    uint32_t waits_ = 0;
    uint32_t lastStart_ = 0;
    // The cadence: the time between frames run back to back on the
    // schedule, and how many such gaps there were.
    bool followsSchedule_ = false;
    uint64_t periodTotal_ = 0;
    uint32_t periods_ = 0;
};
