/*
 * Passes the frame loop's clock calls to SDL and Platform.
 */
#include "platform/SystemClock.h"

#include "platform/Platform.h"

#include <SDL.h>

uint32_t SystemClock::now()
{
    return SDL_GetTicks();
}

void SystemClock::waitForInput(uint32_t ms)
{
    Platform::waitForInput(ms);
}
