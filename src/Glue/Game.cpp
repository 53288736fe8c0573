/*
 * Turns numbered messages, panel commands and SDL user events into work on the board, the tileset,
 * the player, the sound and the screen. dispatch() and command() pick a private handler, and hot
 * keys go through command() as well. MSG_INIT has to come first, since it builds the board, the
 * tileset and the list of dirty rectangles; dealing the current board then sets boardActive_,
 * which ticking, tile drawing and the board commands test. A cleared board starts a timer that
 * _tick() watches before it ends the level. Changes gather in dirtyRects_ until _render() has
 * drawn them and empties the list.
 */
#include "Glue/Game.h"

#include "AudioManager.h"
#include "EffectsManager.h"
#include "Glue/StructuredStorage.h"
#include "Journey.h"
#include "Mahjongg/Board.h"
#include "Mahjongg/Tileset.h"
#include "Player.h"
#include "SpriteManager.h"
#include "TextFlying.h"
#include "Util/AtomicFile.h"
#include "Util/Diagnostics.h"
#include "Util/Platform.h"
#include "Util/Random.h"

#include <cstdio>
#include <ctime>
#include <memory>

CGame& CGame::instance()
{
    static CGame game;
    return game;
}

CGame::CGame()
{
    Player::instance().setEvents(this);
}

CGame::~CGame()
{
    // Another receiver may have been set since the constructor ran, so only this object's own
    // registration is taken back. Without this the player would keep a pointer to a destroyed
    // object.
    if (Player::instance().events() == this)
        Player::instance().setEvents(nullptr);
}

// What p1 holds depends on the code: a surface, an SDL event, or a whole number packed into the
// pointer. A caller must match the cast made here. The result is the handler's own, and a code
// without a handler gives false.
bool CGame::dispatch(int code, void* p1, uint32_t p2)
{
    switch (code) {
    case MSG_SHOW_SCREEN:
        return _showScreen(int(p2));
    case MSG_INIT:
        return _initGame(static_cast<SDL_Surface*>(p1));
    case MSG_NEW_BOARD:
        return _dealCurrentBoard();
    case MSG_SHUTDOWN:
        return _shutdownGame();
    case MSG_RESET_JOURNEY:
        return _resetJourney();
    case MSG_TICK:
        return _tick();
    case MSG_RENDER:
        return _render();
    case MSG_MOUSE_DOWN:
        return p1 != nullptr && _mouseDown(*static_cast<const SDL_Event*>(p1));
    case MSG_MOUSE_MOVE:
        return p1 != nullptr && _mouseMove(*static_cast<const SDL_Event*>(p1));
    case MSG_KEY_DOWN:
        return p1 != nullptr && _keyDown(*static_cast<const SDL_Event*>(p1));
    case MSG_BOARD_CLEARED:
        AudioManager::instance().fadeOutMusic(int(kLevelEndPause));
        // The fade above gets the same length as this pause. The level ends later, when _tick()
        // finds the timer past kLevelEndPause.
        levelEndTimer_.start();
        return true;
    case MSG_JOURNEY_END:
        return _showScreen(2);
    case MSG_CLOSE_SCREEN:
        Player::instance().resumeClock();
        _closeScreenIfOpen();
        return true;
    case MSG_GAME_SELECT:
        return _showScreen(14);
    case MSG_MATCH_FOUND:
        Player::instance().matchFound(uint32_t(reinterpret_cast<uintptr_t>(p1)), p2);
        return true;
    case MSG_AWARD_WALLPAPER:
        // The signed cast mirrors the one in stageWon(), so a stage of -1 comes back as -1 and
        // unlockBackground() turns it down.
        return unlockBackground(int(reinterpret_cast<intptr_t>(p1)));
    case MSG_LAYOUT_SELECT:
        return _layoutSelect();
    case MSG_SHOW_SCREEN_ID:
        return _showScreen(int(reinterpret_cast<intptr_t>(p1)));
    case MSG_CLOSE_SCREEN_IF_OPEN:
        return _closeScreenIfOpen();
    case MSG_NEXT_LEVEL:
        return _nextLevel();
    case MSG_QUIT:
        return _quit();
    default:
        // MSG_STAGE_PASSED has no handler, and codes past MSG_QUIT are not
        // messages.
        return false;
    }
}

