#pragma once
// A run of the sprite manager's groups drawn as one layer of the screen,
// between the layers the widgets draw themselves.

#include "ui/Widget.h"

class SpriteManager;

class SpriteLayers : public Widget {
public:
    // Groups `from` to `to`, as SpriteManager::renderGroups takes them.
    SpriteLayers(SpriteManager& sprites, int from, int to) : sprites_(sprites), from_(from), to_(to) {}

    bool render(DirtyRectList& screen) override;

    int from() const { return from_; }
    int to() const { return to_; }

private:
    SpriteManager& sprites_;
    int from_;
    int to_;
};
