#pragma once
// The level's clock, ticked with the play screen: after the board, so that
// a screen the board opens has stopped it, and before the panel shows it.

#include "ui/Widget.h"

class Player;

class LevelClock : public Widget {
public:
    explicit LevelClock(Player& player) : player_(player) {}
    bool tick(DirtyRectList& screen) override;
    // While it runs, the panel's clock is due at each whole second.
    uint32_t quietMs() const override;

private:
    Player& player_;
};
