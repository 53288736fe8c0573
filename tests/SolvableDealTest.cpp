// The solvable-deal option: every board it deals can be cleared, which an
// independent solver confirms here over many seeds.
#include "Mahjongg/Board.h"
#include "Mahjongg/Tileset.h"
#include "Util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace {

// Depth-first search over removals, remembering positions already seen.
class Solver {
public:
    explicit Solver(Board& board) : board_(board) {}

    bool solve()
    {
        seen_.clear();
        nodes_ = 0;
        board_.recomputeBlocking();
        return search();
    }
    bool gaveUp() const { return nodes_ >= kBudget; }

private:
    static constexpr long kBudget = 200000;

    std::string key() const
    {
        std::string k;
        for (const auto& brick : board_.bricks())
            k.push_back(brick.tile->live() ? '1' : '0');
        return k;
    }

    // When every tile still in play of a kind is free, taking them all can
    // never hurt: they block nothing that another order would free sooner.
    int takeSafeKinds()
    {
        const auto& bricks = board_.bricks();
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
            for (size_t k = 0; k < kind.size(); k += 2) {
                take(kind[k], kind[k + 1]);
                ++taken;
            }
        }
        return taken;
    }

    bool search()
    {
        const int forced = takeSafeKinds();
        const bool solved = explore();
        for (int k = 0; k < forced; ++k)
            board_.undo();
        return solved;
    }

    bool explore()
    {
        if (board_.tilesInPlay() == 0)
            return true;
        if (++nodes_ >= kBudget || !seen_.insert(key()).second)
            return false;
        // Try first the pairs that unblock most: high tiles, and tiles at
        // the ends of long rows.
        const auto& bricks = board_.bricks();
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
            take(move.i, move.j);
            const bool solved = search();
            putBack(move.i, move.j);
            if (solved)
                return true;
        }
        return false;
    }

    int weight(size_t index) const
    {
        const auto& bricks = board_.bricks();
        const BrickPos& p = bricks[index].pos;
        int sameRow = 0;
        for (const auto& other : bricks)
            if (other.tile->live() && other.pos.layer == p.layer && std::abs(int(other.pos.row) - int(p.row)) < 2)
                ++sameRow;
        return p.layer * 100 + sameRow;
    }

    // Through the board's own rules, as two clicks would.
    void take(size_t i, size_t j) { ASSERT_TRUE(board_.takePair(board_.bricks()[i].pos, board_.bricks()[j].pos)); }
    void putBack(size_t, size_t) { board_.undo(); }

    Board& board_;
    std::unordered_set<std::string> seen_;
    long nodes_ = 0;
};

void pyramid(Board& board)
{
    // 48 bricks: 6 x 4 below, 4 x 3 over them, 3 x 2 above that... and a
    // ring of loose tiles so free tiles are scarce at the start.
    for (int row = 0; row < 8; row += 2)
        for (int col = 4; col < 16; col += 2)
            board.placeBrick(row, col, 0);
    for (int row = 1; row < 7; row += 2)
        for (int col = 5; col < 13; col += 2)
            board.placeBrick(row, col, 1);
    for (int row = 2; row < 6; row += 2)
        for (int col = 6; col < 12; col += 2)
            board.placeBrick(row, col, 2);
    for (int col = 6; col < 12; col += 2)
        board.placeBrick(3, col, 3);
    board.placeBrick(3, 2, 0);
    board.placeBrick(3, 16, 0);
    board.placeBrick(3, 0, 0);
}

class SolvableDeals : public ::testing::TestWithParam<const char*> {};

TEST_P(SolvableDeals, EveryDealCanBeCleared)
{
    const std::string layout = GetParam();
    const int seeds = layout == "built-in" ? 12 : 200;
    testing::internal::CaptureStdout();
    int unsolved = 0;
    int gaveUp = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        Board board(0, 0, 1024, 600);
        if (layout == "built-in")
            board.placeBuiltInLayout();
        else
            pyramid(board);
        board.setTileSize(36, 46);
        board.solvableDeals = true;
        Tileset pool;
        pool.buildPool(int(board.bricks().size()));
        Random::instance().seed(uint32_t(seed));
        board.assignTiles(pool);
        board.recomputeBlocking();
        Solver solver(board);
        if (!solver.solve()) {
            ++unsolved;
            gaveUp += solver.gaveUp();
        }
    }
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(unsolved, 0) << "of " << seeds << " deals on the " << layout << " layout (" << gaveUp
                           << " where the solver gave up)";
}

INSTANTIATE_TEST_SUITE_P(Layouts, SolvableDeals, ::testing::Values("pyramid", "built-in"));

TEST(PlainDeals, AreNotAlwaysSolvable)
{
    // The default deal makes no promise: on a narrow tower some seeds fail,
    // which is what the option is for.
    testing::internal::CaptureStdout();
    int unsolved = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        Board board(0, 0, 1024, 600);
        for (int layer = 0; layer < 4; ++layer) {
            board.placeBrick(0, 0, layer);
            board.placeBrick(0, 4, layer);
        }
        board.setTileSize(36, 46);
        Tileset pool;
        pool.buildPool(8);
        Random::instance().seed(uint32_t(seed));
        board.assignTiles(pool);
        Solver solver(board);
        unsolved += !solver.solve();
    }
    testing::internal::GetCapturedStdout();
    EXPECT_GT(unsolved, 0);
}

}  // namespace
