/*
 * Forwards ticks to the player's clock and times its next second.
 */
#include "app/LevelClock.h"

#include "app/Player.h"

bool LevelClock::tick(DirtyRectList& screen)
{
    (void)screen;
    player_.tickClock();
    return true;
}

uint32_t LevelClock::quietMs() const
{
    const Timer& clock = player_.levelClock();
    if (!clock.running())
        return kNothingDue;
    // 2300 elapsed gives 700; an exact second gives 1000, never 0.
    return 1000 - clock.elapsed() % 1000;
}
