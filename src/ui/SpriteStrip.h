#pragma once
// A sprite whose frames are horizontal bands of one picture, top to bottom.

#include "ui/Sprite.h"
#include "rules/Point.h"

class SpriteStrip : public Sprite {
public:
    explicit SpriteStrip(bool ownerDrawn) : Sprite(ownerDrawn) {}
    ~SpriteStrip() override = default;

    bool draw(DirtyRectList& screen, int x, int y, int frame) override;
    unsigned frameCount() const override;
    int frameHeight(int frame) const override;
    int frameWidth(int frame) const override;

    // (0, 0) makes square frames as wide as the picture; otherwise the
    // frame height is frameSize.y.
    void setFrameSize(const Point& frameSize);
};