// Returns whether the command was carried out, which also decides the click sound. Hot keys arrive
// here from _keyDown(), so a key and its button behave alike.
bool CGame::command(int code)
{
    bool handled = false;
    switch (code) {
    case CMD_RESTART_LEVEL:
        handled = _restartLevel();
        break;
    case CMD_RESHUFFLE:
        handled = _reshuffle();
        break;
    case CMD_UNDO:
        handled = _undo();
        break;
    case CMD_HINT:
        handled = _hint();
        break;
    case CMD_QUIT:
        handled = _quit();
        break;
    default:
        // The menu, the screens and their choices answer the rest once the
        // controller has them.
        return false;
    }
    // A refused command stays silent, for example an undo while no board is active.
    if (handled && code != CMD_RESTART_LEVEL && code != CMD_TOGGLE_MENU && code != CMD_QUIT)
        _playClick();
    return handled;
}

bool CGame::userEvent(const SDL_Event& event)
{
    switch (event.user.code) {
    case UE_MATCH:
        // Both values of a match travel through the SDL queue packed into the event's two
        // pointers; data1 is unpacked in dispatch(), data2 here.
        return dispatch(MSG_MATCH_FOUND, event.user.data1, uint32_t(reinterpret_cast<uintptr_t>(event.user.data2)));
    case UE_STAGE_WON:
        return dispatch(MSG_AWARD_WALLPAPER, event.user.data1);
    default:
        return false;
    }
}

void CGame::markWholeScreen()
{
    // The list does not exist before MSG_INIT, and a focus event may ask for a repaint at any
    // time.
    if (dirtyRects_)
        dirtyRects_->setWholeScreen();
}

void CGame::reportNoMoves()
{
    // While the level-end pause runs the board has already been reported cleared, so a message
    // about missing moves would be wrong.
    if (!levelEndTimer_.running())
        _showScreen(20);
}

// --------------------------------------------------------- start and finish

bool CGame::_initGame(SDL_Surface* screen)
{
    Player& player = Player::instance();
    const std::string& dataDirectory = player.settings().dataDirectory;
    Random::instance().seed(uint32_t(std::time(nullptr)));
    StructuredStorage& bags = StructuredStorage::instance();
    bags.init(dataDirectory + "/ExpansionPack.bag");
    bags.init(dataDirectory + "/Data.bag");
    dirtyRects_ = std::make_unique<DirtyRectList>();
    dirtyRects_->setWholeScreen();
    // Without a surface the board is laid out for 1024 by 768.
    const int width = screen ? screen->w : 1024;
    const int height = screen ? screen->h : 768;

    tileset_ = std::make_unique<Tileset>();
    // The board takes the full width but leaves a strip of kPanelHeight at the bottom, so a click
    // there is outside the board.
    board_ = std::make_unique<Board>(0, 0, width, height - kPanelHeight);
    // The callbacks capture this object, which owns the board that holds them. Clearing goes
    // through dispatch() and so takes the same path as the cheat key.
    board_->onCleared = [this] { dispatch(MSG_BOARD_CLEARED); };
    board_->onNoMoves = [this] { reportNoMoves(); };
    board_->solvableDeals = player.settings().solvableDeals != 0;
    board_->loadResources(dataDirectory);
    tileset_->load(player.settings());
    clickSound_ = AudioManager::instance().loadSound(dataDirectory + "/Audio/MenuTick.ogg");
    return true;
}

bool CGame::_shutdownGame()
{
    SpriteManager::instance().releaseSprites();
    Player::instance().save();
    _releaseResources();
    // board_ is null from here on, and _tick() and _render() use it without a test whenever this
    // flag is set.
    boardActive_ = false;
    return true;
}

void CGame::_releaseResources()
{
    // The board goes before the tileset that its tiles were assigned from.
    board_.reset();
    tileset_.reset();
    EffectsManager::instance().release();
    StructuredStorage::instance().release();
}

// ------------------------------------------------------------------ screens

bool CGame::_showScreen(int screen)
{
    // The splash screens come with their own objects; until then there is
    // nothing to show.
    (void)screen;
    return false;
}

bool CGame::_closeScreenIfOpen()
{
    return false;
}

void CGame::_playClick()
{
    AudioManager::instance().playSound(clickSound_);
}

// ------------------------------------------------------------------ dealing

bool CGame::_dealCurrentBoard()
{
    _closeScreenIfOpen();
    // Fails before the player or the music is touched when _initGame() has not run or the
    // resources are already released.
    if (!board_ || !tileset_)
        return false;
    dirtyRects_->setWholeScreen();
    Player& player = Player::instance();
    _dealCore(player.backdropName(-1), player.layoutPath(-1, -1));
    player.startLevel();
    player.nextMusic();
    // From here on _tick() advances the board, _render() draws its tiles, and undo, hint and
    // reshuffle are accepted.
    boardActive_ = true;
    return true;
}

