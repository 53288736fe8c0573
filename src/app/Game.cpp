#include "app/Game.h"

#include "platform/AudioManager.h"
#include "ui/Billboard.h"
#include "files/BoardFile.h"
#include "ui/Button.h"
#include "ui/EffectsManager.h"
#include "files/StructuredStorage.h"
#include "rules/Journey.h"
#include "screens/Board.h"
#include "screens/Menu.h"
#include "screens/Panel.h"
#include "screens/Tileset.h"
#include "app/Player.h"
#include "screens/SplashScreen.h"
#include "ui/SpriteManager.h"
#include "ui/TextFlying.h"
#include "ui/ToolTip.h"
#include "ui/Widget.h"
#include "files/AtomicFile.h"
#include "files/Diagnostics.h"
#include "ui/DisplayText.h"
#include "platform/DisplayLoss.h"
#include "files/Format.h"
#include "platform/Platform.h"
#include "files/FileSystem.h"
#include "rules/Random.h"
#include "files/TimingTrace.h"
#include "files/resourcestrings.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// A file or folder of the player's as a person reads it: from the root,
// "~" for the home folder.
std::string readablePath(const std::string& path)
{
    return DisplayText::readableFolder(FileSystem::absolutePath(path), FileSystem::homeFolder());
}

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

// The level's clock, ticked with the play screen: after the board, so that
// a screen the board opens has stopped it, and before the panel shows it.
class LevelClock : public Widget {
public:
    explicit LevelClock(Player& player) : player_(player) {}
    bool tick(DirtyRectList& screen) override
    {
        (void)screen;
        player_.tickClock();
        return true;
    }

private:
    Player& player_;
};

}  // namespace

CGame::CGame(Player& player, SpriteManager& sprites)
    : player_(player), sprites_(sprites), playerShown_(player), toolTip_(std::make_unique<ToolTip>()),
      levelClock_(std::make_unique<LevelClock>(player))
{
    player_.setEvents(this);
    _listLayers();
}

CGame::~CGame()
{
    if (player_.events() == this)
        player_.setEvents(nullptr);
}

namespace {

// std::visit over one lambda for each kind of request.
template <class... Ways>
struct Overloaded : Ways... {
    using Ways::operator()...;
};
template <class... Ways>
Overloaded(Ways...) -> Overloaded<Ways...>;

}  // namespace

bool CGame::init(SDL_Surface* screen)
{
    return _initGame(screen);
}

bool CGame::shutdown()
{
    return _shutdownGame();
}

bool CGame::showScreen(int screen)
{
    return _showScreen(screen);
}

bool CGame::newBoard()
{
    return _dealCurrentBoard();
}

bool CGame::tick()
{
    return _tick();
}

bool CGame::render()
{
    return _render();
}

bool CGame::keyDown(const SDL_Event& event)
{
    return _keyDown(event);
}

bool CGame::mouseDown(const SDL_Event& event)
{
    return _mouseDown(event);
}

bool CGame::mouseMove(const SDL_Event& event)
{
    return _mouseMove(event);
}

bool CGame::request(const Request& asked)
{
    using namespace request;
    return std::visit(
        Overloaded{
            [this](const ShowScreen& r) { return _showScreen(r.screen); },
            [this](const StartPlay&) {
                // The layout screen's start: play begins on the chosen
                // layout, and the level is timed from here.
                if (openScreen() == SplashScreen::kLayoutSelect)
                    player_.startLevel();
                player_.resumeClock();
                _closeScreenIfOpen();
                return true;
            },
            [this](const CloseScreenIfOpen&) { return _closeScreenIfOpen(); },
            [this](const MainMenu&) {
                _keepBoardForLater();
                return _showScreen(SplashScreen::kGameSelect);
            },
            [this](const LayoutSelect&) { return _layoutSelect(); },
            [this](const NextLevel&) { return _nextLevel(); },
            [this](const ResetJourney&) { return _resetJourney(); },
            [this](const About&) {
                if (!_showScreen(SplashScreen::kAbout))
                    return false;
                _playClick();
                return true;
            },
            [this](const RestartLevel&) { return _restartLevel(); },
            [this](const ToggleFullScreen&) { return _toggleFullScreen(); },
            [this](const ChangeDepth& r) { return _changeDepth(r.step); },
            [this](const ToggleShadows&) { return _toggleShadows(); },
            [this](const StepEffectsVolume&) {
                // The click comes after the step, so that the new volume
                // is heard.
                audio_.cycleEffectsVolume();
                _playClick();
                return true;
            },
            [this](const StepMusicVolume&) {
                audio_.cycleMusicVolume();
                return true;
            },
            [this](const PairTaken& r) { return player_.matchFound(r.first, r.second); },
            [this](const BoardCleared&) {
                audio_.fadeOutMusic(int(kLevelEndPause));
                levelEndTimer_.start();
                return true;
            },
            [this](const NoMovesLeft&) {
                reportNoMoves();
                return true;
            },
            [this](const AwardWallpaper& r) { return unlockBackground(r.stage); },
            // The frame loop's own: asked of it through takeRequests.
            [](const FrameNow&) { return false; },
            [this](const Quit&) { return _quit(); },
        },
        asked);
}

