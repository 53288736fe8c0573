#pragma once
// A player whose state the tests may set and read directly.

#include "app/Player.h"
#include "platform/Timer.h"

#include <memory>

class OpenPlayer : public Player {
public:
    using Player::journeyRecord_;
    using Player::levelClock_;
    using Player::mode_;
    using Player::pending_;
    using Player::scoring_;
    using Player::singleRecord_;

    // The player and its setup as a new process has them, before the
    // settings and the profile are read: a forked child starts the game
    // from here, not from whatever the tests run before it in the parent
    // left in the player. The event sink stays: the controller set it
    // once, for the process.
    static void startAfresh()
    {
        OpenPlayer& player = static_cast<OpenPlayer&>(Player::instance());
        player.levelClock_ = std::make_unique<Timer>();
        player.singleRecord_ = ProgressRecord();
        player.journeyRecord_ = ProgressRecord();
        player.scoring_ = Scoring();
        player.setup() = PlayerSetup();
        player.mode_ = MODE_JOURNEY;
        player.pending_ = Pending::Nothing;
    }
};
