#pragma once
// A player whose state the tests may set and read directly.

#include "app/Player.h"

class OpenPlayer : public Player {
public:
    using Player::journeyRecord_;
    using Player::levelClock_;
    using Player::mode_;
    using Player::pending_;
    using Player::scoring_;
    using Player::singleRecord_;
};