bool CGame::post(const Request& asked)
{
    posted_.push_back(asked);
    return true;
}

LoopAsks CGame::takeRequests()
{
    LoopAsks asks;
    // What a request posts in turn is taken in the same call, as the
    // requests behind it are.
    while (!posted_.empty()) {
        const Request next = posted_.front();
        posted_.pop_front();
        if (std::holds_alternative<request::FrameNow>(next))
            asks.frameNow = true;
        else if (std::holds_alternative<request::Quit>(next))
            asks.quit = true;
        else
            request(next);
    }
    return asks;
}

bool CGame::command(Command code)
{
    bool handled = false;
    switch (code) {
    case Command::RestartLevel:
        handled = _restartLevel();
        break;
    case Command::Reshuffle:
        handled = _reshuffle();
        break;
    case Command::Undo:
        handled = _undo();
        break;
    case Command::Hint:
        handled = _hint();
        break;
    case Command::ToggleMenu:
        handled = _toggleMenu();
        break;
    case Command::About:
        handled = _showScreen(SplashScreen::kAbout);
        break;
    case Command::Help:
        handled = _showScreen(SplashScreen::kHelpFirst);
        break;
    case Command::StartBoard:
        handled = _startBoard();
        break;
    case Command::CloseScreen:
        handled = _closeScreenIfOpen();
        break;
    case Command::Quit:
        handled = _quit();
        break;
    case Command::NextLayout:
        handled = _browseLayout(1);
        break;
    case Command::PrevLayout:
        handled = _browseLayout(-1);
        break;
    case Command::GameSelect:
        _keepBoardForLater();
        handled = _showScreen(SplashScreen::kGameSelect);
        break;
    case Command::Play:
        handled = _play();
        break;
    case Command::BackgroundSelect:
        handled = _backgroundSelect();
        break;
    case Command::ModeSingle:
    case Command::ModeContinue:
    case Command::ModeNewJourney:
        handled = _chooseMode(code);
        break;
    case Command::Easy:
    case Command::Normal:
    case Command::Hard:
        handled = _chooseDifficulty(int(code) - int(Command::Easy));
        break;
    case Command::ScreenStart:
    case Command::ScreenPrevious:
    case Command::ScreenNext:
    case Command::ScreenClose:
        handled = _pageAction(code);
        break;
    default: {
        const int background = backgroundOf(code);
        if (background >= 0 && background < Journey::kStages) {
            handled = _chooseBackground(background);
            break;
        }
        return false;  // None, and any number no command has
    }
    }
    if (handled && code != Command::RestartLevel && code != Command::ToggleMenu && code != Command::Quit)
        _playClick();
    return handled;
}

int CGame::openScreen() const
{
    return splashScreen_ && splashScreen_->active() ? splashScreen_->screenId() : -1;
}

void CGame::markWholeScreen()
{
    if (dirtyRects_)
        dirtyRects_->setWholeScreen();
}

void CGame::reportNoMoves()
{
    if (!levelEndTimer_.running())
        _showScreen(SplashScreen::kNoMoves);
}

// --------------------------------------------------------- start and finish