// Deals a given layout without starting a level on the player or changing the music, as
// _dealCurrentBoard() does; a caller that wants new music asks for it itself, as _nextLevel()
// does.
bool CGame::_dealChosenLayout(int stage, int level, int background)
{
    if (!board_ || !tileset_)
        return false;
    dirtyRects_->setWholeScreen();
    Player& player = Player::instance();
    // A background of -1 means the stage's own: stage 3 with -1 uses backdrop 3, while stage 3
    // with 5 uses backdrop 5 and still takes its layout from stage 3.
    return _dealCore(player.backdropName(background == -1 ? stage : background), player.layoutPath(stage, level));
}

bool CGame::_dealCore(const std::string& backdrop, const std::string& layout)
{
    // A countdown left from the last deal would otherwise run out during this one and clear a hint
    // on the new board.
    _dropHint();
    const std::string firstBackdrop = std::string("Backgrounds\\") + Journey::backdropFile(0);
    const bool loaded = board_->loadLayout(*tileset_, layout, backdrop, firstBackdrop);
    if (Sprite* picture = board_->backdrop())
        dirtyRects_->add(picture->rect());
    // The steps from here depend on their order. The pool is sized by the bricks the layout has
    // just loaded, so 144 bricks ask for a pool of 144; tiles are assigned from that pool, and
    // blocking is worked out on the finished board.
    tileset_->buildPool(int(board_->bricks().size()));
    tileset_->chooseVariant();
    board_->computeLayoutOffset();
    board_->assignTiles(*tileset_);
    board_->recomputeBlocking();
    return loaded;
}

bool CGame::_layoutSelect()
{
    const int stage = selectedBackground_;
    // The remainder keeps the level within 0 to 3 for a layout number that is not negative: 14
    // gives level 2. The stage comes from the chosen background, not from the layout number.
    _dealChosenLayout(stage, selectedLayout_ % 4, stage);
    return _showScreen(17);
}

// ------------------------------------------------------------------ a level

bool CGame::_tick()
{
    if (!boardActive_)
        return true;  // only the splash screen would tick
    if (levelEndTimer_.running()) {
        levelEndTimer_.update();
        if (levelEndTimer_.elapsed() > kLevelEndPause) {
            // Stopped before the level ends, so that the next tick does not end it a second time.
            levelEndTimer_.stop();
            _endLevel();
        }
    }
    // Zero means no hint is showing, and testing it first keeps the countdown from running below
    // zero. A count of 3 goes to 2, then 1, and the third tick clears the hint.
    if (hintCountdown_ != 0 && --hintCountdown_ == 0)
        board_->clearHint();
    board_->tick(*dirtyRects_, *tileset_);
    Player::instance().tickClock();
    EffectsManager::instance().tick(*dirtyRects_);
    // Only one popup a tick; the other request waits for the next.
    if (noHintsRequest_) {
        // The request was left by _hint() on an earlier call and is dropped here so that its popup
        // is asked for once. If a reshuffle was refused as well, that popup follows on the next
        // tick.
        noHintsRequest_ = false;
        _showScreen(19);
    } else if (noShufflesRequest_) {
        noShufflesRequest_ = false;
        _showScreen(18);
    }
    return true;
}

void CGame::_endLevel()
{
    if (Player::instance().levelComplete())
        dispatch(MSG_JOURNEY_END);
    else
        _showScreen(1);
}

bool CGame::_nextLevel()
{
    _closeScreenIfOpen();
    Player& player = Player::instance();
    // The counters are cleared before the player moves on, and advanceLevel() does the moving; its
    // result only chooses which message goes out. The deal below follows whichever result came
    // back.
    player.resetLevelCounters();
    switch (player.advanceLevel()) {
    case Player::Advance::StagePassed:
        dispatch(MSG_STAGE_PASSED);
        break;
    case Player::Advance::JourneyEnded:
        dispatch(MSG_JOURNEY_END);
        break;
    case Player::Advance::Stayed:
    case Player::Advance::NextLevel:
        break;
    }
    if (!board_ || !board_->resetPlayState())
        return false;
    // Outside single mode the deal uses the place the player has just advanced to. Single mode
    // deals the chosen layout again, and that path leaves the music alone, so it is changed
    // separately.
    if (player.mode() != MODE_SINGLE)
        return _dealCurrentBoard();
    const bool shown = _layoutSelect();
    player.nextMusic();
    return shown;
}

