#include "FrameLoop.h"

#include "Glue/GameMessage.h"

#include <cstdio>

Uint32 FrameLoop::tickCallback(Uint32 interval, void* param)
{
    (void)interval;
    (void)param;
    SDL_Event event;
    event.type = SDL_USEREVENT;
    event.user.code = UE_TICK;
    event.user.data1 = nullptr;
    event.user.data2 = nullptr;
    // A delivered tick ends this timer: the loop re-arms it when it takes
    // the tick, so ticks never pile up. If the queue was full, keep the
    // timer and try again a period later rather than stall the game.
    return SDL_PushEvent(&event) == 0 ? 0 : kTickPeriod;
}

void FrameLoop::armTimer()
{
    timer_ = SDL_AddTimer(kTickPeriod, &FrameLoop::tickCallback, nullptr);
    ++timersArmed_;
}

uint32_t FrameLoop::run()
{
    begin();
    while (!quit_)
        iterate();
    return end();
}

void FrameLoop::begin()
{
    target_.dispatch(MSG_SHOW_SCREEN, nullptr, 0);  // screen 0: the intro
    target_.dispatch(MSG_TICK, nullptr, 0);
    target_.dispatch(MSG_RENDER, nullptr, 0);
    frameCount_ = 1;
    lastFrameEnd_ = SDL_GetTicks();
    armTimer();
}

void FrameLoop::iterate()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    // Only a batch can bring a tick, and a frame always takes it.
    if (tickPending_) {
        runFrame();
        return;
    }
    const int32_t untilTick = int32_t(lastFrameEnd_ + kTickPeriod - SDL_GetTicks());
    if (untilTick > int32_t(kSleepStep))
        SDL_Delay(kSleepStep);
}

void FrameLoop::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        // Input focus, alone or with the application: repaint everything.
        // Minimising (SDL_APPACTIVE alone) does not.
        if (event.active.state == SDL_APPINPUTFOCUS ||
            event.active.state == (SDL_APPINPUTFOCUS | SDL_APPACTIVE))
            target_.markWholeScreen();
        break;
    case SDL_KEYDOWN:
        target_.dispatch(MSG_KEY_DOWN, const_cast<SDL_Event*>(&event), 0);
        break;
    case SDL_MOUSEMOTION:
        target_.dispatch(MSG_MOUSE_MOVE, const_cast<SDL_Event*>(&event), 0);
        break;
    case SDL_MOUSEBUTTONDOWN:
        target_.dispatch(MSG_MOUSE_DOWN, const_cast<SDL_Event*>(&event), 0);
        break;
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_USEREVENT:
        if (event.user.code == UE_TICK)
            tickPending_ = true;
        else
            target_.userEvent(event);
        break;
    default:
        break;
    }
}

void FrameLoop::runFrame()
{
    tickPending_ = false;
    armTimer();
    uint32_t before = SDL_GetTicks();
    target_.dispatch(MSG_TICK, nullptr, 0);
    uint32_t after = SDL_GetTicks();
    tickTotal_ += after - before;
    before = after;
    target_.dispatch(MSG_RENDER, nullptr, 0);
    after = SDL_GetTicks();
    renderTotal_ += after - before;
    lastFrameEnd_ = after;
    ++frameCount_;
}

uint32_t FrameLoop::end()
{
    const SDL_bool removed = SDL_RemoveTimer(timer_);
    timer_ = nullptr;
    std::printf("TIMER removal of tick timer result = %d\n", int(removed));
    std::printf("TIME TICK   Total = %lu, average time = %g\n", static_cast<unsigned long>(tickTotal_),
                double(tickTotal_) / double(frameCount_));
    std::printf("TIME RENDER Total = %lu, average time = %g\n", static_cast<unsigned long>(renderTotal_),
                double(renderTotal_) / double(frameCount_));
    return frameCount_;
}
