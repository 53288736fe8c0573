#pragma once
// The game controller: owns the screen objects, takes every event the frame
// loop hands it, and ticks and draws each frame. What a command or a request
// asks it hands to the part it concerns: the level (LevelFlow), what is over
// the board (ScreenFlow), the board's own commands (PlayActions), the video
// settings (VideoActions) and the player's folder (PlayerFolder).

#include "ui/CommandTarget.h"
#include "app/BoardHint.h"
#include "app/LevelFlow.h"
#include "app/PauseFlow.h"
#include "app/PlayActions.h"
#include "app/PlayerFolder.h"
#include "app/ScreenFlow.h"
#include "app/ScreenLayers.h"
#include "app/StuckWatch.h"
#include "app/VideoActions.h"
#include "platform/AudioManager.h"
#include "ui/DirtyRectList.h"
#include "ui/EffectsManager.h"
#include "app/FrameLoop.h"
#include "files/HighScores.h"
#include "app/Player.h"
#include "app/PlayerShown.h"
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
class StuckWarning;
class Tileset;
class PauseVeil;
class ToolTip;
class Widget;

class CGame : public CommandTarget, public LoopTarget, public PlayerEvents {
public:
    static constexpr int kPanelHeight = 168;
    static constexpr int kMenuWidth = 800;
    static constexpr int kMenuHeight = 600;
    static constexpr uint32_t kHintTicks = BoardHint::kTicks;
    static constexpr uint32_t kLevelEndPause = LevelFlow::kEndPause;
    // The texts of what the player is told of the files.
    static constexpr uint32_t kSaveFailedText = PlayerFolder::kSaveFailedText;
    static constexpr uint32_t kWallpaperFailedText = PlayerFolder::kWallpaperFailedText;
    static constexpr uint32_t kAnotherGameText = PlayerFolder::kAnotherGameText;  // and 453
    static constexpr uint32_t kHighScoresFailedText = PlayerFolder::kHighScoresFailedText;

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
    bool showScreen(int screen) override { return screenFlow_.showScreen(screen); }
    bool tick() override;
    bool render() override;
    bool keyDown(const SDL_Event& event) override;
    bool mouseDown(const SDL_Event& event) override;
    bool mouseMove(const SDL_Event& event) override;
    void markWholeScreen() override;
    // Away pauses a level in play (PauseWhenAway); the pointer gone from
    // the window leaves nothing hovered and no tip up.
    void windowAway(bool away) override;
    void pointerLeft() override;
    // How long the ticks to come would change nothing, on screen or off:
    // the quietest of every part that is ticked, the sound device's close
    // included. Paused with the veil drawn, only that.
    uint32_t quietMs() const override;
    bool presentPending() const override { return presentPending_; }
    LoopAsks takeRequests() override;
    bool requestsWaiting() const override { return !posted_.empty(); }
    // The board in hand dealt afresh.
    bool newBoard() { return levelFlow_.dealCurrentBoard(); }

    bool command(Command code) override;
    bool request(const Request& asked) override;
    bool post(const Request& asked) override;
    // The board found no pair to take: "No moves" at the end of the tick,
    // over the board as the last pair left it; ignored while the level is
    // ending.
    void reportNoMoves();

    DirtyRectList* dirtyRects() const { return dirtyRects_.get(); }
    Random& random() { return random_; }
    AudioManager& audio() { return audio_; }
    EffectsManager& effects() { return effects_; }
    SDL_Surface* screen() const { return dirtyRects_ ? SDL_GetVideoSurface() : nullptr; }
    bool boardActive() const { return levelFlow_.boardDealt(); }
    Board* board() const { return board_.get(); }
    Tileset* tileset() const { return tileset_.get(); }
    SplashScreen* splashScreen() const { return splashScreen_.get(); }
    Panel* panel() const { return panel_.get(); }
    Menu* menu() const { return menu_.get(); }
    ToolTip* toolTip() const { return toolTip_.get(); }
    // The number of the open screen, or -1 when none is open.
    int openScreen() const { return screenFlow_.openScreen(); }
    int32_t selectedBackground() const { return levelFlow_.chosenBackground(); }
    int32_t selectedLayout() const { return levelFlow_.chosenLayout(); }
    bool menuOpenRequested() const { return screenFlow_.menuOpenRequested(); }
    uint32_t hintCountdown() const { return hint_.countdown(); }
    bool noHintsRequested() const { return screenFlow_.noHintsRequested(); }
    bool noShufflesRequested() const { return screenFlow_.noShufflesRequested(); }
    bool levelEnding() const { return levelFlow_.levelEnding(); }
    // The board is in play: dealt, nothing over it, its level not over. Only
    // then do undo, hint, reshuffle, the cheat and the board's keys act.
    bool boardInPlay() const { return playActions_.boardInPlay(); }
    bool paused() const { return pause_.paused(); }
    PauseVeil* veil() const { return veil_.get(); }
    // Whether the board in play can still be cleared, and the word above
    // the panel when it cannot (WarnWhenStuck).
    const StuckWatch& stuckWatch() const { return stuckWatch_; }
    StuckWarning* stuckWarning() const { return stuckWarning_.get(); }
    // The way back is offered: on the warning, or on the "No moves" popup.
    bool wayBackOffered() const;
    // For tests and tools that play without a frame loop: waits for the
    // watch's answers about the board as it is, and tells them as a tick
    // would (the warning, the tooltip, a hint that waited).
    void settleBoardWatch();

