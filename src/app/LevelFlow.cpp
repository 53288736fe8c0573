#include "app/LevelFlow.h"

#include "app/BoardHint.h"
#include "app/Player.h"
#include "app/PlayerFolder.h"
#include "files/BoardFile.h"
#include "files/Diagnostics.h"
#include "files/Format.h"
#include "platform/AudioManager.h"
#include "rules/Journey.h"
#include "screens/Board.h"
#include "screens/Panel.h"
#include "screens/SplashScreen.h"
#include "screens/Tileset.h"
#include "ui/CommandTarget.h"
#include "ui/DirtyRectList.h"
#include "ui/Sprite.h"

#include <cstring>

// ------------------------------------------------------------------ dealing

bool LevelFlow::dealCurrentBoard()
{
    _closeScreenIfOpen();
    if (!board_ || !tileset_)
        return false;
    dirtyRects_->setWholeScreen();
    Player& player = player_;
    // A fresh deal of a journey level replaces whatever board was saved.
    journeyLevelInPlay_ = player.mode() != MODE_SINGLE;
    if (journeyLevelInPlay_)
        _forgetSavedBoard();
    _dealCore(player.backdropName(-1), player.layoutPath(-1, -1));
    player.startLevel();
    folder_.records().boardDealt();
    _nextMusic();
    boardDealt_ = true;
    return true;
}

bool LevelFlow::startBoard()
{
    if (resumeSavedBoard())
        return true;
    const bool dealt = dealCurrentBoard();
    const ProgressRecord& record = player_.currentRecord();
    if (record.stage == 0 && record.level == 0)
        _showScreen(SplashScreen::kHelpFirst);
    return dealt;
}

void LevelFlow::_forgetSavedBoard()
{
    const std::string path = player_.setup().savedBoardPath();
    if (!BoardFile::remove(path))
        Diagnostics::print("WARNING: could not remove the saved board %s\n", path.c_str());
}

// The journey level in play is over (ended, or given up): nothing of it is
// kept for later.
void LevelFlow::leaveJourneyLevel()
{
    if (journeyLevelInPlay_) {
        folder_.records().abandoned();
        journeyLevelInPlay_ = false;
        _forgetSavedBoard();
    }
}

void LevelFlow::keepBoardForLater()
{
    Player& player = player_;
    // Only a journey level still being played: not one cleared and waiting
    // for its result, nor a Single game.
    if (!player.setup().settings().resumeBoard || !journeyLevelInPlay_ || !boardDealt_ || !board_ || !tileset_ ||
        endTimer_.running() || board_->tilesInPlay() <= 0)
        return;
    SavedBoard saved;
    saved.tileSet = tileset_->variant();
    saved.level = player.levelInHand();
    // The record as the profile written at the same time holds it.
    saved.journey = player.journeyAsSaved();
    saved.play = board_->grid().save();
    std::string whyNot;
    if (BoardFile::write(player.setup().savedBoardPath(), saved, &whyNot))
        Diagnostics::print("The board in play is kept in %s\n", player.setup().savedBoardPath().c_str());
    else
        folder_.tellSaveFailure(PlayerFolder::kSaveFailedText, player.setup().savedBoardPath(), whyNot);
}

bool LevelFlow::resumeSavedBoard()
{
    Player& player = player_;
    if (!player.setup().settings().resumeBoard || player.mode() == MODE_SINGLE || !board_ || !tileset_)
        return false;
    const std::string path = player.setup().savedBoardPath();
    SavedBoard saved;
    std::string problem;
    const BoardFile::ReadResult read = BoardFile::read(path, saved, problem);
    if (read == BoardFile::ReadResult::Missing)
        return false;
    // The journey as the profile holds it: the banks of the level's start.
    const ProgressRecord journey = player.journeyAsSaved();
    if (read == BoardFile::ReadResult::Loaded && std::memcmp(&saved.journey, &journey, sizeof journey) != 0)
        problem = "belongs to another point of the journey";
    else if (read == BoardFile::ReadResult::Loaded && (saved.tileSet < 0 || saved.tileSet >= Tileset::kVariants))
        problem = Format::str("names tile set %d", int(saved.tileSet));
    if (problem.empty()) {
        _closeScreenIfOpen();
        dirtyRects_->setWholeScreen();
        _loadPanelOnce();
        hint_.drop();
        tileset_->takeVariant(saved.tileSet);
        if (tileset_->variant() != saved.tileSet)
            Diagnostics::print("WARNING: tile set %d of the saved board cannot be shown whole; set %d is used\n",
                               int(saved.tileSet), tileset_->variant());
        if (board_->loadSavedPlay(*tileset_, saved.play, player.backdropName(-1), _firstBackdrop())) {
            _placeBoard();
            player.resumeLevel(saved.level);
            folder_.records().resumed();
            _nextMusic();
            boardDealt_ = true;
            journeyLevelInPlay_ = true;
            Diagnostics::print("Resuming the board saved in %s\n", path.c_str());
            return true;
        }
        problem = "does not make a board";
    }
    // Said once: it goes now, as a fresh deal would remove it anyway.
    Diagnostics::print("WARNING: the saved board %s %s; the level is dealt afresh\n", path.c_str(), problem.c_str());
    _forgetSavedBoard();
    return false;
}

bool LevelFlow::_dealChosenLayout(int stage, int level, int background)
{
    if (!board_ || !tileset_)
        return false;
    dirtyRects_->setWholeScreen();
    Player& player = player_;
    return _dealCore(player.backdropName(background == -1 ? stage : background), player.layoutPath(stage, level));
}

