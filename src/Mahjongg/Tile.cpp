/*
 * Keeps one tile's state: in play, selected, removed, and back in play. A tile must be selected
 * before remove() takes it, and a step from the wrong state is logged and changes nothing.
 */
#include "Mahjongg/Tile.h"

#include "Util/Diagnostics.h"

// Forces the tile into play from whatever state it had, while setFace() alone changes the faces
// and keeps the state.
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

void Tile::toggleSelect()
{
    if (state == kInPlay) {
        state = kSelected;
    } else if (state == kSelected) {
        state = kInPlay;
    } else {
        Diagnostics::print("ERROR: tried to select tile that was either NULL or out of play (%d)\n", state);
        return;
    }
    dirty = 1;
}

void Tile::remove()
{
    if (state != kSelected) {
        Diagnostics::print("ERROR: tried to remove tile that was not marked (%d)\n", state);
        return;
    }
    state = kRemoved;
    dirty = 1;
}

void Tile::putBack()
{
    if (state != kRemoved) {
        Diagnostics::print("ERROR: tried to add tile that was not out of play (%d)\n", state);
        return;
    }
    state = kInPlay;
    dirty = 1;
}

void Tile::hoverOn()
{
    hover = 1;
    hoverTimer.start();
}

// Sets dirty as the other changes do; hoverOn() leaves it alone and only starts the timer.
void Tile::hoverOff()
{
    hover = 0;
    dirty = 1;
    hoverTimer.stop();
}