bool CGame::_initGame(SDL_Surface* screen)
{
    Player& player = player_;
    const std::string& dataDirectory = player.setup().settings().dataDirectory;
    random_.seed(uint32_t(std::time(nullptr)));
    audio_.soundEffectsOn = player.setup().soundEffectsOn();
    audio_.musicOn = player.setup().musicOn();
    StructuredStorage& bags = sprites_.bags();
    bags.init(dataDirectory + "/ExpansionPack.bag");
    bags.init(dataDirectory + "/Data.bag");
    dirtyRects_ = std::make_unique<DirtyRectList>();
    dirtyRects_->setWholeScreen();
    const int width = screen ? screen->w : 1024;
    const int height = screen ? screen->h : 768;

    toolTip_->start(*dirtyRects_, dataDirectory);
    panel_ = std::make_unique<Panel>(0, height - kPanelHeight, width, kPanelHeight, playerShown_, sprites_, this);
    panelLoaded_ = false;
    tileset_ = std::make_unique<Tileset>(sprites_);
    board_ = std::make_unique<Board>(0, 0, width, height - kPanelHeight, sprites_, random_, this);
    board_->solvableDeals = player.setup().settings().solvableDeals != 0;
    board_->setAudio(&audio_);
    board_->loadResources(dataDirectory);
    TimingTrace::mark("board ready");
    menu_ = std::make_unique<Menu>((width - kMenuWidth) / 2, (height - kMenuHeight) / 2, kMenuWidth, kMenuHeight,
                                   dataDirectory, player.setup().settings(), sprites_, this);
    menu_->setAudio(&audio_);
    menu_->disable();
    menu_->loadBackdrop("Menu\\Menu_backdrop_00.jpg");
    splashScreen_ = std::make_unique<SplashScreen>(0, 0, width, height, playerShown_, sprites_, this);
    splashScreen_->setAudio(&audio_);
    splashScreen_->disable();
    TimingTrace::mark("menu ready");
    tileset_->load(player.setup().settings());
    TimingTrace::mark("tiles looked up");
    clickSound_ = audio_.loadSound(dataDirectory + "/Audio/MenuTick.ogg");
    board_->setTileset(tileset_.get());
    board_->setDropShadows(player.setup().settings().dropShadows != 0);
    panel_->setBoard(board_.get());
    _listLayers();
    return true;
}

void CGame::_listLayers()
{
    using When = Layer::When;
    const Layer all[] = {
        {&backgroundSprites_, When::Always, false, "background layers"},
        {board_.get(), When::BoardDealt, false, "tile layers"},
        {&gameSprites_, When::Always, false, "game layers"},
        {&effects_, When::Always, false, nullptr},
        {panel_.get(), When::Always, false, nullptr},
        {menu_.get(), When::Open, true, "Menu layer"},
        {splashScreen_.get(), When::Always, true, nullptr},
        {&hudSprites_, When::Always, false, "UI/HUD layers"},
        {toolTip_.get(), When::Always, false, "tooltip"},
    };
    layers_.clear();
    for (const Layer& layer : all)
        if (layer.widget != nullptr)
            layers_.push_back(layer);
    // The tooltip tells of the panel; without one it is not ticked.
    toolTip_->setSource(panel_.get());
    const std::initializer_list<Widget*> ticks = {toolTip_.get(), board_.get(), levelClock_.get(), panel_.get(),
                                                  &effects_};
    playTicks_.clear();
    for (Widget* widget : ticks)
        if (widget != nullptr)
            playTicks_.push_back(widget);
}

bool CGame::_hovered(const Layer& layer)
{
    return layer.when != Layer::When::Open || layer.widget->active();
}

bool CGame::_drawn(const Layer& layer) const
{
    return _hovered(layer) && (layer.when != Layer::When::BoardDealt || boardActive_);
}

void CGame::saveForExit()
{
    if (filesLocked_)
        return;
    _keepBoardForLater();
    _settleBeforeQuit();
    player_.save();
}

bool CGame::_shutdownGame()
{
    saveForExit();
    sprites_.releaseSprites();
    splashScreen_.reset();
    _releaseResources();
    boardActive_ = false;
    return true;
}

void CGame::_releaseResources()
{
    board_.reset();
    panel_.reset();
    panelLoaded_ = false;
    tileset_.reset();
    menu_.reset();
    if (toolTip_)
        toolTip_->release();
    effects_.release();
    sprites_.bags().release();
    _listLayers();
}

// ------------------------------------------------------------------ screens

bool CGame::_showScreen(int screen)
{
    if (!splashScreen_ || !dirtyRects_)
        return false;
    _closeScreenIfOpen();
    // A game that found its folder taken shows nothing but that news.
    if (filesLocked_ && screen != SplashScreen::kNotice) {
        _openNotice(noticeWaiting_);
        return true;
    }
    if (!splashScreen_->start(*dirtyRects_, screen))
        return false;
    player_.pauseClock();
    splashScreen_->enable();
    return true;
}

bool CGame::_closeScreenIfOpen()
{
    if (!splashScreen_ || !splashScreen_->active())
        return false;
    _clearBehindScreen();
    splashScreen_->end();
    splashScreen_->disable();
    player_.resumeClock();
    if (filesLocked_)
        _quit();
    return true;
}

void CGame::anotherGameHoldsTheFolder(const std::string& folder)
{
    filesLocked_ = true;
    noticeWaiting_ = resourcestrings_get(kAnotherGameText) + " " + readablePath(folder) + ". " +
                     resourcestrings_get(kAnotherGameText + 1);
    Diagnostics::print("WARNING: another game holds the player's folder %s; nothing is read or written\n",
                       folder.c_str());
}

void CGame::_openNotice(const std::string& text)
{
    splashScreen_->setNotice(text);
    _showScreen(SplashScreen::kNotice);
}

