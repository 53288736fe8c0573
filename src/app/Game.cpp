/*
 * Joins the game's widgets and flow objects to the frame loop. Hot keys become commands, which
 * command() hands to the object concerned; clicks go to the layers, and widgets ask through
 * request() at once or through post() for later. Posted requests wait in a queue until
 * takeRequests() empties it. A tick moves the level, the board watch and the widgets on while they
 * note changed areas in the dirty list, which render() draws from and then resets. Before init()
 * there is no dirty list, so ticks and renders stop early. The layers and the tick list hold raw
 * pointers, so _listLayers() must follow any change of widgets.
 */
#include "app/Game.h"

#include "platform/AudioManager.h"
#include "platform/SystemClock.h"
#include "ui/EffectsManager.h"
#include "files/StructuredStorage.h"
#include "rules/Journey.h"
#include "app/LevelClock.h"
#include "screens/Board.h"
#include "screens/Menu.h"
#include "screens/Panel.h"
#include "screens/PauseVeil.h"
#include "screens/StuckWarning.h"
#include "screens/Tileset.h"
#include "app/Player.h"
#include "screens/SplashScreen.h"
#include "ui/SpriteManager.h"
#include "ui/TextFlying.h"
#include "ui/ToolTip.h"
#include "ui/Widget.h"
#include "rules/Random.h"
#include "files/Diagnostics.h"
#include "files/Format.h"
#include "files/TimingTrace.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// std::visit over one lambda for each kind of request.
template <class... Ways>
struct Overloaded : Ways... {
    using Ways::operator()...;
};
// Lets the braces in request() name no types: the compiler takes Ways from the lambdas listed
// there, which C++17 does for an aggregate only with this guide.
template <class... Ways>
Overloaded(Ways...) -> Overloaded<Ways...>;

}  // namespace

// The flow objects are given the unique_ptr members themselves, which are still empty here, so
// they see the widgets init() makes later and the nulls left after a release. Members are built in
// the order the header declares them, not in the order of this list, so a part that takes another
// must stay declared below it.
CGame::CGame(Player& player, SpriteManager& sprites)
    : player_(player), sprites_(sprites), playerShown_(player), toolTip_(std::make_unique<ToolTip>()),
      levelClock_(std::make_unique<LevelClock>(player)), folder_(player, sprites.bags()), hint_(board_),
      levelFlow_(player, audio_, random_, board_, tileset_, panel_, dirtyRects_, hint_, folder_, *this),
      screenFlow_(player, splashScreen_, menu_, dirtyRects_, levelFlow_, folder_, *this),
      playActions_(player, board_, tileset_, dirtyRects_, levelFlow_, screenFlow_, hint_, stuckWatch_),
      videoActions_(player, board_, tileset_, dirtyRects_, folder_, *this),
      pause_(player, audio_, veil_, toolTip_, dirtyRects_)
{
    player_.setEvents(this);
    // Makes both lists usable before init(): the tooltip, the level clock and the effects exist
    // already, while the other widgets are still null.
    _listLayers();
}

CGame::~CGame()
{
    // The player outlives this controller and may have been given another listener since, so the
    // pointer is cleared only if it is still this one.
    if (player_.events() == this)
        player_.setEvents(nullptr);
}

// ------------------------------------------------- commands and requests

