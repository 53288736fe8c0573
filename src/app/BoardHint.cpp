#include "app/BoardHint.h"

#include "screens/Board.h"

bool BoardHint::show()
{
    if (!board_->hint())
        return false;
    countdown_ = kTicks;
    return true;
}

void BoardHint::drop()
{
    if (countdown_ != 0) {
        countdown_ = 0;
        if (board_)
            board_->clearHint();
    }
}

void BoardHint::tick()
{
    if (countdown_ != 0 && --countdown_ == 0)
        board_->clearHint();
}
