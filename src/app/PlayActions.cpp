/*
 * Turns the player's keys and commands into changes on the board, and settles what each costs. A
 * command first asks whether the board is in play, then acts on the board and the player's counts
 * together, so a refused command costs nothing. Hints take one of two paths: marked at once, or
 * deferred until the watch has its answer and marked by a later call.
 */
#include "app/PlayActions.h"

#include "app/BoardHint.h"
#include "app/LevelFlow.h"
#include "app/Player.h"
#include "app/ScreenFlow.h"
#include "app/StuckWatch.h"
#include "files/Diagnostics.h"
#include "screens/Board.h"
#include "screens/SplashScreen.h"
#include "screens/Tileset.h"
#include "ui/DirtyRectList.h"

namespace {

BrickGrid::Direction arrowDirection(SDLKey arrow)
{
    switch (arrow) {
    case SDLK_LEFT:
        return BrickGrid::Direction::Left;
    case SDLK_RIGHT:
        return BrickGrid::Direction::Right;
    case SDLK_UP:
        return BrickGrid::Direction::Up;
    // Stands for SDLK_DOWN, since cursorKey passes on nothing but the four arrows.
    default:
        return BrickGrid::Direction::Down;
    }
}

}  // namespace

bool PlayActions::cursorKey(SDLKey key)
{
    switch (key) {
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
        return boardInPlay() && board_->moveCursor(arrowDirection(key));
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return boardInPlay() && board_->pickAtCursor();
    default:
        return false;
    }
}

bool PlayActions::boardInPlay() const
{
    // undo, redo and reshuffle dereference board_ straight after this test, so the null check has
    // to stay in it.
    return level_.boardDealt() && board_ && !screens_.overBoard() && !level_.levelEnding();
}

bool PlayActions::reshuffle()
{
    Player& player = player_;
    if (!boardInPlay())
        return false;
    // Counts the reshuffle as it succeeds, so it must come after the test for play.
    if (!player.useReshuffle()) {
        screens_.askNoShuffles();
        return false;
    }
    board_->shuffleTiles(*tileset_, player.currentRecord().difficulty);
    dirtyRects_->add(board_->rect());
    hint_.drop();
    return true;
}

bool PlayActions::undo()
{
    Diagnostics::print("UNDO called...\n");
    // The charge below is reached only when the board really took a pair back.
    if (!boardInPlay() || !board_->undo())
        return false;
    player_.chargeUndo();
    return true;
}

bool PlayActions::redo()
{
    Diagnostics::print("REDO called...\n");
    if (!boardInPlay() || !board_->redo())
        return false;
    hint_.drop();
    player_.refundUndo();
    return true;
}

bool PlayActions::hint()
{
    Diagnostics::print("HINT called...\n");
    Player& player = player_;
    if (!boardInPlay())
        return false;
    if (!player.useHint()) {
        // No pair stays marked under the popup that says there is no hint.
        hint_.drop();
        screens_.askNoHints();
        return false;
    }
    if (watch_.waitingForWay(board_->grid())) {
        // The hint is already counted here; showWaitingHint marks it later without counting it
        // again.
        hint_.defer();
        return true;
    }
    return _markHint();
}

void PlayActions::showWaitingHint()
{
    if (!hint_.pending() || watch_.waitingForWay(board_->grid()))
        return;
    if (!boardInPlay()) {
        hint_.drop();
        return;
    }
    _markHint();
}

bool PlayActions::_markHint()
{
    const BrickGrid& grid = board_->grid();
    BoardSolver::Move move;
    const bool way = watch_.nextPair(grid, move);
    const BrickPair& chosen = grid.selection();
    if (chosen.first != nullptr) {
        // A tile chosen: its partner, the way's own when the way takes it
        // now; another pair only when it has none.
        if (way && (move.first == chosen.firstPos || move.second == chosen.firstPos) &&
            hint_.showPair(move.first, move.second))
            return true;
        // With a way known, a pair from show() is kept only if it includes the chosen tile;
        // otherwise the way's pair is tried below.
        if (hint_.show() &&
            (grid.hintPair().firstPos == chosen.firstPos || grid.hintPair().secondPos == chosen.firstPos || !way))
            return true;
    }
    if (way && hint_.showPair(move.first, move.second))
        return true;
    if (hint_.show())
        return true;
    return screens_.showScreen(noMovesScreen());
}

int PlayActions::noMovesScreen() const
{
    return watch_.undosBack() > 0 ? SplashScreen::kNoMovesWayBack : SplashScreen::kNoMoves;
}

bool PlayActions::wayBack()
{
    // Read once, before the undos change the board under the watch.
    const size_t undos = watch_.undosBack();
    if (!boardInPlay() || undos == 0)
        return false;
    Diagnostics::print("BACK to the last board that could be cleared: %u undos\n", unsigned(undos));
    hint_.drop();
    for (size_t k = 0; k < undos; ++k) {
        if (!board_->undo())
            return k > 0;
        player_.chargeUndo();
    }
    return true;
}