bool CGame::request(const Request& asked)
{
    using namespace request;
    // There is no catch-all lambda, so a new kind of request does not compile until it has a way
    // of its own here. The ways must also agree on returning bool, as std::visit gives one result
    // type.
    return std::visit(
        Overloaded{
            [this](const ShowScreen& r) { return screenFlow_.showScreen(r.screen); },
            [this](const StartPlay&) { return screenFlow_.startPlay(); },
            [this](const CloseScreenIfOpen&) { return screenFlow_.closeScreenIfOpen(); },
            [this](const MainMenu&) { return screenFlow_.gameSelect(); },
            [this](const LayoutSelect&) { return levelFlow_.layoutSelect(); },
            [this](const NextLevel&) { return levelFlow_.nextLevel(); },
            [this](const ResetJourney&) { return levelFlow_.resetJourney(); },
            [this](const About&) {
                // request() adds no click of its own, unlike command(), so this way plays it, and
                // only once the screen has really opened.
                if (!screenFlow_.showScreen(SplashScreen::kAbout))
                    return false;
                _playClick();
                return true;
            },
            [this](const RestartLevel&) { return levelFlow_.restartLevel(); },
            [this](const ShowHighScores& r) { return screenFlow_.showHighScores(r.from); },
            [this](const LeaveHighScores&) { return screenFlow_.leaveHighScores(); },
            [this](const ToggleFullScreen&) { return videoActions_.toggleFullScreen(); },
            [this](const ChangeDepth& r) { return videoActions_.changeDepth(r.step); },
            [this](const ToggleShadows&) { return videoActions_.toggleShadows(); },
            [this](const StepTileLook&) { return videoActions_.stepTileLook(); },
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
            [this](const PairTaken& r) {
                folder_.records().pairTaken();
                return player_.matchFound(r.first, r.second);
            },
            [this](const BoardCleared&) {
                levelFlow_.boardCleared();
                return true;
            },
            [this](const NoMovesLeft&) {
                reportNoMoves();
                return true;
            },
            [this](const AwardWallpaper& r) { return folder_.unlockBackground(r.stage); },
            // The frame loop's own: asked of it through takeRequests.
            [](const FrameNow&) { return false; },
            [this](const Quit&) { return _quit(); },
        },
        asked);
}

// True means queued, not done: nothing happens until takeRequests() runs, so the caller can finish
// its own work before the game changes under it.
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
        // Copied out and removed before it runs, because carrying it out may add to the queue.
        // With A and B waiting, and A posting C, the order is A, B, C. A kind of request that
        // always posted itself again would keep this loop from ending.
        const Request next = posted_.front();
        posted_.pop_front();
        // These two become flags for the frame loop. Quit must not go to request(): that calls
        // _quit(), which posts Quit again, and the queue would never run empty. A Quit does not
        // end the loop here, so the requests behind it are still carried out.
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
        handled = levelFlow_.restartLevel();
        break;
    case Command::Reshuffle:
        handled = playActions_.reshuffle();
        break;
    case Command::Undo:
        handled = playActions_.undo();
        break;
    case Command::Redo:
        handled = playActions_.redo();
        break;
    case Command::NewGame:
        handled = screenFlow_.newGame();
        break;
    case Command::QuestionYes:
    case Command::QuestionNo:
        handled = screenFlow_.answer(code == Command::QuestionYes);
        break;
    case Command::Hint:
        handled = playActions_.hint();
        break;
    case Command::ToggleMenu:
        handled = screenFlow_.toggleMenu();
        break;
    case Command::About:
        handled = screenFlow_.showScreen(SplashScreen::kAbout);
        break;
    case Command::Help:
        handled = screenFlow_.showScreen(SplashScreen::kHelpFirst);
        break;
    case Command::StartBoard:
        handled = levelFlow_.startBoard();
        break;
    case Command::CloseScreen:
        handled = screenFlow_.closeScreenIfOpen();
        break;
    case Command::Quit:
        handled = _quit();
        break;
    case Command::Pause:
        // One command both ways: it plays on when paused, and otherwise passes on whether the
        // board is in play for PauseFlow to go by.
        handled = pause_.paused() ? pause_.playOn() : pause_.pause(boardInPlay());
        break;
    case Command::WayBack:
        handled = _wayBack();
        break;
    case Command::NextLayout:
        handled = screenFlow_.browseLayout(1);
        break;
    case Command::PrevLayout:
        handled = screenFlow_.browseLayout(-1);
        break;
    case Command::GameSelect:
        handled = screenFlow_.gameSelect();
        break;
    case Command::Play:
        handled = screenFlow_.play();
        break;
    case Command::BackgroundSelect:
        handled = screenFlow_.backgroundSelect();
        break;
    case Command::ModeSingle:
    case Command::ModeContinue:
    case Command::ModeNewJourney:
        handled = screenFlow_.chooseMode(code);
        break;
    case Command::Easy:
    case Command::Normal:
    case Command::Hard:
        // The difficulty is the distance from Easy, so Easy gives 0. Normal gives 1 and Hard 2
        // only while the three stand next to each other, in that order, in Command.
        handled = screenFlow_.chooseDifficulty(int(code) - int(Command::Easy));
        break;
    case Command::ScreenStart:
    case Command::ScreenPrevious:
    case Command::ScreenNext:
    case Command::ScreenClose:
        handled = screenFlow_.pageAction(code);
        break;
    case Command::ShowStatistics:
        handled = screenFlow_.showStatistics();
        break;
    case Command::CloseStatistics:
        handled = screenFlow_.closeStatistics();
        break;
    case Command::StatisticsEasier:
    case Command::StatisticsHarder:
        handled = screenFlow_.stepStatisticsDifficulty(code == Command::StatisticsEasier ? -1 : 1);
        break;
    default: {
        // The background choices have no cases of their own; backgroundOf() turns the code into a
        // number, and only 0 to Journey::kStages - 1 is taken. Anything else returns at once,
        // without a click.
        const int background = backgroundOf(code);
        if (background >= 0 && background < Journey::kStages) {
            handled = screenFlow_.chooseBackground(background);
            break;
        }
        return false;  // None, and any number no command has
    }
    }
    // The click tells the player that the command did something, so a refused one stays silent.
    // Restarting, the menu and quitting are left without it even when they succeed.
    if (handled && code != Command::RestartLevel && code != Command::ToggleMenu && code != Command::Quit)
        _playClick();
    return handled;
}

