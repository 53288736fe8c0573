#include "app/FrameLoop.h"

#include "files/Diagnostics.h"
#include "platform/ExitSignals.h"
#include "platform/Platform.h"
#include "files/TimingTrace.h"

#include <algorithm>

FrameLoop::FrameLoop(LoopTarget& target) : target_(target), clock_(systemClock_) {}

uint32_t FrameLoop::run()
{
    begin();
    TimingTrace::mark("first frame");
    while (!quit_)
        iterate();
    TimingTrace::figure("mean tick period", meanTickPeriod(), "ms");
    TimingTrace::figure("frames", double(frameCount_), "");
    return end();
}

void FrameLoop::begin()
{
    target_.showScreen(0);  // the intro
    target_.tick();
    target_.render();
    frameCount_ = 1;
    nextTick_ = clock_.now() + kTickPeriod;
    scheduled_ = true;
}

void FrameLoop::iterate()
{
    SDL_Event event;
    bool woke = target_.requestsWaiting();
    while (SDL_PollEvent(&event)) {
        _handleEvent(event);
        woke = true;
    }
    // What the events posted comes after them, in the same pass.
    _takeRequests();
    // A hang-up or quit signal ends the loop as a window close does.
    if (ExitSignals::requested())
        quit_ = true;
    // Input, a request or an asked frame ends the quiet: the first frame
    // after it runs at once, the tick overdue.
    if (woke || tickPending_ || quit_)
        quiet_ = false;
    const uint32_t now = clock_.now();
    if (quiet_) {
        // This pass polled: what the last frame drew is on show once the
        // layer's present time has come.
        if (presentPending_ && int32_t(now - presentBy_) >= 0)
            presentPending_ = false;
        if (quietForever_ || int32_t(quietUntil_ - now) > 0) {
            uint32_t wait = quietForever_ ? kRestWait : std::min(kRestWait, quietUntil_ - now);
            if (presentPending_)
                wait = std::min(wait, presentBy_ - now);
            ++waits_;
            clock_.waitForInput(wait);
            return;
        }
        // What was due is due now, not at the next step of the schedule.
        quiet_ = false;
        tickPending_ = true;
    }
    // A tick comes from the schedule or from a tick event in the batch;
    // either way one frame takes it.
    if (tickPending_ || int32_t(now - nextTick_) >= 0) {
        _runFrame(now);
        if (!quit_)
            _askQuiet(now);
        // What the frame itself posted is handled straight away; otherwise
        // wait now rather than ask the window system again: anything it
        // sends meanwhile ends the wait at once. A quiet wait starts at the
        // next pass.
        if (quit_ || quiet_ || target_.requestsWaiting() ||
            SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) != 0)
            return;
        _waitFrom(clock_.now());
        return;
    }
    if (quit_)
        return;
    _waitFrom(now);
}

void FrameLoop::_askQuiet(uint32_t start)
{
    const uint32_t quiet = target_.quietMs();
    // A quiet shorter than a period saves nothing: the schedule stands.
    if (quiet < kTickPeriod) {
        quiet_ = false;
        return;
    }
    quiet_ = true;
    followsSchedule_ = false;
    quietForever_ = quiet == kNothingDue;
    quietUntil_ = start + quiet;
    presentPending_ = target_.presentPending();
    presentBy_ = clock_.now() + Platform::kPartialPresentLagMs;
}

void FrameLoop::_waitFrom(uint32_t now)
{
    // Sleep until the tick is due; input cuts the wait short, so a click
    // is handled at once. The wait is sized to the tick, never a fixed
    // step, so the loop neither spins nor oversleeps.
    const int32_t left = int32_t(nextTick_ - now);
    if (left <= 0)
        return;
    ++waits_;
    clock_.waitForInput(uint32_t(left));
}

void FrameLoop::_handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        // Input focus, alone or with the application: repaint everything.
        // Minimising (SDL_APPACTIVE alone) does not.
        if (event.active.state == SDL_APPINPUTFOCUS ||
            event.active.state == (SDL_APPINPUTFOCUS | SDL_APPACTIVE))
            target_.markWholeScreen();
        // The keyboard gone, or the window minimised: the player is away.
        if ((event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0)
            target_.windowAway(event.active.gain == 0);
        if ((event.active.state & SDL_APPMOUSEFOCUS) != 0 && event.active.gain == 0)
            target_.pointerLeft();
        break;
    case SDL_KEYDOWN:
        target_.keyDown(event);
        break;
    case SDL_MOUSEMOTION:
        target_.mouseMove(event);
        break;
    case SDL_MOUSEBUTTONDOWN:
        target_.mouseDown(event);
        break;
    case SDL_QUIT:
        quit_ = true;
        break;
    default:
        break;
    }
}

void FrameLoop::_takeRequests()
{
    const LoopAsks asks = target_.takeRequests();
    if (asks.frameNow)
        tickPending_ = true;
    if (asks.quit)
        quit_ = true;
}

void FrameLoop::_scheduleAfter(uint32_t start)
{
    // A tick event posted by the controller runs a frame early; the
    // schedule stands.
    if (int32_t(start - nextTick_) < 0)
        return;
    // Due times step by exactly one period from the last, so the cadence
    // holds at 41 ms whatever the clock's or the system's rounding.
    nextTick_ += kTickPeriod;
    // More than a period behind (a slow frame, a stalled machine): this
    // frame takes the tick and the next comes a full period later. Missed
    // ticks are never run in a burst to catch up.
    if (int32_t(nextTick_ - start) <= 0)
        nextTick_ = start + kTickPeriod;
}

void FrameLoop::_runFrame(uint32_t start)
{
    // The cadence is that of frames that follow one another on the
    // schedule: not a frame asked for early, nor one after a quiet.
    if (frameCount_ >= 2 && followsSchedule_ && !tickPending_) {
        periodTotal_ += start - lastStart_;
        ++periods_;
    }
    followsSchedule_ = true;
    tickPending_ = false;
    _scheduleAfter(start);
    lastStart_ = start;
    uint32_t before = clock_.now();
    target_.tick();
    uint32_t after = clock_.now();
    tickTotal_ += after - before;
    before = after;
    target_.render();
    after = clock_.now();
    renderTotal_ += after - before;
    ++frameCount_;
}

double FrameLoop::meanTickPeriod() const
{
    return periods_ == 0 ? 0.0 : double(periodTotal_) / double(periods_);
}

uint32_t FrameLoop::end()
{
    // The schedule stands in for the tick timer that earlier builds armed;
    // the line is kept for whoever reads the game's output.
    Diagnostics::print("TIMER removal of tick timer result = %d\n", scheduled_ ? 1 : 0);
    scheduled_ = false;
    Diagnostics::print("TIME TICK   Total = %lu, average time = %g\n", static_cast<unsigned long>(tickTotal_),
                double(tickTotal_) / double(frameCount_));
    Diagnostics::print("TIME RENDER Total = %lu, average time = %g\n", static_cast<unsigned long>(renderTotal_),
                double(renderTotal_) / double(frameCount_));
    return frameCount_;
}
