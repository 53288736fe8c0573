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
// The search is depth-first over the pairs that can be taken, keeping the
// free tiles of each kind up to date as tiles go and come back. Some moves
// can never hurt and are made at once: every tile of a kind when all of
// them are free (they match nothing else, and taking them only frees
// others), and two of a kind down to four with three free, keeping back a
// loose one (free, and holding nothing in play: it stays free, and the
// fourth can pair with it whenever it could have gone with any). Two loose
// tiles of a kind are alike: only one of them is tried as a partner, and
// never the two together while others of their kind are in play.
// The other pairs go high tiles and long rows first. A branch ends as soon
// as a kind can no longer go: an odd number of it left, two left with one
// buried under the other, four that cannot be split into two such pairs,
// or kinds down to two that each wait for the next round in a ring (one
// waits for another when a tile of the other lies over one of its own, or
// when each side of one of its own has a tile of the other among those
// that must go before that side can open). Positions found to be dead
// ends are remembered in a table open by hash.
//
// Searches of a board take either few positions or a great many, depending
// on early choices: so the search gives up after a small budget and starts
// again with a quarter more, the order stirred anew each time (a fixed
// stir, so the same board gives the same answer every time). What was
// proved a dead end stays proved, so a board that cannot be cleared is
// still searched through in the end.

#include "rules/BrickPair.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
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
    // A quarter of a second at most: 0.19 to 0.26 s on a full deal with a
    // row above it that never clears, the costliest positions we know of
    // (2 cores beside other builds, 2026-12). Solvable deals of the
    // Journey's layouts need a few thousand positions at most. In
    // tessark_bench, BM_SolveJourneyDeals and BM_SolveBoardsInPlay count
    // the boards it leaves unknown, BM_SolveSpendingTheBudget what it costs.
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
    // How a tile that goes changes one it holds.
    enum Side : uint8_t { kOnTop, kOnLeft, kOnRight };
    struct Hold {
        uint16_t tile;
        Side side;
    };
    struct Node {
        BrickPos pos;
        int32_t match = 0;
        uint16_t kind = 0;
        // The tiles it lies on or closes a side of.
        std::vector<Hold> holds;
        // The other tiles of its layer within a row of it, and those of
        // them against its left and right sides.
        std::vector<uint16_t> rowMates, left, right;
        // Offset into under_ of every tile that must go before it can (what
        // lies on it, and what lies on those): a pair of its kind with one
        // of them never goes.
        std::size_t under = 0;
        // Where the stir of tie-breaking takes it on the current attempt.
        uint32_t stir = 0;
        uint64_t zobrist = 0;
    };
    struct Pair {
        uint16_t a, b;
        int32_t weight;
        uint32_t found;  // its place in the list as found
    };

    bool _present(std::size_t i) const { return (present_[i / 64] >> (i % 64)) & 1u; }
    bool _isUnder(std::size_t i, std::size_t j) const { return (under_[tiles_[i].under + j / 64] >> (j % 64)) & 1u; }
    bool _free(std::size_t i) const
    {
        return _present(i) && cover_[i] == 0 && (onLeft_[i] == 0 || onRight_[i] == 0);
    }
    void _refresh(std::size_t i);
    void _take(std::size_t i);
    void _putBack(std::size_t i);
    // The tiles of kind k still in play, at most `room` of them; how many.
    int _left(std::size_t kind, uint16_t* out, int room) const;
    bool _canPair(std::size_t i, std::size_t j) const { return !_isUnder(i, j) && !_isUnder(j, i); }
    // The kind can never go (checked when it has just changed).
    bool _kindHopeless(std::size_t kind) const;
    // Kinds down to two tiles that must each go before the next, round to
    // the first: the kind given is among them.
    bool _inCycle(std::size_t kind) const;
    // Into `run`: what must go before t's left (or right) side opens while
    // t is in play.
    void _sideRun(std::size_t t, bool leftward, std::vector<uint64_t>& run) const;
    mutable std::vector<uint64_t> runLeft_, runRight_;
    mutable std::vector<uint16_t> queue_;
    // Free, and holding nothing in play.
    bool _loose(std::size_t i) const;
    int _weight(std::size_t i) const;
    bool _deadEnd() const;
    void _remember();
    // The pairs taken so far, by their places in tiles_.
    using Taken = std::vector<std::pair<uint16_t, uint16_t>>;
    bool _search(std::size_t inPlay, Taken& taken, int changedKind);

    std::vector<Node> tiles_;
    std::vector<std::vector<uint16_t>> kindTiles_;
    std::size_t words_ = 0;
    std::vector<uint64_t> under_;

    // The position being searched, kept up as tiles go and come back.
    std::vector<uint64_t> present_;
    uint64_t hash_ = 0;
    std::vector<uint8_t> cover_, onLeft_, onRight_;
    std::vector<uint16_t> kindLeft_, kindFree_;
    std::vector<uint8_t> isFree_;
    std::vector<Pair> pairs_;  // every open node's moves, one after another
    std::vector<std::pair<uint16_t, int32_t>> candidates_;  // a tile and its weight

    // Dead ends: positions, words_ words each, in a table open by hash,
    // with a tag of each one's hash beside it (0 for an empty slot) so that
    // a look-up reads the position only when the tags agree.
    static uint32_t _tag(uint64_t hash) { return uint32_t(hash >> 32) | 1u; }
    void _place(const uint64_t* key, uint64_t hash);
    std::vector<uint64_t> deadEnds_;
    std::vector<uint32_t> deadTags_;
    std::size_t deadSlots_ = 0;
    std::size_t deadCount_ = 0;

    // The first attempt's budget; each next one has a quarter more.
    static constexpr uint64_t kFirstStage = 1000;
    // The most a stir adds to a tile's weight (a layer is worth 25600).
    static constexpr uint32_t kStir = 1u << 20;
    uint64_t budget_ = 0;
    unsigned attempt_ = 0;
    uint64_t positions_ = 0;
    bool outOfBudget_ = false;
    std::atomic<bool> cancelled_{false};
};