void CGame::markWholeScreen()
{
    if (dirtyRects_)
        dirtyRects_->setWholeScreen();
}

void CGame::windowAway(bool away)
{
    pause_.windowAway(away, boardInPlay());
}

// The answer is the smallest wait any ticked part allows, so it must follow the same branches as
// tick(). A part ticked there but left out here would stand still while the loop sleeps. If the
// sound device allows 3000 ms, a widget 400 and the menu 900, the result is 400.
uint32_t CGame::quietMs() const
{
    // An area still to be drawn or a request still waiting needs the next frame, so no sleep is
    // allowed.
    if (!dirtyRects_ || !dirtyRects_->nothingDue() || requestsWaiting())
        return 0;
    uint32_t quiet = audio_.idleDueIn(SystemClock().now());
    if (pause_.paused())
        return quiet;
    // Without a dealt board tick() returns after the splash screen, so the play widgets and the
    // menu have no say here either.
    if (!levelFlow_.boardDealt())
        return splashScreen_ ? std::min(quiet, splashScreen_->quietMs()) : quiet;
    // These move on or are looked at from tick to tick, so any one of them rules out a sleep,
    // however long the widgets could wait.
    if (screenFlow_.dueAtNextTick() || levelFlow_.levelEnding() || hint_.countdown() != 0 || hint_.pending() ||
        stuckWatch_.busy())
        return 0;
    // Under an open menu or screen the play widgets are not ticked, so a short wait of theirs must
    // not keep the loop awake.
    if (!(menu_ && menu_->active()) && !splashScreen_->active())
        for (const Widget* widget : playTicks_)
            quiet = std::min(quiet, widget->quietMs());
    if (menu_)
        quiet = std::min(quiet, menu_->quietMs());
    return std::min(quiet, splashScreen_->quietMs());
}

void CGame::pointerLeft()
{
    // A point outside the window lies on no widget, so whatever was hovered lets go.
    layers_.hover(-1, -1);
    if (toolTip_ && dirtyRects_)
        toolTip_->hide(*dirtyRects_);
}

void CGame::reportNoMoves()
{
    if (!levelFlow_.levelEnding())
        screenFlow_.askNoMoves(playActions_.noMovesScreen());
}

// Returns whether there may be news to tell about the board. It is used by
// _tellClearStateIfMoved(), which tick() calls later in the same frame.
bool CGame::_watchTheBoard()
{
    if (!board_ || !levelFlow_.boardDealt() || levelFlow_.levelEnding()) {
        if (stuckWatch_.verdict() == StuckWatch::Verdict::None)
            return false;
        // Reached once when a board goes or its level ends: the verdict is dropped and true
        // returned, so that the panel and the warning are cleared. On later ticks the verdict is
        // None and the answer is false.
        stuckWatch_.forget();
        return true;
    }
    const bool moved = stuckWatch_.tick(board_->grid());
    playActions_.showWaitingHint();
    return moved;
}