bool CGame::_resetJourney()
{
    Player::instance().resetJourney();
    _closeScreenIfOpen();
    if (board_ && board_->resetPlayState())
        return _dealCurrentBoard();
    // The journey has been reset even when there is no board to deal on, so this still counts as
    // done.
    return true;
}

// ----------------------------------------------------------------- drawing

bool CGame::_render()
{
    if (!dirtyRects_)
        return false;
    SpriteManager& sprites = SpriteManager::instance();
    // The calls run from back to front: groups 0 to 3 lie under the tiles, 4 to 13 over them, then
    // come the effects, and 14 to 16 cover everything. Moving a call changes what hides what.
    if (!sprites.renderGroups(*dirtyRects_, 0, 3)) {
        Diagnostics::print("ERROR: rendering background layers\n");
        // Leaving early, here and below, skips the reset at the end, so the dirty rectangles are
        // kept for the next frame.
        return false;
    }
    if (boardActive_ && !board_->render(*dirtyRects_, *tileset_, Player::instance().settings().dropShadows != 0)) {
        Diagnostics::print("ERROR: rendering tile layers\n");
        return false;
    }
    if (!sprites.renderGroups(*dirtyRects_, 4, 13)) {
        Diagnostics::print("ERROR: rendering game layers\n");
        return false;
    }
    EffectsManager::instance().render(*dirtyRects_);
    if (!sprites.renderGroups(*dirtyRects_, 14, 16)) {
        Diagnostics::print("ERROR: rendering UI/HUD layers\n");
        return false;
    }
    SDL_Surface* surface = SDL_GetVideoSurface();
    // A double-buffered surface has to be swapped as a whole; otherwise the dirty list brings the
    // screen up to date. That needs its rectangles, so they are reset only afterwards.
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
    const int x = event.button.x;
    const int y = event.button.y;
    // A press outside the board, or before there is one, is reported as not handled.
    if (board_ && board_->inside(x, y)) {
        board_->click(x, y);
        return true;
    }
    return false;
}

bool CGame::_mouseMove(const SDL_Event& event)
{
    // Hover effects only follow real movement.
    if (event.motion.xrel == 0 && event.motion.yrel == 0)
        return false;
    if (board_) {
        const bool inside = board_->inside(event.motion.x, event.motion.y);
        // The board hears of moves outside it too, with inside false, so it can tell that the
        // pointer is no longer over it.
        board_->hover(event.motion.x, event.motion.y, inside);
    }
    return true;
}

bool CGame::_keyDown(const SDL_Event& event)
{
    // The hot keys are the panel's commands, click sound included.
    switch (event.key.keysym.sym) {
    case SDLK_u:
        return command(CMD_UNDO);
    case SDLK_h:
        return command(CMD_HINT);
    case SDLK_r:
        return command(CMD_RESHUFFLE);
    case SDLK_q:
        return command(CMD_QUIT);
    case SDLK_c:
        if (!Player::instance().settings().cheatsEnabled)
            return false;
        // Sends the message a cleared board sends, so the level ends through the usual fade and
        // pause with the tiles still lying there.
        return dispatch(MSG_BOARD_CLEARED);
    default:
        return false;
    }
}

// ----------------------------------------------------------------- commands

void CGame::_dropHint()
{
    // A countdown other than zero is the sign that a hint is showing, so calling this without one
    // does nothing.
    if (hintCountdown_ != 0) {
        hintCountdown_ = 0;
        if (board_)
            board_->clearHint();
    }
}

bool CGame::_restartLevel()
{
    Diagnostics::print("Shuffling board...\n");
    _dropHint();
    // Comes before the deal, because _dealCurrentBoard() calls startLevel() and the level has to
    // start from the restored state.
    Player::instance().restoreLevelStart();
    if (!board_ || !board_->resetPlayState())
        return false;
    return _dealCurrentBoard();
}

bool CGame::_reshuffle()
{
    Player& player = Player::instance();
    // Tested before useReshuffle(), so that asking without an active board never reaches the
    // player's reshuffles.
    if (!boardActive_)
        return false;
    if (!player.useReshuffle()) {
        // The popup is left to the next _tick(); returning false also keeps the click from
        // sounding.
        noShufflesRequest_ = true;
        return false;
    }
    board_->shuffleTiles(*tileset_, player.currentRecord().difficulty);
    dirtyRects_->add(board_->rect());
    // A hint showing now was given for the tiles as they lay before the shuffle.
    _dropHint();
    return true;
}

