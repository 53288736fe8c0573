#pragma once
// The game controller: owns the screen objects, takes every event the frame
// loop hands it, and ticks and draws each frame.

#include "ui/CommandTarget.h"
#include "platform/AudioManager.h"
#include "ui/DirtyRectList.h"
#include "ui/EffectsManager.h"
#include "app/FrameLoop.h"
#include "files/HighScores.h"
#include "app/Player.h"
#include "app/PlayerShown.h"
#include "platform/Timer.h"
#include "rules/Random.h"
#include "ui/SpriteLayers.h"

#include "platform/Graphics.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class Board;
class Menu;
class Panel;
class SplashScreen;
class SpriteManager;
class Tileset;
class ToolTip;
class Widget;

class CGame : public CommandTarget, public LoopTarget, public PlayerEvents {
public:
    static constexpr int kPanelHeight = 168;
    static constexpr int kMenuWidth = 800;
    static constexpr int kMenuHeight = 600;
    static constexpr uint32_t kHintTicks = 80;
    static constexpr uint32_t kLevelEndPause = 1000;
    // The texts of what the player is told of the files.
    static constexpr uint32_t kSaveFailedText = 450;
    static constexpr uint32_t kWallpaperFailedText = 451;
    static constexpr uint32_t kAnotherGameText = 452;  // and 453
    static constexpr uint32_t kHighScoresFailedText = 454;

    // The player's state and the sprites (with their bags) are the
    // caller's and outlive the controller.
    CGame(Player& player, SpriteManager& sprites);
    virtual ~CGame();

    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // Start and finish, with the window's surface (null without one).
    bool init(SDL_Surface* screen);
    bool shutdown();
    // The frame loop's calls.
    bool showScreen(int screen) override;
    bool tick() override;
    bool render() override;
    bool keyDown(const SDL_Event& event) override;
    bool mouseDown(const SDL_Event& event) override;
    bool mouseMove(const SDL_Event& event) override;
    void markWholeScreen() override;
    LoopAsks takeRequests() override;
    bool requestsWaiting() const override { return !posted_.empty(); }
    // The board in hand dealt afresh.
    bool newBoard();

    bool command(Command code) override;
    bool request(const Request& asked) override;
    bool post(const Request& asked) override;
    // The board found no pair to take; ignored while the level is ending.
    void reportNoMoves();

    DirtyRectList* dirtyRects() const { return dirtyRects_.get(); }
    Random& random() { return random_; }
    AudioManager& audio() { return audio_; }
    EffectsManager& effects() { return effects_; }
    SDL_Surface* screen() const { return dirtyRects_ ? SDL_GetVideoSurface() : nullptr; }
    bool boardActive() const { return boardActive_; }
    Board* board() const { return board_.get(); }
    Tileset* tileset() const { return tileset_.get(); }
    SplashScreen* splashScreen() const { return splashScreen_.get(); }
    Panel* panel() const { return panel_.get(); }
    Menu* menu() const { return menu_.get(); }
    ToolTip* toolTip() const { return toolTip_.get(); }
    // The number of the open screen, or -1 when none is open.
    int openScreen() const;
    int32_t selectedBackground() const { return selectedBackground_; }
    int32_t selectedLayout() const { return selectedLayout_; }
    bool menuOpenRequested() const { return menuOpenRequest_; }
    uint32_t hintCountdown() const { return hintCountdown_; }
    bool noHintsRequested() const { return noHintsRequest_; }
    bool noShufflesRequested() const { return noShufflesRequest_; }
    bool levelEnding() const { return levelEndTimer_.running(); }
    // The board is in play: dealt, nothing over it, its level not over. Only
    // then do undo, hint, reshuffle, the cheat and the board's keys act.
    bool boardInPlay() const;

    // Another game holds the player's folder: this one shows only a notice
    // that says so, and closing it quits; no file is read or written.
    void anotherGameHoldsTheFolder(const std::string& folder);
    bool filesLocked() const { return filesLocked_; }
    // A message for the player, shown in a popup as soon as nothing else is
    // on the screen.
    void tellPlayer(const std::string& text);
    const std::string& noticeWaiting() const { return noticeWaiting_; }
    // What a quit keeps, kept now: the board in hand, the profile and the
    // settings. For the way out, whichever way it goes.
    void saveForExit();

    // The player's high-score table (PlayerSetup::highScorePath).
    bool loadHighScores(HighScores::Table& table) const;
    bool saveHighScores(const HighScores::Table& table) const;

    // Copies a won stage's backdrop out of the bags as a wallpaper, into
    // PlayerSetup::wallpaperFolder.
    bool unlockBackground(int stage);