void CGame::_tellClearStateIfMoved(bool watchMoved)
{
    // What is shown depends on more than the watch. If the menu opens over a stuck board, the
    // verdict stays the same but over turns from false to true, and the warning must be hidden;
    // when the menu closes, it must come back. Turning the setting on or off counts in the same
    // way.
    const bool over = screenFlow_.overBoard() || pause_.paused();
    const bool warn = player_.setup().settings().warnWhenStuck != 0;
    if (!watchMoved && !clearStateStale_ && over == toldOverBoard_ && warn == toldWarn_)
        return;
    clearStateStale_ = false;
    toldOverBoard_ = over;
    toldWarn_ = warn;
    _tellClearState();
}

// Sends the verdict to the panel and to the warning, each only if it exists. With the setting off
// the panel gets NotTold and the warning is hidden, whatever the watch has found.
void CGame::_tellClearState()
{
    const bool tell = player_.setup().settings().warnWhenStuck != 0;
    const StuckWatch::Verdict verdict = stuckWatch_.verdict();
    if (panel_) {
        Panel::ClearState state = Panel::ClearState::NotTold;
        if (tell && verdict == StuckWatch::Verdict::Clears)
            state = Panel::ClearState::Clears;
        else if (tell && verdict == StuckWatch::Verdict::Stuck)
            state = Panel::ClearState::Stuck;
        else if (tell && verdict == StuckWatch::Verdict::Checking)
            state = Panel::ClearState::Checking;
        panel_->setClearState(state);
    }
    if (!stuckWarning_ || !dirtyRects_)
        return;
    if (!tell || verdict != StuckWatch::Verdict::Stuck) {
        stuckWarning_->hide(*dirtyRects_);
        // Forgets what was logged, so that a board that gets stuck again is logged again, even
        // with the same offer.
        toldStuck_ = -1;
        return;
    }
    // The search is asked about first: while it runs, the warning says so and does not yet claim
    // that there is no way back.
    const StuckWarning::Offer offer = stuckWatch_.lookingBack()  ? StuckWarning::Offer::LookingBack
                                      : stuckWatch_.undosBack() > 0 ? StuckWarning::Offer::WayBack
                                                                    : StuckWarning::Offer::NoWayBack;
    // The log hears of each new offer once, not at every tick.
    const int told = int(offer) + 3 * int(stuckWatch_.undosBack());
    // The offer and the undo count are packed into one number, which keeps them apart while the
    // three offers are numbered 0 to 2. A way back that grows from 4 undos to 5 raises it by 3,
    // and so is logged as a new offer.
    if (told != toldStuck_)
        Diagnostics::print("STUCK: the board can no longer be cleared; %s\n",
                           offer == StuckWarning::Offer::WayBack
                               ? Format::str("the way back is %u undos", unsigned(stuckWatch_.undosBack())).c_str()
                           : offer == StuckWarning::Offer::LookingBack ? "looking for the way back"
                                                                        : "no way back");
    toldStuck_ = told;
    // Under a screen, the menu or the veil it waits: the popup that says
    // "No moves" offers the way back itself.
    if (screenFlow_.overBoard() || pause_.paused())
        stuckWarning_->hide(*dirtyRects_);
    else
        stuckWarning_->show(*dirtyRects_, offer);
}

void CGame::settleBoardWatch()
{
    if (!board_ || !levelFlow_.boardDealt() || levelFlow_.levelEnding())
        return;
    // Takes the place of the watch's tick and leaves the answers ready, so they are told directly,
    // without the check for a change.
    stuckWatch_.settle(board_->grid());
    _tellClearState();
    playActions_.showWaitingHint();
}

bool CGame::wayBackOffered() const
{
    if (stuckWatch_.undosBack() == 0)
        return false;
    // The popup is itself a screen over the board, where the warning is hidden, so it has to count
    // as an offer on its own.
    if (screenFlow_.openScreen() == SplashScreen::kNoMovesWayBack)
        return true;
    return stuckWarning_ && stuckWarning_->active() && !screenFlow_.overBoard();
}

bool CGame::_wayBack()
{
    if (!wayBackOffered())
        return false;
    // wayBackOffered() was asked while the popup was still open; it is closed only now, so that
    // the undos run with that screen gone.
    if (screenFlow_.openScreen() == SplashScreen::kNoMovesWayBack)
        screenFlow_.closeScreenIfOpen();
    return playActions_.wayBack();
}

