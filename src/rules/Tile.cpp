/*
 * Moves a tile through its states and faces; whatever changes how it looks raises dirty, which
 * stays set until the board's tick has asked for the tile's area to be redrawn and clears it
 * again.
 */
#include "rules/Tile.h"

void Tile::deal(int32_t pictureNumber, int32_t matchNumber)
{
    state = kInPlay;
    setFace(pictureNumber, matchNumber);
}

void Tile::setFace(int32_t pictureNumber, int32_t matchNumber)
{
    picture = pictureNumber;
    match = matchNumber;
    dirty = 1;
}

bool Tile::toggleSelect()
{
    if (state == kInPlay)
        state = kSelected;
    else if (state == kSelected)
        state = kInPlay;
    else
        return false;
    dirty = 1;
    return true;
}

bool Tile::remove()
{
    if (state != kSelected)
        return false;
    state = kRemoved;
    dirty = 1;
    return true;
}

bool Tile::putBack()
{
    if (state != kRemoved)
        return false;
    state = kInPlay;
    dirty = 1;
    return true;
}
