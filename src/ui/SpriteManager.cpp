/*
 * Loads pictures into sprites, files them by group and draws the groups in ascending order. Each
 * sprite is loaded completely before _adopt or reloadSprite puts it in a group, so a failed load
 * leaves the groups as they were. The groups own the sprites; callers and the shared_ map hold
 * plain pointers, valid only while the group keeps the sprite.
 */
#include "ui/SpriteManager.h"

#include "files/StructuredStorage.h"
#include "ui/SpriteStrip.h"

SpriteManager::~SpriteManager()
{
    releaseSprites();
}

Sprite* SpriteManager::_adopt(std::unique_ptr<Sprite> sprite, int group)
{
    // The id is the index the sprite is about to get, so it is taken before the push: the third
    // sprite of a group gets id 2. Each group counts from 0, so ids repeat between groups.
    sprite->setId(int32_t(groups_[group].size()));
    groups_[group].push_back(std::move(sprite));
    // This pointer survives later growth of the group, because the vector moves only the
    // unique_ptrs and not the sprites.
    return groups_[group].back().get();
}

Sprite* SpriteManager::loadSprite(const std::string& name, int group, int frame, bool ownerDrawn)
{
    if (!_validGroup(group))
        return nullptr;
    return loadSprite(bags_.findEntry(name), group, frame, ownerDrawn);
}

Sprite* SpriteManager::loadSprite(const DataAccessor& accessor, int group, int frame, bool ownerDrawn)
{
    if (!_validGroup(group))
        return nullptr;
    auto sprite = std::make_unique<Sprite>(ownerDrawn);
    if (!sprite->loadFrame(accessor, frame))
        return nullptr;
    return _adopt(std::move(sprite), group);
}

Sprite* SpriteManager::loadSpriteCollection(const std::string& name, int group, const Point& frameSize,
                                            bool ownerDrawn)
{
    if (!_validGroup(group))
        return nullptr;
    auto strip = std::make_unique<SpriteStrip>(ownerDrawn);
    if (!strip->loadFrame(bags_.findEntry(name), 0))
        return nullptr;
    // Has to follow loadFrame: the strip takes its width, and the height of square frames, from
    // the loaded picture.
    strip->setFrameSize(frameSize);
    return _adopt(std::move(strip), group);
}

Sprite* SpriteManager::sharedSprite(const std::string& name, int group)
{
    // The two -1 values stand where sharedCollection puts the frame size, keeping a plain picture
    // apart from a strip of the same name.
    const auto key = std::make_tuple(group, name, -1, -1);
    auto found = shared_.find(key);
    if (found != shared_.end())
        return found->second;
    // Loaded as owner-drawn, so renderGroups skips it. A failed load is not remembered, and the
    // next request tries again.
    Sprite* sprite = loadSprite(name, group, 0, true);
    if (sprite != nullptr)
        shared_[key] = sprite;
    return sprite;
}

Sprite* SpriteManager::sharedCollection(const std::string& name, int group, const Point& frameSize)
{
    // The frame size is part of the key, so one picture cut into bands of two different heights
    // gives two strips.
    const auto key = std::make_tuple(group, name, frameSize.x, frameSize.y);
    auto found = shared_.find(key);
    if (found != shared_.end())
        return found->second;
    Sprite* strip = loadSpriteCollection(name, group, frameSize, true);
    if (strip != nullptr)
        shared_[key] = strip;
    return strip;
}

Sprite* SpriteManager::reloadSprite(int index, const std::string& name, int group, bool ownerDrawn)
{
    // Only an occupied slot can be replaced; an index equal to the group's size is refused, not
    // appended.
    if (!_validGroup(group) || index < 0 || size_t(index) >= groups_[group].size())
        return nullptr;
    auto sprite = std::make_unique<Sprite>(ownerDrawn);
    if (!sprite->loadFrame(bags_.findEntry(name), 0))
        return nullptr;
    sprite->setId(index);
    // Destroys the old sprite, so pointers taken to it earlier no longer hold.
    groups_[group][size_t(index)] = std::move(sprite);
    return groups_[group][size_t(index)].get();
}

Sprite* SpriteManager::findById(int id) const
{
    // A sprite's id is -1 until it is set, so negative ids are never looked up.
    if (id < 0)
        return nullptr;
    // Since ids repeat between groups, the lowest group that has the id wins: id 2 is found in
    // group 1 if group 0 holds just two sprites.
    for (const auto& group : groups_)
        for (const auto& sprite : group)
            if (sprite->id() == id)
                return sprite.get();
    return nullptr;
}

bool SpriteManager::renderGroups(DirtyRectList& screen, int from, int to)
{
    // The end is exclusive and may equal kGroups, so (0, 16) draws every group, while (3, 3) is
    // valid and draws nothing.
    if (from < 0 || from >= kGroups || to < 0 || to > kGroups || from > to)
        return false;
    for (int g = from; g < to; ++g) {
        for (const auto& sprite : groups_[g]) {
            if (sprite->ownerDrawn())
                continue;
            if (!sprite->drawAtPosition(screen))
                return false;
        }
    }
    return true;
}

void SpriteManager::releaseSprites()
{
    // Emptied first, because its pointers refer to sprites that the loop below destroys.
    shared_.clear();
    for (auto& group : groups_)
        while (!group.empty())
            group.pop_back();
}

size_t SpriteManager::groupSize(int group) const
{
    return _validGroup(group) ? groups_[group].size() : 0;
}

Sprite* SpriteManager::sprite(int group, size_t index) const
{
    if (!_validGroup(group) || index >= groups_[group].size())
        return nullptr;
    return groups_[group][index].get();
}