    // What the player asks of the screen: a rising score text, and the
    // stage-won request, posted for a later frame.
    bool riseScoreText(const Point& at, const std::string& text) override;
    void stageWon(int stage) override;
    void highScoresNotSaved(const std::string& path, const std::string& whyNot) override;

private:
    // One layer of the screen. The layers are drawn bottom first; the
    // topmost under the pointer takes a click.
    struct Layer {
        enum class When {
            Always,
            BoardDealt,  // drawn once a board is dealt; hovered and clicked always
            Open,        // drawn and hovered while the widget is active
        };
        Widget* widget;
        When when;
        // While it is open, nothing under it takes a click.
        bool modal;
        // Named in the error that gives the frame up when its drawing
        // fails; null for a layer whose failure is passed over.
        const char* name;
    };

    // The layers and the play screen's ticks, listed afresh from the
    // widgets there are now.
    void _listLayers();
    static bool _hovered(const Layer& layer);
    bool _drawn(const Layer& layer) const;
    bool _initGame(SDL_Surface* screen);
    bool _shutdownGame();
    void _releaseResources();
    bool _tick();
    bool _render();
    bool _mouseDown(const SDL_Event& event);
    bool _mouseMove(const SDL_Event& event);
    bool _keyDown(const SDL_Event& event);
    bool _dealCurrentBoard();
    // The level in hand dealt again: a journey level, or the Single layout
    // and backdrop the player chose.
    bool _dealLevelAgain();
    bool _dealChosenLayout(int stage, int level, int background);
    bool _dealCore(const std::string& backdrop, const std::string& layout);
    void _loadPanelOnce();
    static std::string _firstBackdrop();
    void _placeBoard();
    // The journey level in hand, kept for a later Continue: written at quit
    // and on the way to the main menu, taken up by the next start of a
    // journey board, dropped by a fresh deal and at the level's end.
    void _keepBoardForLater();
    bool _resumeSavedBoard();
    void _forgetSavedBoard();
    void _leaveJourneyLevel();
    void _endLevel();
    // The profile written now, as the journey has moved; a failure is told
    // to the player once.
    void _saveProgress();
    void _tellSaveFailure(const char* what, const std::string& path, const std::string& whyNot);
    void _showNoticeIfDue();
    void _openNotice(const std::string& text);
    bool _nextLevel();
    bool _resetJourney();
    bool _layoutSelect();
    bool _dealBrowsedLayout();
    bool _restartLevel();
    bool _reshuffle();
    bool _undo();
    bool _hint();
    bool _quit();
    // Starts the next piece of music.
    bool _nextMusic();
    bool _toggleMenu();
    bool _startBoard();
    bool _play();
    bool _backgroundSelect();
    bool _showBackgroundChoice();
    bool _chooseMode(Command code);
    bool _chooseBackground(int n);
    bool _chooseDifficulty(int difficulty);
    bool _browseLayout(int step);
    bool _pageAction(Command code);
    bool _toggleFullScreen();
    bool _changeDepth(int step);
    bool _resetVideoMode();
    bool _toggleShadows();
    void _settleBeforeQuit();
    void _dropHint();
    bool _showScreen(int screen);
    bool _closeScreenIfOpen();
    void _clearBehindScreen();
    void _playClick();

    Player& player_;
    SpriteManager& sprites_;
    // The player as the panel and the screens read it.
    PlayerShown playerShown_;
    // Sound and music for every part of the game; made before the parts
    // that play through it, and gone after them.
    AudioManager audio_;
    std::unique_ptr<Board> board_;
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<Tileset> tileset_;
    std::unique_ptr<Menu> menu_;
    std::unique_ptr<SplashScreen> splashScreen_;
    std::unique_ptr<DirtyRectList> dirtyRects_;
    bool boardActive_ = false;
    // A journey level is being played (dealt or resumed, and not ended).
    bool journeyLevelInPlay_ = false;
    bool filesLocked_ = false;
    // A failed save is told once; a save that works again makes the next
    // failure news.
    bool saveFailureTold_ = false;
    std::string noticeWaiting_;
    bool panelLoaded_ = false;
    bool menuOpenRequest_ = false;
    bool noHintsRequest_ = false;
    bool noShufflesRequest_ = false;
    uint32_t hintCountdown_ = 0;
    int32_t selectedBackground_ = 0;
    int32_t selectedLayout_ = 0;
    int32_t clickSound_ = -1;
    Timer levelEndTimer_;
    std::unique_ptr<ToolTip> toolTip_;
    // The sprite manager's groups drawn between the widgets.
    SpriteLayers backgroundSprites_{sprites_, 0, 3};
    SpriteLayers gameSprites_{sprites_, 4, 13};
    SpriteLayers hudSprites_{sprites_, 14, 16};
    // The level's clock as one of the play screen's ticks.
    std::unique_ptr<Widget> levelClock_;
    std::vector<Layer> layers_;
    // Ticked in this order while nothing is over the board.
    std::vector<Widget*> playTicks_;
    // Requests posted for later in the frame loop's pass, oldest first.
    std::deque<Request> posted_;
    // Deals, reshuffles and the music's choice draw from this one, so that
    // one seed gives one game.
    Random random_;
    // The scores rising from taken pairs.
    EffectsManager effects_;
};
