/*
 * Counts down the ticks a hint mark has left, with zero meaning that none is timed.
 */
#include "app/BoardHint.h"

#include "screens/Board.h"

bool BoardHint::show()
{
    pending_ = false;
    if (!board_->hint())
        return false;
    countdown_ = kTicks;
    return true;
}

bool BoardHint::showPair(const BrickPos& a, const BrickPos& b)
{
    pending_ = false;
    if (!board_->markHint(a, b))
        return false;
    countdown_ = kTicks;
    return true;
}

void BoardHint::drop()
{
    pending_ = false;
    if (countdown_ != 0) {
        countdown_ = 0;
        if (board_)
            board_->clearHint();
    }
}

void BoardHint::tick()
{
    // Zero is tested first so the unsigned count cannot wrap; from 80, the 80th tick clears the
    // mark.
    if (countdown_ != 0 && --countdown_ == 0)
        board_->clearHint();
}