void CGame::tellPlayer(const std::string& text)
{
    Diagnostics::print("WARNING: %s\n", text.c_str());
    if (!filesLocked_)
        noticeWaiting_ = text;
}

// The message waiting is shown once nothing else is: not over a screen or
// the menu, nor in the pause at a level's end.
void CGame::_showNoticeIfDue()
{
    if (noticeWaiting_.empty() || filesLocked_ || openScreen() != -1 || (menu_ && menu_->active()) ||
        menuOpenRequest_ || levelEndTimer_.running())
        return;
    const std::string text = noticeWaiting_;
    noticeWaiting_.clear();
    _openNotice(text);
}

void CGame::_saveProgress()
{
    if (filesLocked_)
        return;
    Player& player = player_;
    std::string whyNot;
    if (player.writeProfile(&whyNot)) {
        saveFailureTold_ = false;
        return;
    }
    _tellSaveFailure(resourcestrings_get(kSaveFailedText).c_str(), player.setup().profilePath(), whyNot);
}

void CGame::_tellSaveFailure(const char* what, const std::string& path, const std::string& whyNot)
{
    if (saveFailureTold_)
        return;
    saveFailureTold_ = true;
    tellPlayer(Format::str("%s %s: %s.", what, readablePath(path).c_str(),
                           whyNot.empty() ? "the file could not be written" : whyNot.c_str()));
}

// The place of a screen that goes is drawn again: by the board when there
// is one; before the first deal nothing else would cover it, so it goes black.
void CGame::_clearBehindScreen()
{
    SDL_Rect area = splashScreen_->rect();
    dirtyRects_->add(area);
    SDL_Surface* surface = SDL_GetVideoSurface();
    if (!boardActive_ && surface != nullptr)
        SDL_FillRect(surface, &area, SDL_MapRGB(surface->format, 0, 0, 0));
}

// A quit while a level's result is up keeps what the screen promised: the
// level completed stays completed, and a finished journey starts afresh
// (its score is in the high-score table already).
void CGame::_settleBeforeQuit()
{
    Player& player = player_;
    switch (openScreen()) {
    case SplashScreen::kLevelCompleted:
        player.resetLevelCounters();
        player.advanceLevel();
        break;
    case SplashScreen::kJourneyWon:
    case SplashScreen::kGameCompleted:
        player.resetJourney();
        break;
    default:
        break;
    }
}

void CGame::_playClick()
{
    audio_.playSound(clickSound_);
}

// ------------------------------------------------------------------ dealing

bool CGame::_dealCurrentBoard()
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
    _nextMusic();
    boardActive_ = true;
    return true;
}

void CGame::_forgetSavedBoard()
{
    const std::string path = player_.setup().savedBoardPath();
    if (!BoardFile::remove(path))
        Diagnostics::print("WARNING: could not remove the saved board %s\n", path.c_str());
}

// The journey level in play is over (ended, or given up): nothing of it is
// kept for later.
void CGame::_leaveJourneyLevel()
{
    if (journeyLevelInPlay_) {
        journeyLevelInPlay_ = false;
        _forgetSavedBoard();
    }
}

void CGame::_keepBoardForLater()
{
    Player& player = player_;
    // Only a journey level still being played: not one cleared and waiting
    // for its result, nor a Single game.
    if (!player.setup().settings().resumeBoard || !journeyLevelInPlay_ || !boardActive_ || !board_ || !tileset_ ||
        levelEndTimer_.running() || board_->tilesInPlay() <= 0)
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
        _tellSaveFailure(resourcestrings_get(kSaveFailedText).c_str(), player.setup().savedBoardPath(), whyNot);
}

