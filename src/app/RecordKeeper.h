#pragma once
// Keeps the player's records (Player::records) up to date as boards are
// dealt, cleared and given up, for Journey levels and Single games alike,
// and has the player's folder write them whenever one moves.
//
// It follows the board in hand: dealt afresh, a board counts as played
// once more on its layout and difficulty at its first pair taken (a board
// dealt behind the choice screens, or dealt again before any move, is no
// game played, and giving it up ends no run); cleared, it counts with the level clock's
// time and the level's points; given up for a restart, a new deal or
// another game, the run of clears ends. A board kept for Continue and
// taken up again is the same board and counts nothing anew.

#include <cstdint>

class Player;
class PlayerFolder;

class RecordKeeper {
public:
    RecordKeeper(Player& player, PlayerFolder& folder) : player_(player), folder_(folder) {}

    // The board in hand was dealt afresh (LevelFlow::dealCurrentBoard): a
    // Journey level is played from here. In a Single game that board is the
    // one behind the choice screens, which only replaces the board in hand:
    // the game counts when its play starts (singleStarted).
    void boardDealt();
    // A Single game starts on `layout` (a Journey level number), dealt
    // afresh: when the layout screen's Start is pressed, or at a restart.
    void singleStarted(int layout);
    // A board kept for later is back in play: the Journey level, or in a
    // Single game the board on `singleLayout`.
    void resumed(int singleLayout);
    // The board in hand is lost (its Journey level given up).
    void abandoned();
    // A pair was taken: the board in hand counts as played, if it did not.
    void pairTaken();
    // The last pair is taken: the time and the points so far are noted.
    void boardCleared();
    // The level is ended and banked (after Player::levelComplete): the
    // clear is counted, what it beat kept for the level-completed screen.
    void levelEnded();

    // The layout of the board in hand; -1 when none is counted.
    int layoutInHand() const { return inHand_.layout; }

    // The time a record keeps: seconds since 1970, or 0 (not known) for a
    // clock that is not to be believed.
    static int64_t now();

private:
    struct Board {
        int layout = -1;  // -1: nothing counted
        int difficulty = 0;
        bool single = false;
        bool counted = false;  // played once more in the records
    };

    // A board takes the place of the one in hand, which is given up;
    // `counted` when it was played before (a board kept for later).
    void _replace(const Board& board, bool counted);
    // The Journey level in hand as a board to count; layout -1 for a
    // layout file the settings name, which is none of the Journey's.
    Board _journeyBoard() const;
    Board _singleBoard(int layout) const;
    bool _abandonInHand();

    Player& player_;
    PlayerFolder& folder_;
    Board inHand_;
    bool clearing_ = false;
    uint32_t clearMs_ = 0;
    int32_t clearPoints_ = 0;
};
