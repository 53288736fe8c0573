#pragma once
// Two free tiles of a dealt board that match, the first such pair in brick
// order: what a player could take next.

#include "screens/Board.h"

inline bool freePair(const Board& board, BrickPos& a, BrickPos& b)
{
    for (const auto& first : board.bricks())
        for (const auto& second : board.bricks())
            if (first.tile->free() && second.tile->free() && first.pos != second.pos &&
                first.tile->match == second.tile->match) {
                a = first.pos;
                b = second.pos;
                return true;
            }
    return false;
}