bool CGame::_quit()
{
    audio_.stopMusic();
    // The music stops at once, but the loop learns of the quit only when takeRequests() turns this
    // into its flag.
    return post(request::Quit{});
}

void CGame::_playClick()
{
    audio_.playSound(clickSound_);
}

// --------------------------------------------------------- start and finish

bool CGame::init(SDL_Surface* screen)
{
    Player& player = player_;
    const std::string& dataDirectory = player.setup().settings().dataDirectory;
    // The seed counts whole seconds, so two starts within the same second deal alike.
    random_.seed(uint32_t(std::time(nullptr)));
    // The panel and the warning made below have been told nothing yet, and the remembered state
    // might match the present one; this makes the next tick tell them anyway.
    clearStateStale_ = true;
    audio_.soundEffectsOn = player.setup().soundEffectsOn();
    audio_.musicOn = player.setup().musicOn();
    StructuredStorage& bags = sprites_.bags();
    bags.init(dataDirectory + "/ExpansionPack.bag");
    bags.init(dataDirectory + "/Data.bag");
    dirtyRects_ = std::make_unique<DirtyRectList>();
    dirtyRects_->setWholeScreen();
    // Without a surface the layout is that of a 1024 by 768 window: the board gets 768 - 168 = 600
    // rows, the panel starts at y 600, and the menu sits at (1024 - 800) / 2 = 112 and (768 - 600)
    // / 2 = 84.
    const int width = screen ? screen->w : 1024;
    const int height = screen ? screen->h : 768;

    toolTip_->start(*dirtyRects_, dataDirectory);
    panel_ = std::make_unique<Panel>(0, height - kPanelHeight, width, kPanelHeight, playerShown_, sprites_, this);
    levelFlow_.panelChanged();
    tileset_ = std::make_unique<Tileset>(sprites_);
    board_ = std::make_unique<Board>(0, 0, width, height - kPanelHeight, sprites_, random_, this);
    board_->solvableDeals = player.setup().settings().solvableDeals != 0;
    board_->setAudio(&audio_);
    board_->loadResources(dataDirectory);
    veil_ = std::make_unique<PauseVeil>(0, 0, width, height - kPanelHeight, dataDirectory);
    stuckWarning_ = std::make_unique<StuckWarning>(0, height - kPanelHeight, dataDirectory, this);
    TimingTrace::mark("board ready");
    menu_ = std::make_unique<Menu>((width - kMenuWidth) / 2, (height - kMenuHeight) / 2, kMenuWidth, kMenuHeight,
                                   dataDirectory, player.setup().settings(), sprites_, this);
    menu_->setAudio(&audio_);
    // The menu, and below it the splash screen, start closed; a screen opens only when one is
    // asked for.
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
    // The lists made by the constructor hold null for the widgets created above, so they must be
    // made again before the first tick.
    _listLayers();
    return true;
}

void CGame::_listLayers()
{
    using When = ScreenLayers::Layer::When;
    layers_.list({
        {&backgroundSprites_, When::Always, false, "background layers"},
        {board_.get(), When::BoardDealt, false, "tile layers"},
        {&gameSprites_, When::Always, false, "game layers"},
        {&effects_, When::Always, false, nullptr},
        {veil_.get(), When::Open, true, nullptr},
        {panel_.get(), When::Always, false, nullptr},
        {stuckWarning_.get(), When::Open, false, nullptr},
        {menu_.get(), When::Open, true, "Menu layer"},
        {splashScreen_.get(), When::Always, true, nullptr},
        {&hudSprites_, When::Always, false, "UI/HUD layers"},
        {toolTip_.get(), When::Always, false, "tooltip"},
    });
    // The tooltip tells of the panel; without one it is not ticked.
    toolTip_->setSource(panel_.get());
    const std::initializer_list<Widget*> ticks = {toolTip_.get(), board_.get(), levelClock_.get(), panel_.get(),
                                                  stuckWarning_.get(), &effects_};
    // Null widgets are left out, so tick() and quietMs() can call each entry unchecked. Before
    // init() and after a release only the tooltip, the level clock and the effects are left. The
    // order here is the order of ticking, not the order of the layers.
    playTicks_.clear();
    for (Widget* widget : ticks)
        if (widget != nullptr)
            playTicks_.push_back(widget);
}

