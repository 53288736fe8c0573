#pragma once
// Whether the board in play can still be cleared, asked of the solver on
// its own thread after every change and taken at a tick: the way that
// clears it (the hint's pairs), the moment it stops being clearable (the
// warning), and how many undos lead back to the last board that could be
// cleared (the way back).
//
// What is known is kept along the undo stack: a board that clears makes
// every board before it on the same stack clear too, so an undo back to
// one of them is known at once, and a pair taken along the known way
// leaves the rest of the way standing without a new search. When a board
// turns out stuck and no board on its stack is known to clear (a board
// taken up from the saved game, a stack of boards no search settled), the
// watch looks back itself: one undo back, then two, four, and so on, and
// then halves the gap between the deepest that clears and the shallowest
// that does not.

#include "app/SolverThread.h"
#include "rules/BoardSolver.h"
#include "rules/BrickPair.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

class BrickGrid;

class StuckWatch {
public:
    enum class Verdict {
        None,      // no board watched
        Checking,  // a search of this board is under way
        Clears,
        Stuck,
        Unknown,   // the search ran out of budget
    };

    StuckWatch() = default;
    explicit StuckWatch(uint64_t budget) : budget_(budget) {}

    // Takes in what changed on `grid` since the last call, and the answer
    // that came in. True when the verdict or the way back changed.
    bool tick(const BrickGrid& grid);
    // No board is watched any more: the search under way is cancelled.
    void forget();

    Verdict verdict() const { return verdict_; }
    // The first pair of a way that clears the board as `grid` is now;
    // false while none is known, or the grid moved since the last tick.
    bool nextPair(const BrickGrid& grid, BoardSolver::Move& move) const;
    // The board is stuck: how many undos bring back the deepest board on
    // its stack known to clear; 0 while none is known.
    size_t undosBack() const;
    // The board is stuck and the watch is still looking back for one that
    // clears.
    bool lookingBack() const { return verdict_ == Verdict::Stuck && probing_; }
    // A search is asked or under way, or its answer is not yet taken.
    bool busy() const { return thread_.busy() || thread_.answerWaiting(); }
    // A hint asked now would be worth waiting for: the board as `grid` is
    // now may well clear, and the way is being looked for.
    bool waitingForWay(const BrickGrid& grid) const;
    // Ticks until no search is left to do: for tests and tools that play
    // without a frame loop.
    void settle(const BrickGrid& grid);

private:
    using Path = std::vector<std::pair<BrickPos, BrickPos>>;
    static Path _pathOf(const BrickGrid& grid);
    static uint64_t _arrangementOf(const BrickGrid& grid);
    bool _boardMoved(const BrickGrid& grid);
    bool _answered(const BrickGrid& grid, uint64_t ticket, BoardSolver::Answer& answer);
    void _probe(const BrickGrid& grid);

    SolverThread thread_;
    uint64_t budget_ = BoardSolver::kDefaultBudget;
    Verdict verdict_ = Verdict::None;
    // The board the verdict is of: the grid's change count, its pictures
    // and places, and its undo stack, oldest pair first.
    bool watching_ = false;
    uint64_t changes_ = 0;
    uint64_t arrangement_ = 0;
    Path path_;
    // The rest of a way that clears it, first pair first.
    std::deque<BoardSolver::Move> way_;
    // The deepest board on the stack known to clear, as its undo depth.
    bool clearableKnown_ = false;
    size_t clearableDepth_ = 0;
    // The question out: of the board itself, or of one some undos back.
    uint64_t nextTicket_ = 0;
    uint64_t boardTicket_ = 0;
    bool probing_ = false;
    uint64_t probeTicket_ = 0;
    size_t probeDepth_ = 0;
    // Looking back: the shallowest depth known not to clear, and how far
    // the next look goes.
    size_t stuckDepth_ = 0;
    size_t probeStep_ = 1;
    bool probeFoundClear_ = false;
};
