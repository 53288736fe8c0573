#pragma once
// The level in hand, from its deal to its end: a journey board dealt or
// resumed from the saved board, kept for a later Continue, restarted, ended
// and followed by the next; a Single game dealt on the layout and backdrop
// the player chose, kept in a file of its own whenever it moves and taken
// up again when the player asks for it. The screens it needs it asks for as the board does,
// through the game's requests.

#include "platform/Timer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class AudioManager;
class Board;
class BoardHint;
class CommandTarget;
class DirtyRectList;
class Panel;
class Player;
class PlayerFolder;
class Random;
class Tileset;

class LevelFlow {
public:
    // The pause between a board cleared and its level's result.
    static constexpr uint32_t kEndPause = 1000;

    // The widgets are the controller's pointers, made at init and gone at
    // shutdown; `game` is where the screens are asked for.
    LevelFlow(Player& player, AudioManager& audio, Random& random, const std::unique_ptr<Board>& board,
              const std::unique_ptr<Tileset>& tileset, const std::unique_ptr<Panel>& panel,
              const std::unique_ptr<DirtyRectList>& dirtyRects, BoardHint& hint, PlayerFolder& folder,
              CommandTarget& game)
        : player_(player), audio_(audio), random_(random), board_(board), tileset_(tileset), panel_(panel),
          dirtyRects_(dirtyRects), hint_(hint), folder_(folder), game_(game)
    {
    }

    // The board in hand dealt afresh.
    bool dealCurrentBoard();
    // The saved board if there is one to take up, else a fresh deal, with
    // the help's first page when the record is at its very first level.
    bool startBoard();
    bool resumeSavedBoard();
    // The journey level in hand, kept for a later Continue: written at quit
    // and on the way to the main menu, taken up by the next start of a
    // journey board, dropped by a fresh deal and at the level's end.
    void keepBoardForLater();
    // The journey level in play is given up: nothing of it is kept.
    void leaveJourneyLevel();
    bool restartLevel();
    bool nextLevel();
    bool resetJourney();
    // A new journey chosen: the player's journey starts afresh, its first
    // board is dealt and the profile kept.
    void beginNewJourney();

    // The Single game's choices: the backdrop, and the layout browsed
    // through (dealt as it is shown).
    void chooseBackground(int32_t background) { chosenBackground_ = background; }
    void browseLayout(int step);
    bool layoutSelect();
    int32_t chosenBackground() const { return chosenBackground_; }
    int32_t chosenLayout() const { return chosenLayout_; }

    // The board is cleared: the music fades over the pause before the
    // level's result.
    void boardCleared();
    // The pause at the level's end timed, and the level ended after it.
    void tick();
    bool levelEnding() const { return endTimer_.running(); }
    bool boardDealt() const { return boardDealt_; }
    // A journey level is being played (dealt or resumed, and not ended).
    bool journeyLevelInPlay() const { return journeyLevelInPlay_; }

    // The Single board kept (SingleBoard.dat): written whenever a Single
    // board with pairs taken or undone moves (keepSingleBoardIfMoved, at
    // every tick), at quit and on the way to the game select; dropped when
    // the board is cleared and when a new Single board is dealt in its
    // place (a new deal, or play begun on another layout).
    // True when a kept board can be taken up. A damaged file is said once,
    // removed, and counts as none.
    bool singleBoardKept();
    // The kept board back in play, with its layout, backdrop, tile set,
    // difficulty, clock and figures; false (a damaged file said once and
    // removed) when there is none to take up.
    bool resumeSingleBoard();
    void keepSingleBoardIfMoved();
    void forgetSingleBoard();
    // Play begins on the layout chosen: the board kept before is replaced.
    void singleBoardChosen();
    // The Single board in play is left for another game (a mode chosen):
    // what is kept of it stays as it is, and nothing more is written.
    void leaveSingleBoard() { singleInPlay_ = false; }
    // A board with pairs taken or undone on it, not cleared: what a new
    // deal would lose.
    bool boardInProgress() const;

    // A panel made afresh, or none: its pictures load with the next board.
    void panelChanged() { panelLoaded_ = false; }
    // The widgets are gone: no board is dealt.
    void boardGone() { boardDealt_ = false; }

private:
    // The level in hand dealt again: a journey level, or the Single layout
    // and backdrop the player chose.
    bool _dealLevelAgain();
    bool _dealChosenLayout(int stage, int level, int background);
    bool _dealBrowsedLayout();
    bool _dealCore(const std::string& backdrop, const std::string& layout);
    void _loadPanelOnce();
    static std::string _firstBackdrop();
    void _placeBoard();
    void _forgetSavedBoard();
    void _endLevel();
    // Starts the next piece of music.
    bool _nextMusic();
    bool _showScreen(int screen);
    void _closeScreenIfOpen();
    // The Single board in play is one to keep: pairs taken or undone on
    // it, not cleared, not ending.
    bool _singleBoardToKeep() const;
    void _keepSingleBoard();
    bool _readSingleBoard(struct SavedBoard& saved);

    Player& player_;
    AudioManager& audio_;
    Random& random_;
    const std::unique_ptr<Board>& board_;
    const std::unique_ptr<Tileset>& tileset_;
    const std::unique_ptr<Panel>& panel_;
    const std::unique_ptr<DirtyRectList>& dirtyRects_;
    BoardHint& hint_;
    PlayerFolder& folder_;
    CommandTarget& game_;
    bool boardDealt_ = false;
    bool journeyLevelInPlay_ = false;
    // A Single board is being played: play begun on it (or it was taken
    // up), and not left for another game.
    bool singleInPlay_ = false;
    // What the Single board kept last was: the grid's change count and the
    // level's figures, so that only a move writes it again.
    uint64_t keptChanges_ = 0;
    std::array<int32_t, 4> keptFigures_{};
    bool panelLoaded_ = false;
    int32_t chosenBackground_ = 0;
    int32_t chosenLayout_ = 0;
    Timer endTimer_;
};