void CGame::saveForExit()
{
    // The folder belongs to another running game, whose files must not be overwritten.
    if (folder_.locked())
        return;
    levelFlow_.keepBoardForLater();
    screenFlow_.settleBeforeQuit();
    // Saving comes last, so that whatever the two calls above leave in the player's state is
    // written with it.
    player_.save();
}

bool CGame::shutdown()
{
    // Must come first, while the board to be kept still exists.
    saveForExit();
    sprites_.releaseSprites();
    splashScreen_.reset();
    _releaseResources();
    levelFlow_.boardGone();
    return true;
}

void CGame::_releaseResources()
{
    board_.reset();
    panel_.reset();
    levelFlow_.panelChanged();
    tileset_.reset();
    menu_.reset();
    veil_.reset();
    stuckWarning_.reset();
    stuckWatch_.forget();
    pause_.forget();
    if (toolTip_)
        toolTip_->release();
    effects_.release();
    sprites_.bags().release();
    // The layers and the tick list still point at the widgets destroyed above, so they are made
    // again at once.
    _listLayers();
}

// ------------------------------------------------------------- a frame

bool CGame::tick()
{
    // Comes before the early returns, so the sound device is looked after while the game is paused
    // too. quietMs() counts on this by starting from the audio's wait.
    audio_.idle(SystemClock().now());
    if (!dirtyRects_)
        return false;
    // Paused, nothing moves: the veil stands until the player plays on.
    if (pause_.paused())
        return true;
    screenFlow_.showNoticeIfDue();
    if (!levelFlow_.boardDealt()) {
        // The watch runs even with no board dealt, because this is where it forgets the last one
        // and the warning goes.
        _tellClearStateIfMoved(_watchTheBoard());
        return splashScreen_ ? splashScreen_->tick(*dirtyRects_) : true;
    }
    levelFlow_.tick();
    // Comes after the level's tick, so a level that has just begun to end is no longer watched.
    // What the widgets below do to the board is seen on the next tick.
    const bool watchMoved = _watchTheBoard();
    // The play screen ticks only while nothing is over the board.
    const bool menuOpen = menu_ && menu_->active();
    if (!menuOpen && !splashScreen_->active()) {
        hint_.tick();
        for (Widget* widget : playTicks_)
            widget->tick(*dirtyRects_);
    }
    if (screenFlow_.takeMenuRequest()) {
        if (menu_)
            menu_->enable();
        // The panel is not among the ticked widgets while the menu is open, so this is its last
        // tick until the menu closes.
        if (panel_)
            panel_->tick(*dirtyRects_);
        player_.pauseClock();
    }
    if (menu_)
        menu_->tick(*dirtyRects_);
    if (!splashScreen_->tick(*dirtyRects_))
        screenFlow_.closeScreenIfOpen();
    screenFlow_.showPopupAsked();
    // Left until the menu, the screens and the popup have settled, so that a warning covered in
    // this tick is hidden in the same frame.
    _tellClearStateIfMoved(watchMoved);
    // A tip of the panel's does not stay over a screen or the menu.
    if ((menu_ && menu_->active()) || splashScreen_->active())
        toolTip_->hide(*dirtyRects_);
    return true;
}

bool CGame::render()
{
    // Returning here skips the reset below, so the list is not emptied by a frame that was not
    // drawn.
    if (!dirtyRects_ || !layers_.render(*dirtyRects_, levelFlow_.boardDealt()))
        return false;
    // A frame that drew nothing puts nothing on the display.
    SDL_Surface* surface = SDL_GetVideoSurface();
    presentPending_ = false;
    if (surface != nullptr && !dirtyRects_->nothingDue()) {
        // A flip shows the whole back buffer, so nothing stays pending. Otherwise only the listed
        // areas are sent, and if they are less than the whole screen, the loop is told through
        // presentPending() that the display may still need an event poll.
        if ((surface->flags & SDL_DOUBLEBUF) != 0) {
            SDL_Flip(surface);
        } else {
            presentPending_ = !dirtyRects_->wholeScreen();
            dirtyRects_->flush();
        }
    }
    // Only after the flush, which needs the areas; from here on the list gathers for the next
    // frame.
    dirtyRects_->reset();
    return true;
}

