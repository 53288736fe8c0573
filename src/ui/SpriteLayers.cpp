#include "ui/SpriteLayers.h"

#include "ui/SpriteManager.h"

bool SpriteLayers::render(DirtyRectList& screen)
{
    return SpriteManager::instance().renderGroups(screen, from_, to_);
}