bool CGame::_resumeSavedBoard()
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
        _dropHint();
        tileset_->takeVariant(saved.tileSet);
        if (tileset_->variant() != saved.tileSet)
            Diagnostics::print("WARNING: tile set %d of the saved board cannot be shown whole; set %d is used\n",
                               int(saved.tileSet), tileset_->variant());
        if (board_->loadSavedPlay(*tileset_, saved.play, player.backdropName(-1), _firstBackdrop())) {
            _placeBoard();
            player.resumeLevel(saved.level);
            _nextMusic();
            boardActive_ = true;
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

bool CGame::_dealChosenLayout(int stage, int level, int background)
{
    if (!board_ || !tileset_)
        return false;
    dirtyRects_->setWholeScreen();
    Player& player = player_;
    return _dealCore(player.backdropName(background == -1 ? stage : background), player.layoutPath(stage, level));
}

bool CGame::_dealCore(const std::string& backdrop, const std::string& layout)
{
    _loadPanelOnce();
    _dropHint();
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
std::string CGame::_firstBackdrop()
{
    return std::string("Backgrounds\\") + Journey::backdropFile(0);
}

// A board just loaded, dealt or saved: its backdrop drawn again, the tile
// pool sized to it and the board centred on the screen.
void CGame::_placeBoard()
{
    if (Sprite* picture = board_->backdrop())
        dirtyRects_->add(picture->rect());
    tileset_->buildPool(int(board_->bricks().size()));
    board_->computeLayoutOffset();
}

// The panel's pictures are needed from the first board on, not by the
// screens before it: they load then, and the start-up stays short.
void CGame::_loadPanelOnce()
{
    if (panel_ && !panelLoaded_) {
        panelLoaded_ = true;
        panel_->load(*dirtyRects_, player_.setup().settings().dataDirectory);
    }
}

// The layout the browsing index names, on the chosen background.
bool CGame::_dealBrowsedLayout()
{
    return _dealChosenLayout(selectedLayout_ / Journey::kLevelsPerStage, selectedLayout_ % Journey::kLevelsPerStage,
                             selectedBackground_);
}

bool CGame::_layoutSelect()
{
    _dealBrowsedLayout();
    return _showScreen(SplashScreen::kLayoutSelect);
}

// ------------------------------------------------------------------ a level

bool CGame::_tick()
{
    if (!dirtyRects_)
        return false;
    _showNoticeIfDue();
    if (!boardActive_)
        return splashScreen_ ? splashScreen_->tick(*dirtyRects_) : true;
    if (levelEndTimer_.running()) {
        levelEndTimer_.update();
        if (levelEndTimer_.elapsed() > kLevelEndPause) {
            levelEndTimer_.stop();
            _endLevel();
        }
    }
    // The play screen ticks only while nothing is over the board.
    const bool menuOpen = menu_ && menu_->active();
    if (!menuOpen && !splashScreen_->active()) {
        if (hintCountdown_ != 0 && --hintCountdown_ == 0)
            board_->clearHint();
        for (Widget* widget : playTicks_)
            widget->tick(*dirtyRects_);
    }
    if (menuOpenRequest_) {
        menuOpenRequest_ = false;
        if (menu_)
            menu_->enable();
        if (panel_)
            panel_->tick(*dirtyRects_);
        player_.pauseClock();
    }
    if (menu_)
        menu_->tick(*dirtyRects_);
    if (!splashScreen_->tick(*dirtyRects_))
        _closeScreenIfOpen();
    // Only one popup a tick; the other request waits for the next.
    if (noHintsRequest_) {
        noHintsRequest_ = false;
        _showScreen(SplashScreen::kNoHints);
    } else if (noShufflesRequest_) {
        noShufflesRequest_ = false;
        _showScreen(SplashScreen::kNoShuffles);
    }
    // A tip of the panel's does not stay over a screen or the menu.
    if ((menu_ && menu_->active()) || splashScreen_->active())
        toolTip_->hide(*dirtyRects_);
    return true;
}

void CGame::_endLevel()
{
    _leaveJourneyLevel();
    const bool journeyOver = player_.levelComplete();
    // The level is banked: kept now, not at quit, so that a kill, a crash
    // or a lost display after it costs nothing.
    _saveProgress();
    if (journeyOver)
        _showScreen(SplashScreen::kJourneyWon);
    else
        _showScreen(SplashScreen::kLevelCompleted);
}

bool CGame::_nextLevel()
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
        const bool dealt = _dealCurrentBoard();
        // A new stage begins: the profile keeps it once the stage's first
        // level is dealt, so that it holds that level's starting banks.
        if (advance == Player::Advance::StagePassed)
            _saveProgress();
        return dealt;
    }
    const bool shown = _layoutSelect();
    _nextMusic();
    return shown;
}

bool CGame::_resetJourney()
{
    player_.resetJourney();
    _closeScreenIfOpen();
    bool dealt = true;
    if (board_ && board_->resetPlayState())
        dealt = _dealCurrentBoard();
    _saveProgress();
    return dealt;
}

// ----------------------------------------------------------------- drawing

bool CGame::_render()
{
    if (!dirtyRects_)
        return false;
    for (const Layer& layer : layers_)
        if (_drawn(layer) && !layer.widget->render(*dirtyRects_) && layer.name != nullptr) {
            Diagnostics::print("ERROR: rendering %s\n", layer.name);
            return false;
        }
    SDL_Surface* surface = SDL_GetVideoSurface();
    if (surface != nullptr && (surface->flags & SDL_DOUBLEBUF) != 0)
        SDL_Flip(surface);
    else if (surface != nullptr)
        dirtyRects_->flush();
    dirtyRects_->reset();
    return true;
}

// ------------------------------------------------------------ mouse and keys

