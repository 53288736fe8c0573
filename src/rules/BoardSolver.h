#pragma once
// Whether a board as it stands can still be cleared, and how. The solver
// takes a copy of the tiles in play and of how they block one another when
// it is made, and never reads the grid again, so it may search on another
// thread while the board is played; cancel() stops a search whose board has
// moved on.
//
// The copy is a list of pieces (where each tile lies, and what it matches)
// that the caller may take cheaply and hand to another thread, where the
// solver is made and works out from the places which tile holds which.
//
// The search is depth-first over the pairs that can be taken. A kind whose
// tiles still in play are all free is taken at once (that can never hurt:
// those tiles match nothing else, and taking them only frees others); the
// other pairs go high tiles and long rows first; a kind down to two tiles,
// one buried under the other, ends a branch at once; positions found to be
// dead ends are remembered. The search starts again with a larger budget
// and ties broken another fixed way when a small one runs out, so the same
// board gives the same answer, every time.

#include "rules/BrickPair.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

class BrickGrid;

class BoardSolver {
public:
    enum class Verdict {
        Clears,   // `pairs` takes every tile in play, in order
        Stuck,    // no order of moves clears the board
        Unknown,  // the budget ran out, or the search was cancelled
    };
    struct Move {
        BrickPos first;
        BrickPos second;
    };
    struct Answer {
        Verdict verdict = Verdict::Unknown;
        std::vector<Move> pairs;
        // Positions looked at, each a set of tiles in play.
        uint64_t positions = 0;
    };
    // A third of a second at most. Three solvable deals of the built-in
    // layout in a hundred need more (BM_SolveSolvableDeals in
    // tessark_bench counts them).
    static constexpr uint64_t kDefaultBudget = 200000;

    // A tile in play: where it lies and the match number it pairs by.
    struct Piece {
        BrickPos pos;
        int32_t match = 0;
    };
    // The tiles in play, or those that were in play `undosBack` undos ago
    // (the tiles of the newest pairs on the undo stack, as an undo would put
    // them back); `undosBack` beyond the stack's depth counts as all of it.
    static std::vector<Piece> snapshot(const BrickGrid& grid, std::size_t undosBack = 0);

    explicit BoardSolver(const BrickGrid& grid);
    // Two pieces in one place, or a place outside the grid, make no sense:
    // the caller sends what snapshot() gives, or a board of its own making.
    explicit BoardSolver(const std::vector<Piece>& pieces);

    // Searches from the board as it was when the solver was made, looking
    // at no more than `budget` positions.
    Answer solve(uint64_t budget = kDefaultBudget);
    // From any thread: the search under way, or the next, gives up with
    // Unknown as soon as it looks.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }

    std::size_t tiles() const { return tiles_.size(); }

private:
    struct Node {
        BrickPos pos;
        int32_t match = 0;
        // The tiles that lie on it, and those against its left and right
        // sides: it is free when none above is in play, and the left or
        // the right ones are all gone.
        std::vector<uint16_t> above, left, right;
        // The tiles it lies on or closes a side of.
        std::vector<uint16_t> holds;
        // The other tiles of its layer within a row of it.
        std::vector<uint16_t> rowMates;
        // Every tile that must go before it can (what lies on it, and what
        // lies on those): a pair of its kind with one of them never goes.
        std::vector<uint64_t> under;
        // How many tiles it holds down (lies on, or closes a side of):
        // those that free most are tried first.
        int weight = 0;
    };
    using Position = std::vector<uint64_t>;
    struct PositionHash {
        std::size_t operator()(const Position& p) const;
    };

    bool _present(const Position& p, std::size_t i) const { return (p[i / 64] >> (i % 64)) & 1u; }
    static void _take(Position& p, std::size_t i) { p[i / 64] &= ~(uint64_t(1) << (i % 64)); }
    static void _putBack(Position& p, std::size_t i) { p[i / 64] |= uint64_t(1) << (i % 64); }
    bool _free(const Position& p, std::size_t i) const;
    bool _hopeless(const Position& p) const;
    int _weight(const Position& p, std::size_t i) const;
    bool _anyPresent(const Position& p, const std::vector<uint16_t>& among) const;
    // The pairs taken so far, by their places in tiles_.
    using Taken = std::vector<std::pair<uint16_t, uint16_t>>;
    bool _search(Position& p, std::size_t inPlay, Taken& taken);

    std::vector<Node> tiles_;
    std::vector<int32_t> kinds_;  // the match numbers, each once
    std::vector<std::vector<uint16_t>> kindTiles_;
    // The first attempt's budget; each next one has four times as much.
    static constexpr uint64_t kFirstStage = 2000;
    uint64_t budget_ = 0;
    unsigned attempt_ = 0;
    uint64_t positions_ = 0;
    bool outOfBudget_ = false;
    std::atomic<bool> cancelled_{false};
    std::unordered_set<Position, PositionHash> deadEnds_;
};
