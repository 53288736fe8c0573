#include "app/LevelClock.h"

#include "app/Player.h"

bool LevelClock::tick(DirtyRectList& screen)
{
    (void)screen;
    player_.tickClock();
    return true;
}
