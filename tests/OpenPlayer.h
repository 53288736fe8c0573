#pragma once
// A player whose state the tests may set and read directly.

#include "Player.h"

class OpenPlayer : public Player {
public:
    using Player::hintsAtLevelStart_;
    using Player::hintsUsed_;
    using Player::journeyRecord_;
    using Player::levelClock_;
    using Player::levelPoints_;
    using Player::mode_;
    using Player::reshufflesAtLevelStart_;
    using Player::reshufflesUsed_;
    using Player::singleRecord_;
    using Player::undosUsed_;
};
