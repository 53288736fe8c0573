#include "app/PlayActions.h"

#include "app/BoardHint.h"
#include "app/LevelFlow.h"
#include "app/Player.h"
#include "app/ScreenFlow.h"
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
    return level_.boardDealt() && board_ && !screens_.overBoard() && !level_.levelEnding();
}

bool PlayActions::reshuffle()
{
    Player& player = player_;
    if (!boardInPlay())
        return false;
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
    if (!boardInPlay() || !board_->undo())
        return false;
    player_.chargeUndo();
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
    if (hint_.show())
        return true;
    return screens_.showScreen(SplashScreen::kNoMoves);
}
