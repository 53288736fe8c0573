#pragma once
// What is over the board: the screen that is open, the menu, the notice
// and the popups that wait for a tick; and what the game-select, mode,
// difficulty, background and layout screens' choices lead to.

#include "ui/Command.h"
#include "ui/Request.h"

#include <cstdint>
#include <memory>
#include <string>

class CommandTarget;
class DirtyRectList;
class LevelFlow;
class Menu;
class Player;
class PlayerFolder;
class SplashScreen;

class ScreenFlow {
public:
    // The widgets are the controller's pointers, made at init and gone at
    // shutdown; `game` is where the quit is asked for.
    ScreenFlow(Player& player, const std::unique_ptr<SplashScreen>& splashScreen, const std::unique_ptr<Menu>& menu,
               const std::unique_ptr<DirtyRectList>& dirtyRects, LevelFlow& level, PlayerFolder& folder,
               CommandTarget& game)
        : player_(player), splashScreen_(splashScreen), menu_(menu), dirtyRects_(dirtyRects), level_(level),
          folder_(folder), game_(game)
    {
    }

    bool showScreen(int screen);
    // The high-score table, opened from `from`; leaving it goes back there:
    // to the menu's Game page, or on from the end of the journey (which
    // starts afresh), or, opened as any other screen, just closes it.
    bool showHighScores(request::HighScoresFrom from);
    bool leaveHighScores();
    request::HighScoresFrom highScoresFrom() const { return highScoresFrom_; }
    bool closeScreenIfOpen();
    // The number of the open screen, or -1 when none is open.
    int openScreen() const;
    // A screen or the menu is over the board, or the menu is about to be.
    bool overBoard() const;

    // The menu opens at the next tick and closes at once.
    bool toggleMenu();
    bool menuOpenRequested() const { return menuOpenRequest_; }
    // True once when the menu is to open this tick.
    bool takeMenuRequest();

    // The message waiting is shown once nothing else is: not over a screen
    // or the menu, nor in the pause at a level's end.
    void showNoticeIfDue();
    // The popups that say no hint or no reshuffle is left, shown at the
    // next tick; only one a tick, the other waits for the next.
    void askNoHints() { noHintsRequest_ = true; }
    void askNoShuffles() { noShufflesRequest_ = true; }
    // "No moves" (`screen`: the popup with or without the way back), shown
    // at the end of the tick, once the board has marked what the last pair
    // taken changed: opened at once, it would stand over a board still
    // showing that pair. Not shown when the level is ending by then.
    void askNoMoves(int screen) { noMovesRequest_ = screen; }
    bool noHintsRequested() const { return noHintsRequest_; }
    bool noShufflesRequested() const { return noShufflesRequest_; }
    // Something asked of the next tick: the menu, a popup or a notice.
    bool dueAtNextTick() const;
    void showPopupAsked();

    // A quit while a level's result is up keeps what the screen promised.
    void settleBeforeQuit();

    // A screen's page buttons: Start, Previous, Next and Close.
    bool pageAction(Command code);
    // The layout screen's start: play begins on the chosen layout, and the
    // level is timed from here.
    bool startPlay();
    // Back to the game-select screen, the journey's board kept for later.
    bool gameSelect();
    bool play();
    bool backgroundSelect();
    bool chooseMode(Command code);
    bool chooseBackground(int n);
    bool chooseDifficulty(int difficulty);
    bool browseLayout(int step);

    // Key N over a board in play: a new deal of the Single game's layout,
    // asked first when a board in progress would be lost; from a Journey,
    // the game select (its board kept). False while anything is over the
    // board.
    bool newGame();
    // The question popup's answer (its buttons, or Y, Enter, N, Escape);
    // false when no question is open.
    bool answer(bool yes);
    // What the open question asks, if one is.
    enum class Question { None, NewDeal, ResumeSingle };
    Question question() const { return openScreen() == kQuestionScreen ? question_ : Question::None; }
    static constexpr int kQuestionScreen = 25;
    // The question texts.
    static constexpr uint32_t kNewDealText = 483;
    static constexpr uint32_t kResumeSingleText = 484;
    // The statistics, opened from the game select or the menu; closing
    // goes back there: to the game select, or to the menu over the board.
    bool showStatistics();
    bool closeStatistics();
    // The statistics' table for the difficulty before (-1) or after (1).
    bool stepStatisticsDifficulty(int step);

private:
    void _clearBehindScreen();
    void _openNotice(const std::string& text);
    bool _showBackgroundChoice();
    void _quit();
    bool _ask(Question question, uint32_t textId);

    Player& player_;
    const std::unique_ptr<SplashScreen>& splashScreen_;
    const std::unique_ptr<Menu>& menu_;
    const std::unique_ptr<DirtyRectList>& dirtyRects_;
    LevelFlow& level_;
    PlayerFolder& folder_;
    CommandTarget& game_;
    bool menuOpenRequest_ = false;
    bool noHintsRequest_ = false;
    bool noShufflesRequest_ = false;
    int noMovesRequest_ = -1;
    // Where the high-score table open now was opened from.
    request::HighScoresFrom highScoresFrom_ = request::HighScoresFrom::Elsewhere;
    Question question_ = Question::None;
    // Where the statistics were opened: the game select, or -1 for the menu.
    int statisticsFrom_ = -1;
};
