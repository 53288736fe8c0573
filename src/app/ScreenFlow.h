#pragma once
// What is over the board: the screen that is open, the menu, the notice
// and the popups that wait for a tick; and what the game-select, mode,
// difficulty, background and layout screens' choices lead to.

#include "ui/Command.h"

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
    // Where the statistics were opened: the game select, or -1 for the menu.
    int statisticsFrom_ = -1;
};
