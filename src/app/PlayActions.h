#pragma once
// The board's own commands, taken only while it is in play: undo, hint,
// reshuffle and the way back, each charged to the player, and the
// keyboard's cursor.

#include "platform/Graphics.h"

#include <memory>

class Board;
class BoardHint;
class DirtyRectList;
class LevelFlow;
class Player;
class ScreenFlow;
class StuckWatch;
class Tileset;

class PlayActions {
public:
    // The widgets are the controller's pointers, made at init and gone at
    // shutdown.
    PlayActions(Player& player, const std::unique_ptr<Board>& board, const std::unique_ptr<Tileset>& tileset,
                const std::unique_ptr<DirtyRectList>& dirtyRects, const LevelFlow& level, ScreenFlow& screens,
                BoardHint& hint, const StuckWatch& watch)
        : player_(player), board_(board), tileset_(tileset), dirtyRects_(dirtyRects), level_(level),
          screens_(screens), hint_(hint), watch_(watch)
    {
    }

    // The board is in play: dealt, nothing over it, its level not over. Only
    // then do undo, hint, reshuffle, the cheat and the board's keys act.
    bool boardInPlay() const;
    bool undo();
    // Takes the pair undone last again and gives back that undo's charge.
    bool redo();
    // With a tile chosen, marks its partner. Otherwise, or when it has
    // none, the first pair of a way that clears the board when one is
    // known; any free pair when the board cannot be cleared or nobody
    // knows; "No moves" when none is free. While the way is still being
    // looked for, the hint waits for it (showWaitingHint).
    bool hint();
    // The hint that waited, once the watch has its answer.
    void showWaitingHint();
    bool reshuffle();
    // Undoes every pair taken since the last board that could be cleared,
    // each charged as an undo; false when no way back is offered. Its
    // pairs go onto the redo list as plain undos do, so a way back taken
    // by mistake is redone pair by pair, each charge given back.
    bool wayBack();
    // The "No moves" popup to show: the one that offers the way back when
    // there is one.
    int noMovesScreen() const;
    // The arrow keys move the board's cursor and Enter picks the tile under
    // it; false for any other key, or when the board is not in play.
    bool cursorKey(SDLKey key);

private:
    bool _markHint();

    Player& player_;
    const std::unique_ptr<Board>& board_;
    const std::unique_ptr<Tileset>& tileset_;
    const std::unique_ptr<DirtyRectList>& dirtyRects_;
    const LevelFlow& level_;
    ScreenFlow& screens_;
    BoardHint& hint_;
    const StuckWatch& watch_;
};