bool CGame::_mouseDown(const SDL_Event& event)
{
    // A turn of the wheel comes as a press of buttons 4 and up: not a click.
    if (event.button.button >= SDL_BUTTON_WHEELUP)
        return false;
    const int x = event.button.x;
    const int y = event.button.y;
    // An open screen or menu is modal: only the open ones take clicks, and
    // a click outside them is swallowed.
    const bool modal = std::any_of(layers_.begin(), layers_.end(),
                                   [](const Layer& layer) { return layer.modal && layer.widget->active(); });
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        Widget& widget = *layer->widget;
        if ((modal && !layer->modal) || !widget.inside(x, y))
            continue;
        // A menu item sounds and the menu is drawn again; a screen's and
        // the panel's buttons have their own frames.
        if (widget.click(x, y) && &widget == menu_.get()) {
            _playClick();
            dirtyRects_->add(menu_->rect());
        }
        return true;
    }
    return modal;
}

bool CGame::_mouseMove(const SDL_Event& event)
{
    // Hover effects only follow real movement.
    if (event.motion.xrel == 0 && event.motion.yrel == 0)
        return false;
    const int x = event.motion.x;
    const int y = event.motion.y;
    for (const Layer& layer : layers_)
        if (_hovered(layer))
            layer.widget->hover(x, y);
    return true;
}

bool CGame::_keyDown(const SDL_Event& event)
{
    // The hot keys are the panel's commands, click sound included.
    switch (event.key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_SPACE:
        return _toggleMenu();
    case SDLK_PERIOD:
        return command(Command::NextLayout);
    case SDLK_COMMA:
        return command(Command::PrevLayout);
    case SDLK_u:
        return command(Command::Undo);
    case SDLK_h:
        return command(Command::Hint);
    case SDLK_r:
        return command(Command::Reshuffle);
    case SDLK_q:
        return command(Command::Quit);
    case SDLK_c:
        if (!player_.setup().settings().cheatsEnabled || !boardInPlay())
            return false;
        return request(request::BoardCleared{});
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
        return boardInPlay() && board_->moveCursor(arrowDirection(event.key.keysym.sym));
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return boardInPlay() && board_->pickAtCursor();
    default:
        return false;
    }
}

bool CGame::boardInPlay() const
{
    return boardActive_ && board_ && !(splashScreen_ && splashScreen_->active()) && !(menu_ && menu_->active()) &&
           !menuOpenRequest_ && !levelEndTimer_.running();
}

// ----------------------------------------------------------------- commands

void CGame::_dropHint()
{
    if (hintCountdown_ != 0) {
        hintCountdown_ = 0;
        if (board_)
            board_->clearHint();
    }
}

bool CGame::_restartLevel()
{
    // A level already won is not played again: its result is on its way.
    if (levelEndTimer_.running() || !boardActive_)
        return false;
    Diagnostics::print("Shuffling board...\n");
    _dropHint();
    player_.restartLevel();
    if (!board_ || !board_->resetPlayState())
        return false;
    return _dealLevelAgain();
}

bool CGame::_dealLevelAgain()
{
    Player& player = player_;
    if (player.mode() != MODE_SINGLE)
        return _dealCurrentBoard();
    // A Single game is dealt on the layout and backdrop chosen for it.
    _closeScreenIfOpen();
    const bool dealt = _dealBrowsedLayout();
    player.startLevel();
    _nextMusic();
    boardActive_ = true;
    return dealt;
}

bool CGame::_reshuffle()
{
    Player& player = player_;
    if (!boardInPlay())
        return false;
    if (!player.useReshuffle()) {
        noShufflesRequest_ = true;
        return false;
    }
    board_->shuffleTiles(*tileset_, player.currentRecord().difficulty);
    dirtyRects_->add(board_->rect());
    _dropHint();
    return true;
}

bool CGame::_undo()
{
    Diagnostics::print("UNDO called...\n");
    if (!boardInPlay() || !board_->undo())
        return false;
    player_.chargeUndo();
    return true;
}

bool CGame::_hint()
{
    Diagnostics::print("HINT called...\n");
    Player& player = player_;
    if (!boardInPlay())
        return false;
    if (!player.useHint()) {
        // No pair stays marked under the popup that says there is no hint.
        _dropHint();
        noHintsRequest_ = true;
        return false;
    }
    if (board_->hint()) {
        hintCountdown_ = kHintTicks;
        return true;
    }
    return _showScreen(SplashScreen::kNoMoves);
}

bool CGame::_nextMusic()
{
    return audio_.nextMusic(player_.setup().settings().dataDirectory, random_);
}

bool CGame::_quit()
{
    audio_.stopMusic();
    return post(request::Quit{});
}

