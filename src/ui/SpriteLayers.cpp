/*
 * Draws groups from_ up to, but not including, to_ by passing the range on to the sprite manager.
 */
#include "ui/SpriteLayers.h"

#include "ui/SpriteManager.h"

bool SpriteLayers::render(DirtyRectList& screen)
{
    return sprites_.renderGroups(screen, from_, to_);
}
