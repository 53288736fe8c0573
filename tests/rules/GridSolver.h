#pragma once
// A solver independent of the deal: depth-first over removals through the
// grid's own takePair and undo, remembering positions already seen. When it
// finds a way it leaves the board cleared; otherwise as it found it.

#include "rules/BrickGrid.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace gridtest {

class GridSolver {
public:
    explicit GridSolver(BrickGrid& grid) : grid_(grid) {}

    bool solve()
    {
        seen_.clear();
        nodes_ = 0;
        grid_.recomputeBlocking();
        return search();
    }
    bool gaveUp() const { return nodes_ >= kBudget; }

private:
    static constexpr long kBudget = 200000;

    std::string key() const
    {
        std::string k;
        for (const auto& brick : grid_.bricks())
            k.push_back(brick.tile->live() ? '1' : '0');
        return k;
    }

    // When every tile still in play of a kind is free, taking them all can
    // never hurt: they block nothing that another order would free sooner.
    int takeSafeKinds()
    {
        const auto& bricks = grid_.bricks();
        int taken = 0;
        for (size_t i = 0; i < bricks.size(); ++i) {
            if (!bricks[i].tile->live())
                continue;
            std::vector<size_t> kind;
            bool allFree = true;
            for (size_t j = 0; j < bricks.size(); ++j)
                if (bricks[j].tile->live() && bricks[j].tile->match == bricks[i].tile->match) {
                    kind.push_back(j);
                    allFree = allFree && bricks[j].tile->free();
                }
            if (!allFree || kind.size() % 2 != 0)
                continue;
            for (size_t k = 0; k < kind.size(); k += 2)
                taken += grid_.takePair(bricks[kind[k]].pos, bricks[kind[k + 1]].pos) ? 1 : 0;
        }
        return taken;
    }

    bool search()
    {
        const int forced = takeSafeKinds();
        if (explore())
            return true;
        for (int k = 0; k < forced; ++k)
            grid_.undo();
        return false;
    }

    bool explore()
    {
        if (grid_.tilesInPlay() == 0)
            return true;
        if (++nodes_ >= kBudget || !seen_.insert(key()).second)
            return false;
        // Try first the pairs that unblock most: high tiles, and tiles at
        // the ends of long rows.
        const auto& bricks = grid_.bricks();
        struct Move {
            size_t i, j;
            int weight;
        };
        std::vector<Move> moves;
        for (size_t i = 0; i < bricks.size(); ++i) {
            if (!bricks[i].tile->free())
                continue;
            for (size_t j = i + 1; j < bricks.size(); ++j)
                if (bricks[j].tile->free() && bricks[j].tile->match == bricks[i].tile->match)
                    moves.push_back(Move{i, j, weight(i) + weight(j)});
        }
        std::stable_sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.weight > b.weight; });
        for (const Move& move : moves) {
            if (!grid_.takePair(bricks[move.i].pos, bricks[move.j].pos))
                continue;
            if (search())
                return true;
            grid_.undo();
        }
        return false;
    }

    int weight(size_t index) const
    {
        const auto& bricks = grid_.bricks();
        const BrickPos& p = bricks[index].pos;
        int sameRow = 0;
        for (const auto& other : bricks)
            if (other.tile->live() && other.pos.layer == p.layer && std::abs(int(other.pos.row) - int(p.row)) < 2)
                ++sameRow;
        return p.layer * 100 + sameRow;
    }

    BrickGrid& grid_;
    std::unordered_set<std::string> seen_;
    long nodes_ = 0;
};

}  // namespace gridtest