bool CGame::_toggleMenu()
{
    // Before a level has been played there is nothing for the menu to pause.
    Player& player = player_;
    if (!menu_ || player.levelClock().elapsed() == 0 || levelEndTimer_.running())
        return false;
    if (menu_->active()) {
        menu_->disable();
        player.resumeClock();
        menu_->requestRedraw();
    } else {
        menuOpenRequest_ = true;
        menu_->requestRedraw();
    }
    return true;
}

bool CGame::_startBoard()
{
    if (_resumeSavedBoard())
        return true;
    const bool dealt = _dealCurrentBoard();
    const ProgressRecord& record = player_.currentRecord();
    if (record.stage == 0 && record.level == 0)
        _showScreen(SplashScreen::kHelpFirst);
    return dealt;
}

bool CGame::_play()
{
    Player& player = player_;
    const ProgressRecord& record = player.currentRecord();
    if (record.stage == 0 && record.level == 0) {
        // A journey whose first level is under way goes on as it is: the
        // difficulty is asked only of a journey not yet begun.
        if (player.mode() == MODE_JOURNEY && _resumeSavedBoard())
            return true;
        if (player.mode() == MODE_JOURNEY && journeyLevelInPlay_)
            return _startBoard();
        return _showScreen(SplashScreen::kDifficultySelect);
    }
    if (player.mode() != MODE_SINGLE)
        return _startBoard();
    return _showScreen(SplashScreen::kDifficultySelect);
}

bool CGame::_backgroundSelect()
{
    _startBoard();
    player_.pauseClock();
    return _showBackgroundChoice();
}

bool CGame::_showBackgroundChoice()
{
    if (!_showScreen(SplashScreen::kBackgroundSelect))
        return false;
    // The background in hand shows as chosen.
    if (Billboard* choices = splashScreen_->billboard())
        for (size_t i = 0; i < choices->buttonCount(); ++i)
            if (choices->button(i).command() == backgroundCommand(selectedBackground_))
                choices->button(i).setState(Button::kSelected);
    return true;
}

bool CGame::_chooseMode(Command code)
{
    Player& player = player_;
    if (code == Command::ModeSingle) {
        // The journey level in hand is given up for the Single game (its
        // banks go back to the level's start), and its saved board with it.
        _leaveJourneyLevel();
        player.setMode(MODE_SINGLE);
        return _play();
    }
    if (code == Command::ModeContinue) {
        player.setMode(MODE_JOURNEY);
        return _play();
    }
    player.setMode(MODE_NEW_JOURNEY);
    player.resetJourney();
    _dropHint();
    if (board_ && board_->resetPlayState())
        _dealCurrentBoard();
    _saveProgress();
    return _play();
}

bool CGame::_chooseBackground(int n)
{
    if (n < 0 || n > player_.backgroundCount())
        return false;
    if (splashScreen_)
        splashScreen_->clearSelection();
    selectedBackground_ = n;
    return true;
}

bool CGame::_chooseDifficulty(int difficulty)
{
    Player& player = player_;
    player.setDifficulty(difficulty);
    if (player.mode() != MODE_SINGLE) {
        const bool started = _startBoard();
        _saveProgress();
        return started;
    }
    // The board is dealt (help page 1 with it, a Single record being at its
    // first level), then the background choice replaces the help at once.
    return _backgroundSelect();
}

bool CGame::_browseLayout(int step)
{
    if (openScreen() != SplashScreen::kLayoutSelect)
        return true;
    const int layouts = Journey::kStages * Journey::kLevelsPerStage;
    selectedLayout_ = (selectedLayout_ + (step > 0 ? 1 : layouts - 1)) % layouts;
    _dealBrowsedLayout();
    player_.pauseClock();
    return true;
}

bool CGame::_pageAction(Command code)
{
    if (!splashScreen_ || !splashScreen_->active())
        return false;
    static const SplashScreen::PageAction kActions[] = {SplashScreen::PageAction::Start,
                                                        SplashScreen::PageAction::Previous,
                                                        SplashScreen::PageAction::Next, SplashScreen::PageAction::Close};
    return splashScreen_->pageAction(kActions[int(code) - int(Command::ScreenStart)]);
}

// ------------------------------------------------------------- video mode

bool CGame::_toggleFullScreen()
{
    VideoSettings& video = player_.setup().settings();
    if (video.hasFlag(SDL_FULLSCREEN) && !video.windowedAllowed) {
        _showScreen(SplashScreen::kResolution);
        return false;
    }
    video.flipFlag(SDL_FULLSCREEN);
    return _resetVideoMode();
}