    // Another game holds the player's folder: this one shows only a notice
    // that says so, and closing it quits; no file is read or written.
    void anotherGameHoldsTheFolder(const std::string& folder) { folder_.anotherGameHoldsIt(folder); }
    bool filesLocked() const { return folder_.locked(); }
    // The player's records, read at the start beside the profile.
    void loadRecords() { folder_.loadRecords(); }
    // A message for the player, shown in a popup as soon as nothing else is
    // on the screen.
    void tellPlayer(const std::string& text) { folder_.tellPlayer(text); }
    const std::string& noticeWaiting() const { return folder_.noticeWaiting(); }
    // What a quit keeps, kept now: the board in hand, the profile and the
    // settings. For the way out, whichever way it goes.
    void saveForExit();

    // The player's high-score table (PlayerSetup::highScorePath).
    bool loadHighScores(HighScores::Table& table) const { return folder_.loadHighScores(table); }
    bool saveHighScores(const HighScores::Table& table) const { return folder_.saveHighScores(table); }

    // Copies a won stage's backdrop out of the bags as a wallpaper, into
    // PlayerSetup::wallpaperFolder.
    bool unlockBackground(int stage) { return folder_.unlockBackground(stage); }

    // What the player asks of the screen: a rising score text, and the
    // stage-won request, posted for a later frame.
    bool riseScoreText(const Point& at, const std::string& text) override;
    void stageWon(int stage) override;
    void highScoresNotSaved(const std::string& path, const std::string& whyNot) override;

private:
    // The layers and the play screen's ticks, listed afresh from the
    // widgets there are now.
    void _listLayers();
    void _releaseResources();
    // The watch over the board ticked, and what it knows told: the warning,
    // the tiles box's tooltip, a hint that waited for the way.
    void _watchTheBoard();
    void _tellClearState();
    bool _wayBack();
    bool _quit();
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
    int32_t clickSound_ = -1;
    std::unique_ptr<ToolTip> toolTip_;
    // Over the board while the game is paused.
    std::unique_ptr<PauseVeil> veil_;
    // Above the panel while the board can no longer be cleared.
    std::unique_ptr<StuckWarning> stuckWarning_;
    // The sprite manager's groups drawn between the widgets.
    SpriteLayers backgroundSprites_{sprites_, 0, 3};
    SpriteLayers gameSprites_{sprites_, 4, 13};
    SpriteLayers hudSprites_{sprites_, 14, 16};
    // The level's clock as one of the play screen's ticks.
    std::unique_ptr<Widget> levelClock_;
    // The widgets as the screen's layers, for drawing, hovering and clicks.
    ScreenLayers layers_;
    // Ticked in this order while nothing is over the board.
    std::vector<Widget*> playTicks_;
    // Requests posted for later in the frame loop's pass, oldest first.
    std::deque<Request> posted_;
    // Deals, reshuffles and the music's choice draw from this one, so that
    // one seed gives one game.
    Random random_;
    // The scores rising from taken pairs.
    EffectsManager effects_;

    // The controller's parts, each by its concern. They hold the widgets'
    // pointers above, and each knows only parts listed before it: the level
    // asks for its screens through the game's requests, as the board does.
    PlayerFolder folder_;
    BoardHint hint_;
    StuckWatch stuckWatch_;
    // What the log was last told of a board that cannot be cleared: the
    // offer and the undos it goes back, or -1 for nothing.
    int toldStuck_ = -1;
    // The last frame drew part of the window (see FrameLoop).
    bool presentPending_ = false;
    LevelFlow levelFlow_;
    ScreenFlow screenFlow_;
    PlayActions playActions_;
    VideoActions videoActions_;
    PauseFlow pause_;
};
