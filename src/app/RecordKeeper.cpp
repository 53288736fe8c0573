/*
 * Follows one board in hand and turns what happens to it into calls on the player's RecordBook. A
 * deal or a resume goes through _replace, which settles the board before it; the first pair counts
 * the new one as started; boardCleared notes time and points, and levelEnded banks them. Between
 * those two clearing_ is set, and pairTaken and abandoned do nothing.
 */
#include "app/RecordKeeper.h"

#include "app/Player.h"
#include "app/PlayerFolder.h"
#include "files/RecordsFile.h"
#include "rules/Journey.h"

#include <algorithm>
#include <ctime>

int64_t RecordKeeper::now()
{
    const int64_t seconds = int64_t(std::time(nullptr));
    // The lower bound is a valid time, the upper one is not: kLatestTime itself gives 0.
    return seconds >= RecordsFile::kEarliestTime && seconds < RecordsFile::kLatestTime ? seconds : 0;
}

RecordKeeper::Board RecordKeeper::_journeyBoard() const
{
    Board board;
    if (!player_.setup().settings().layout.empty())
        return board;
    const ProgressRecord& record = player_.currentRecord();
    board.layout = Journey::index(record.stage, record.level);
    board.difficulty = record.difficulty;
    return board;
}

bool RecordKeeper::_abandonInHand()
{
    if (inHand_.layout < 0 || !inHand_.counted) {
        inHand_ = Board();
        return false;
    }
    // Only a run of clears that ends changes the record.
    const bool moved = player_.records().record(inHand_.layout, inHand_.difficulty).streak != 0;
    // The streak has to be read before this call, which ends the run. A streak already 0 returns
    // false and spares the caller a write.
    player_.records().abandoned(inHand_.layout, inHand_.difficulty);
    inHand_ = Board();
    return moved;
}

void RecordKeeper::_replace(const Board& board, bool counted)
{
    // A board cleared but not yet banked is neither counted nor given up.
    clearing_ = false;
    const bool moved = _abandonInHand();
    inHand_ = board;
    inHand_.counted = counted;
    // A fresh deal forgets what the last clear beat but keeps its layout; a resumed board leaves
    // both.
    if (!counted)
        player_.setLastClear(RecordBook::Beaten{}, player_.lastClearedLayout());
    if (moved)
        folder_.saveRecords();
}

void RecordKeeper::pairTaken()
{
    if (inHand_.layout < 0 || inHand_.counted || clearing_)
        return;
    inHand_.counted = true;
    player_.records().started(inHand_.layout, inHand_.difficulty, now());
    folder_.saveRecords();
}

void RecordKeeper::boardDealt()
{
    if (player_.mode() == MODE_SINGLE) {
        _replace(Board(), false);
        return;
    }
    _replace(_journeyBoard(), false);
}

RecordKeeper::Board RecordKeeper::_singleBoard(int layout) const
{
    Board board;
    // A layout such as -1 gives the empty board, on which pairTaken and boardCleared return at
    // once.
    if (layout >= 0 && layout < Journey::kLevels && player_.setup().settings().layout.empty()) {
        board.layout = layout;
        board.difficulty = player_.currentRecord().difficulty;
        board.single = true;
    }
    return board;
}

void RecordKeeper::singleStarted(int layout)
{
    _replace(_singleBoard(layout), false);
}

void RecordKeeper::resumed(int singleLayout)
{
    const Board board = player_.mode() == MODE_SINGLE ? _singleBoard(singleLayout) : _journeyBoard();
    // The same board keeps its counted flag, so one resumed before its first pair still counts at
    // that pair.
    if (!clearing_ && inHand_.single == board.single && inHand_.layout == board.layout &&
        inHand_.difficulty == board.difficulty)
        return;
    _replace(board, true);
}

void RecordKeeper::abandoned()
{
    if (clearing_)
        return;
    if (_abandonInHand())
        folder_.saveRecords();
}

void RecordKeeper::boardCleared()
{
    if (inHand_.layout < 0 || clearing_)
        return;
    clearing_ = true;
    // Ticked first so that the time noted runs up to this moment.
    player_.tickClock();
    clearMs_ = player_.levelClock().elapsed();
    clearPoints_ = player_.levelPoints();
}

void RecordKeeper::levelEnded()
{
    if (!clearing_)
        return;
    clearing_ = false;
    // The level's points as its result shows them: the pairs' and the bonus.
    const int64_t points = int64_t(clearPoints_) + player_.currentRecord().bonus;
    // Summed in 64 bits and clamped before narrowing, so a huge total stops at kMostScore instead
    // of wrapping.
    const int32_t held = int32_t(std::clamp<int64_t>(points, -RecordBook::kMostScore, RecordBook::kMostScore));
    const RecordBook::Beaten beaten =
        player_.records().cleared(inHand_.layout, inHand_.difficulty, clearMs_, held, now());
    player_.setLastClear(beaten, inHand_.layout);
    // Emptied only after its layout has been used above; the next deal then finds nothing to give
    // up, and the run of clears goes on.
    inHand_ = Board();
    folder_.saveRecords();
}