bool LevelFlow::_dealCore(const std::string& backdrop, const std::string& layout)
{
    _loadPanelOnce();
    hint_.drop();
    // The variant is chosen before the layout loads, which takes the tiles'
    // size from it: chosen after, the size came from the last board's
    // variant, and a damaged one left the board without a size to draw at.
    tileset_->chooseVariant();
    const bool loaded = board_->loadLayout(*tileset_, layout, backdrop, _firstBackdrop());
    _placeBoard();
    board_->assignTiles(*tileset_);
    board_->recomputeBlocking();
    return loaded;
}

// The backdrop a board falls back on when its own cannot be read.
std::string LevelFlow::_firstBackdrop()
{
    return std::string("Backgrounds\\") + Journey::backdropFile(0);
}

// A board just loaded, dealt or saved: its backdrop drawn again, the tile
// pool sized to it and the board centred on the screen.
void LevelFlow::_placeBoard()
{
    if (Sprite* picture = board_->backdrop())
        dirtyRects_->add(picture->rect());
    tileset_->buildPool(int(board_->bricks().size()));
    board_->computeLayoutOffset();
}

// The panel's pictures are needed from the first board on, not by the
// screens before it: they load then, and the start-up stays short.
void LevelFlow::_loadPanelOnce()
{
    if (panel_ && !panelLoaded_) {
        panelLoaded_ = true;
        panel_->load(*dirtyRects_, player_.setup().settings().dataDirectory);
    }
}

bool LevelFlow::_nextMusic()
{
    return audio_.nextMusic(player_.setup().settings().dataDirectory, random_);
}

// ------------------------------------------------------------ Single games

void LevelFlow::browseLayout(int step)
{
    const int layouts = Journey::kStages * Journey::kLevelsPerStage;
    chosenLayout_ = (chosenLayout_ + (step > 0 ? 1 : layouts - 1)) % layouts;
    _dealBrowsedLayout();
}

// The layout the browsing index names, on the chosen background.
bool LevelFlow::_dealBrowsedLayout()
{
    return _dealChosenLayout(chosenLayout_ / Journey::kLevelsPerStage, chosenLayout_ % Journey::kLevelsPerStage,
                             chosenBackground_);
}

bool LevelFlow::layoutSelect()
{
    _dealBrowsedLayout();
    return _showScreen(SplashScreen::kLayoutSelect);
}

// ------------------------------------------------------------------ a level

bool LevelFlow::restartLevel()
{
    // A level already won is not played again: its result is on its way.
    if (endTimer_.running() || !boardDealt_)
        return false;
    Diagnostics::print("Shuffling board...\n");
    hint_.drop();
    player_.restartLevel();
    if (!board_ || !board_->resetPlayState())
        return false;
    return _dealLevelAgain();
}

bool LevelFlow::_dealLevelAgain()
{
    Player& player = player_;
    if (player.mode() != MODE_SINGLE)
        return dealCurrentBoard();
    // A Single game is dealt on the layout and backdrop chosen for it.
    _closeScreenIfOpen();
    const bool dealt = _dealBrowsedLayout();
    player.startLevel();
    folder_.records().singleStarted(chosenLayout_);
    _nextMusic();
    boardDealt_ = true;
    return dealt;
}

void LevelFlow::boardCleared()
{
    folder_.records().boardCleared();
    audio_.fadeOutMusic(int(kEndPause));
    endTimer_.start();
}

void LevelFlow::tick()
{
    if (endTimer_.running()) {
        endTimer_.update();
        if (endTimer_.elapsed() > kEndPause) {
            endTimer_.stop();
            _endLevel();
        }
    }
}

void LevelFlow::_endLevel()
{
    leaveJourneyLevel();
    const bool journeyOver = player_.levelComplete();
    folder_.records().levelEnded();
    // The level is banked: kept now, not at quit, so that a kill, a crash
    // or a lost display after it costs nothing.
    folder_.saveProgress();
    if (journeyOver)
        _showScreen(SplashScreen::kJourneyWon);
    else
        _showScreen(SplashScreen::kLevelCompleted);
}

bool LevelFlow::nextLevel()
{
    _closeScreenIfOpen();
    Player& player = player_;
    player.resetLevelCounters();
    const Player::Advance advance = player.advanceLevel();
    if (advance == Player::Advance::JourneyEnded)
        _showScreen(SplashScreen::kJourneyWon);
    if (!board_ || !board_->resetPlayState())
        return false;
    if (player.mode() != MODE_SINGLE) {
        const bool dealt = dealCurrentBoard();
        // A new stage begins: the profile keeps it once the stage's first
        // level is dealt, so that it holds that level's starting banks.
        if (advance == Player::Advance::StagePassed)
            folder_.saveProgress();
        return dealt;
    }
    const bool shown = layoutSelect();
    _nextMusic();
    return shown;
}

bool LevelFlow::resetJourney()
{
    player_.resetJourney();
    _closeScreenIfOpen();
    bool dealt = true;
    if (board_ && board_->resetPlayState())
        dealt = dealCurrentBoard();
    folder_.saveProgress();
    return dealt;
}

void LevelFlow::beginNewJourney()
{
    player_.resetJourney();
    hint_.drop();
    if (board_ && board_->resetPlayState())
        dealCurrentBoard();
    folder_.saveProgress();
}

// ------------------------------------------------------------------ screens

bool LevelFlow::_showScreen(int screen)
{
    return game_.request(request::ShowScreen{screen});
}

void LevelFlow::_closeScreenIfOpen()
{
    game_.request(request::CloseScreenIfOpen{});
}