bool CGame::_changeDepth(int step)
{
    // The menu steps among whole bytes a pixel; a depth between them (15
    // bits, from the settings file) steps to the next one either way.
    static const int kDepths[] = {8, 16, 24, 32};
    VideoSettings& video = player_.setup().settings();
    // The depths that way, nearest first; a step past the last is refused.
    std::vector<int> thatWay;
    for (int depth : kDepths)
        if (step > 0 ? depth > video.bitsPerPixel : depth < video.bitsPerPixel)
            thatWay.push_back(depth);
    if (step < 0)
        std::reverse(thatWay.begin(), thatWay.end());
    const size_t steps = size_t(step < 0 ? -int64_t(step) : int64_t(step));
    if (steps == 0 || steps > thatWay.size())
        return false;
    video.bitsPerPixel = thatWay[steps - 1];
    return _resetVideoMode();
}

bool CGame::_resetVideoMode()
{
    const VideoSettings& video = player_.setup().settings();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(1000);
    // The window's factor (Platform::chooseWindowScale) stays in the
    // environment; the scale method follows full screen and is read as the
    // video starts.
    Platform::chooseScaleMethod(video.hasFlag(SDL_FULLSCREEN));
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        _quit();
        return false;
    }
    SDL_Surface* surface = SDL_SetVideoMode(video.width, video.height, video.bitsPerPixel, video.videoFlags);
    if (surface == nullptr)
        Diagnostics::print("Couldn't set %dx%d video mode: %s\n", video.width, video.height, SDL_GetError());
    SDL_WM_SetCaption(resourcestrings_get(313).c_str(), "quillmoor");
    DisplayLoss::renew();
    markWholeScreen();
    post(request::FrameNow{});
    return surface != nullptr;
}

bool CGame::_toggleShadows()
{
    uint8_t& shadows = player_.setup().settings().dropShadows;
    shadows = shadows ? 0 : 1;
    if (board_)
        board_->setDropShadows(shadows != 0);
    markWholeScreen();
    return true;
}

// ------------------------------------------------------------- files kept

bool CGame::unlockBackground(int stage)
{
    if (stage < 0 || stage >= Journey::kStages)
        return false;
    Player& player = player_;
    const std::string name = player.backdropName(stage);
    // Beside the data when run from the build folder, in the player's own
    // folder when installed.
    const std::string folder = player.setup().wallpaperFolder();
    const std::string target = player.setup().keptFilesFolder() + "\\" + name;
    if (FILE* existing = FileSystem::openFile(target, "rb")) {
        std::fclose(existing);
        return true;  // a wallpaper once written is the player's
    }
    const DataAccessor entry = sprites_.bags().findEntry(name);
    if (!entry.valid())
        return false;
    FileSystem::makeFolder(folder);
    // Written beside its final name and renamed when complete, so a failed
    // copy never leaves a broken wallpaper that would block the next try.
    AtomicFile out(target);
    const char* problem = nullptr;
    bool bagsFailed = false;
    std::string whyNot;
    if (!out.open("wb")) {
        problem = "could not open";
        whyNot = out.failureText();
    } else {
        const StructuredStorage::CopyResult copied = StructuredStorage::copyEntry(entry, out.stream());
        // A write straight to the stream leaves its cause in errno alone.
        const int writeError = errno;
        bagsFailed = copied == StructuredStorage::CopyResult::ReadFailed;
        if (bagsFailed) {
            problem = "could not read the bags for";
        } else if (copied == StructuredStorage::CopyResult::WriteFailed) {
            problem = "could not write";
            whyNot = FileSystem::failureText(writeError);
        } else if (!out.commit()) {
            problem = "could not write";
            whyNot = out.failureText();
        }
    }
    if (problem == nullptr)
        return true;
    Diagnostics::print("ERROR: %s the wallpaper %s at %s\n", problem, name.c_str(), target.c_str());
    // Damaged bags are not the player's folder's fault.
    if (!bagsFailed)
        _tellSaveFailure(resourcestrings_get(kWallpaperFailedText).c_str(), target, whyNot);
    return false;
}

bool CGame::loadHighScores(HighScores::Table& table) const
{
    return HighScores::load(player_.setup().highScorePath(), table);
}

bool CGame::saveHighScores(const HighScores::Table& table) const
{
    return HighScores::save(player_.setup().highScorePath(), table);
}

// ------------------------------------------------------- what the player asks

bool CGame::riseScoreText(const Point& at, const std::string& text)
{
    auto effect = std::make_unique<TextFlying>();
    effect->setText(player_.setup().settings().dataDirectory + "/Fonts/times.ttf", 24, 255, 255, 255, 255, text);
    effect->setMotion(at, 0.0f, -1.5f, 1000);
    return effects_.add(std::move(effect));
}

void CGame::stageWon(int stage)
{
    post(request::AwardWallpaper{stage});
}

void CGame::highScoresNotSaved(const std::string& path, const std::string& whyNot)
{
    _tellSaveFailure(resourcestrings_get(kHighScoresFailedText).c_str(), path, whyNot);
}