bool CGame::_undo()
{
    Diagnostics::print("UNDO called...\n");
    // The player is charged only after the board has really taken a move back.
    if (!boardActive_ || !board_->undo())
        return false;
    Player::instance().chargeUndo();
    return true;
}

bool CGame::_hint()
{
    Diagnostics::print("HINT called...\n");
    Player& player = Player::instance();
    if (!boardActive_)
        return false;
    if (!player.useHint()) {
        noHintsRequest_ = true;
        return false;
    }
    if (board_->hint()) {
        // _tick() counts this down and clears the hint at zero. Another hint asked for meanwhile
        // sets it back to the full time.
        hintCountdown_ = kHintTicks;
        return true;
    }
    // The board found nothing to point out, so this asks for the same screen as reportNoMoves().
    return _showScreen(20);
}

// Quitting is only asked for here. The event goes through the queue to FrameLoop::handleEvent(),
// which sets its quit flag, and the loop ends after the pass it is in. The result is false when
// the queue would not take the event.
bool CGame::_quit()
{
    AudioManager::instance().stopMusic();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    return SDL_PushEvent(&quit) == 0;
}

// ------------------------------------------------------------- files kept

bool CGame::unlockBackground(int stage)
{
    // Valid stages run from 0 to Journey::kStages - 1; the number arrives through an event, so it
    // is checked before it picks a name.
    if (stage < 0 || stage >= Journey::kStages)
        return false;
    Player& player = Player::instance();
    const std::string name = player.backdropName(stage);
    const std::string folder = player.settings().dataDirectory + "\\Backgrounds";
    const std::string target = player.settings().dataDirectory + "\\" + name;
    if (FILE* existing = Platform::openFile(target, "rb")) {
        std::fclose(existing);
        return true;  // a wallpaper once written is the player's
    }
    const DataAccessor entry = StructuredStorage::instance().findEntry(name);
    // Tested before the folder is made, so a name that the bags do not hold leaves nothing on
    // disk.
    if (!entry.valid())
        return false;
    Platform::makeFolder(folder);
    // Written beside its final name and renamed when complete, so a failed
    // copy never leaves a broken wallpaper that would block the next try.
    AtomicFile out(target);
    if (!out.open("wb")) {
        Diagnostics::print("ERROR: could not open file to extract wallpaper/backdrop %s to\n", target.c_str());
        return false;
    }
    const StructuredStorage::CopyResult copied = StructuredStorage::copyEntry(entry, out.stream());
    if (copied == StructuredStorage::CopyResult::ReadFailed) {
        Diagnostics::print("ERROR: could not read data to extract wallpaper/backdrop %s to\n", target.c_str());
        return false;
    }
    // commit() runs only after a complete copy. Its own failure is reported like a failed write,
    // since either way the wallpaper did not reach its final name.
    if (copied == StructuredStorage::CopyResult::WriteFailed || !out.commit()) {
        Diagnostics::print("ERROR: could not write out data to extract wallpaper/backdrop %s to\n", target.c_str());
        return false;
    }
    return true;
}

bool CGame::loadHighScores(HighScores::Table& table) const
{
    return HighScores::load(Player::instance().highScorePath(), table);
}

bool CGame::saveHighScores(const HighScores::Table& table) const
{
    return HighScores::save(Player::instance().highScorePath(), table);
}

// ------------------------------------------------------- what the player asks

bool CGame::riseScoreText(const Point& at, const std::string& text)
{
    auto effect = std::make_unique<TextFlying>();
    effect->setText(Player::instance().settings().dataDirectory + "/Fonts/times.ttf", 24, 255, 255, 255, 255, text);
    // Screen y grows downwards, so the negative vertical speed makes the text rise.
    effect->setMotion(at, 0.0f, -1.5f, 1000);
    // The effects manager takes ownership; _tick() moves its effects and _render() draws them.
    return EffectsManager::instance().add(std::move(effect));
}

// Posts the win instead of writing the wallpaper inside the caller's call. Stage 3 travels as the
// pointer value 3 in data1, comes back through userEvent() as MSG_AWARD_WALLPAPER, and ends in
// unlockBackground(3).
void CGame::stageWon(int stage)
{
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = UE_STAGE_WON;
    event.user.data1 = reinterpret_cast<void*>(intptr_t(stage));
    // SDL_PushEvent() gives 0 on success. After a failure the event is gone and is not posted
    // again, so this win unlocks no wallpaper.
    if (SDL_PushEvent(&event) != 0)
        Diagnostics::print("ERROR: could not post the stage <%d> won event\n", stage);
}