// ------------------------------------------------------------ mouse and keys

bool CGame::mouseDown(const SDL_Event& event)
{
    // A turn of the wheel comes as a press of buttons 4 and up: not a click.
    if (event.button.button >= SDL_BUTTON_WHEELUP)
        return false;
    // Paused, a click anywhere plays on and does nothing else.
    if (pause_.paused())
        return pause_.playOn();
    Widget* clicked = nullptr;
    const bool taken = layers_.click(event.button.x, event.button.y, clicked);
    // A menu item sounds and the menu is drawn again; a screen's and the
    // panel's buttons have their own frames.
    if (clicked != nullptr && clicked == menu_.get()) {
        _playClick();
        dirtyRects_->add(menu_->rect());
    }
    return taken;
}

bool CGame::mouseMove(const SDL_Event& event)
{
    // Hover effects only follow real movement, and nothing shows one
    // behind the veil.
    if ((event.motion.xrel == 0 && event.motion.yrel == 0) || pause_.paused())
        return false;
    layers_.hover(event.motion.x, event.motion.y);
    return true;
}

bool CGame::keyDown(const SDL_Event& event)
{
    // Paused, any key plays on and does nothing else.
    if (pause_.paused())
        return pause_.playOn();
    // A question takes its answer and nothing else.
    if (screenFlow_.question() != ScreenFlow::Question::None) {
        // These keys mean something else without a question: y is redo, n a new game and Escape
        // the menu. That is why this stands before the hot keys and why other keys are dropped.
        switch (event.key.keysym.sym) {
        case SDLK_y:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return command(Command::QuestionYes);
        case SDLK_n:
        case SDLK_ESCAPE:
            return command(Command::QuestionNo);
        default:
            return false;
        }
    }
    // The hot keys are the panel's commands, click sound included.
    switch (event.key.keysym.sym) {
    case SDLK_p:
        return command(Command::Pause);
    case SDLK_ESCAPE:
    case SDLK_SPACE:
        return screenFlow_.toggleMenu();
    case SDLK_PERIOD:
        return command(Command::NextLayout);
    case SDLK_COMMA:
        return command(Command::PrevLayout);
    case SDLK_u:
        return command(Command::Undo);
    case SDLK_y:
        return command(Command::Redo);
    case SDLK_n:
        return command(Command::NewGame);
    case SDLK_z:
        // Ctrl+Shift+Z as other programs have it; Z alone does nothing.
        if ((event.key.keysym.mod & KMOD_CTRL) == 0 || (event.key.keysym.mod & KMOD_SHIFT) == 0)
            return false;
        return command(Command::Redo);
    case SDLK_h:
        return command(Command::Hint);
    case SDLK_r:
        return command(Command::Reshuffle);
    case SDLK_b:
        return command(Command::WayBack);
    case SDLK_q:
        return command(Command::Quit);
    case SDLK_c:
        if (!player_.setup().settings().cheatsEnabled || !boardInPlay())
            return false;
        // Carried out at once, not posted, so the level's end has begun before the next event is
        // handled.
        return request(request::BoardCleared{});
    default:
        return playActions_.cursorKey(event.key.keysym.sym);
    }
}

// ------------------------------------------------------- what the player asks

bool CGame::riseScoreText(const Point& at, const std::string& text)
{
    auto effect = std::make_unique<TextFlying>();
    effect->setText(player_.setup().settings().dataDirectory + "/Fonts/times.ttf", 24, 255, 255, 255, 255, text);
    effect->setMotion(at, 0.0f, -1.5f, 1000);
    // The list of effects takes ownership; the text is ticked and drawn from there.
    return effects_.add(std::move(effect));
}

void CGame::stageWon(int stage)
{
    // Posted because the award copies a file out of the bags, which should not happen inside the
    // player's own call.
    post(request::AwardWallpaper{stage});
}

void CGame::highScoresNotSaved(const std::string& path, const std::string& whyNot)
{
    folder_.tellSaveFailure(kHighScoresFailedText, path, whyNot);
}
