#pragma once
// The board's own commands, taken only while it is in play: undo, hint and
// reshuffle, each charged to the player, and the keyboard's cursor.

#include "platform/Graphics.h"

#include <memory>

class Board;
class BoardHint;
class DirtyRectList;
class LevelFlow;
class Player;
class ScreenFlow;
class Tileset;

class PlayActions {
public:
    // The widgets are the controller's pointers, made at init and gone at
    // shutdown.
    PlayActions(Player& player, const std::unique_ptr<Board>& board, const std::unique_ptr<Tileset>& tileset,
                const std::unique_ptr<DirtyRectList>& dirtyRects, const LevelFlow& level, ScreenFlow& screens,
                BoardHint& hint)
        : player_(player), board_(board), tileset_(tileset), dirtyRects_(dirtyRects), level_(level),
          screens_(screens), hint_(hint)
    {
    }

    // The board is in play: dealt, nothing over it, its level not over. Only
    // then do undo, hint, reshuffle, the cheat and the board's keys act.
    bool boardInPlay() const;
    bool undo();
    bool hint();
    bool reshuffle();
    // The arrow keys move the board's cursor and Enter picks the tile under
    // it; false for any other key, or when the board is not in play.
    bool cursorKey(SDLKey key);

private:
    Player& player_;
    const std::unique_ptr<Board>& board_;
    const std::unique_ptr<Tileset>& tileset_;
    const std::unique_ptr<DirtyRectList>& dirtyRects_;
    const LevelFlow& level_;
    ScreenFlow& screens_;
    BoardHint& hint_;
};
