/*
 * Keeps the effects it owns in the order they were added, and ticks and draws them in that order.
 */
#include "ui/EffectsManager.h"

#include "ui/TextFlying.h"

EffectsManager::EffectsManager() = default;

EffectsManager::~EffectsManager()
{
    release();
}

bool EffectsManager::add(std::unique_ptr<TextFlying> effect)
{
    if (!effect)
        return false;
    effects_.push_back(std::move(effect));
    return true;
}

bool EffectsManager::tick(DirtyRectList& dirty)
{
    // A false tick means the effect has expired; erase destroys it and returns the next, so only
    // survivors advance the iterator.
    for (auto it = effects_.begin(); it != effects_.end();) {
        if ((*it)->tick(dirty))
            ++it;
        else
            it = effects_.erase(it);
    }
    return true;
}

bool EffectsManager::render(DirtyRectList& screen)
{
    for (const auto& effect : effects_)
        effect->draw(screen);
    return true;
}

void EffectsManager::release()
{
    effects_.clear();
}
