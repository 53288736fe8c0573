// The solver the game asks whether a board can still be cleared: small
// boards whose answer is known, solvable deals, and the test solver that
// plays through the grid's own moves as a second opinion.
#include "rules/BoardSolver.h"
#include "rules/BrickGrid.h"
#include "rules/Random.h"

#include "GridSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

struct Brick {
    int row, col, layer;
    int32_t picture;
};

// Plays the answer's pairs on the grid itself: each must be a legal move,
// and together they must take every tile.
::testing::AssertionResult clearsTheGrid(BrickGrid& grid, const BoardSolver::Answer& answer)
{
    for (const BoardSolver::Move& move : answer.pairs)
        if (!grid.takePair(move.first, move.second))
            return ::testing::AssertionFailure()
                   << "the pair at layer " << int(move.first.layer) << " row " << int(move.first.row) << " col "
                   << int(move.first.col) << " cannot be taken";
    if (grid.tilesInPlay() != 0)
        return ::testing::AssertionFailure() << grid.tilesInPlay() << " tiles left";
    return ::testing::AssertionSuccess();
}

TEST(BoardSolver, AnswersSmallBoardsWhoseFateIsKnown)
{
    // Pictures 8 and 9 each match only their own kind.
    const struct {
        const char* what;
        std::vector<Brick> bricks;
        BoardSolver::Verdict verdict;
    } cases[] = {
        {"no tile left", {}, BoardSolver::Verdict::Clears},
        {"two matching tiles, one on the other", {{0, 0, 0, 8}, {0, 0, 1, 8}}, BoardSolver::Verdict::Stuck},
        {"two matching tiles side by side, closing no side", {{0, 0, 0, 8}, {0, 2, 0, 8}},
         BoardSolver::Verdict::Clears},
        {"the top pair must go first",
         {{0, 0, 0, 8}, {0, 0, 1, 9}, {0, 6, 0, 9}, {0, 10, 0, 8}},
         BoardSolver::Verdict::Clears},
        {"two pairs crossed, each under the other's partner",
         {{0, 0, 0, 8}, {0, 0, 1, 9}, {0, 6, 0, 9}, {0, 6, 1, 8}},
         BoardSolver::Verdict::Stuck},
        {"four of a kind, two stacked: the stacked ones must part",
         {{0, 0, 0, 8}, {0, 0, 1, 8}, {0, 6, 0, 8}, {0, 10, 0, 8}},
         BoardSolver::Verdict::Clears},
        {"a row of three: the middle tile waits for an end",
         {{0, 0, 0, 8}, {0, 2, 0, 9}, {0, 4, 0, 9}, {0, 10, 0, 8}},
         BoardSolver::Verdict::Clears},
        {"a row whose ends pair, then its middle with a tile under another pair",
         {{0, 0, 0, 9}, {0, 2, 0, 8}, {0, 4, 0, 9}, {0, 20, 0, 8}, {0, 20, 1, 10}, {0, 24, 0, 10}},
         BoardSolver::Verdict::Clears},
        {"three of a kind stacked and the fourth apart: no way to pair them",
         {{0, 0, 0, 8}, {0, 0, 1, 8}, {0, 0, 2, 8}, {0, 10, 0, 8}},
         BoardSolver::Verdict::Stuck},
        {"four of a kind in two stacks of two: only across the stacks",
         {{0, 0, 0, 8}, {0, 0, 1, 8}, {0, 10, 0, 8}, {0, 10, 1, 8}},
         BoardSolver::Verdict::Clears},
        {"three pairs crossed round in a ring, each under the next one's partner",
         {{0, 0, 0, 8}, {0, 0, 1, 9}, {0, 6, 0, 9}, {0, 6, 1, 10}, {0, 12, 0, 10}, {0, 12, 1, 8}},
         BoardSolver::Verdict::Stuck},
        {"a pair under two tiles of a kind of four, the other two elsewhere",
         {{0, 0, 0, 8}, {0, 0, 1, 9}, {0, 6, 0, 8}, {0, 6, 1, 9}, {0, 12, 0, 9}, {0, 16, 0, 9}},
         BoardSolver::Verdict::Clears},
        {"a pair in a row inside another pair: the outer one goes first",
         {{0, 0, 0, 8}, {0, 2, 0, 9}, {0, 4, 0, 9}, {0, 6, 0, 8}},
         BoardSolver::Verdict::Clears},
        {"two pairs crossed in a row, each closing in the other",
         {{0, 0, 0, 10}, {0, 2, 0, 8}, {0, 4, 0, 9}, {0, 6, 0, 8}, {0, 8, 0, 9}, {0, 12, 0, 10}},
         BoardSolver::Verdict::Stuck},
        {"a pair in a row, one of them also under its own row's end",
         {{0, 0, 0, 8}, {0, 2, 0, 9}, {0, 4, 0, 8}, {0, 4, 1, 9}},
         BoardSolver::Verdict::Stuck},
        {"a tower of three and a tile apart, all alike: the middle one stays buried",
         {{0, 0, 0, 8}, {0, 0, 1, 8}, {0, 0, 2, 8}, {0, 10, 0, 8}},
         BoardSolver::Verdict::Stuck},
        {"a kind of three can never go", {{0, 0, 0, 8}, {0, 4, 0, 8}, {0, 8, 0, 8}, {0, 12, 0, 9}},
         BoardSolver::Verdict::Stuck},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Random random{1};
        BrickGrid grid(random);
        std::vector<int32_t> pictures;
        for (const Brick& b : c.bricks) {
            ASSERT_EQ(grid.placeBrick(b.row, b.col, b.layer), BrickGrid::Placement::Placed);
            pictures.push_back(b.picture);
        }
        grid.dealFaces(pictures);
        grid.recomputeBlocking();
        BoardSolver solver(grid);
        EXPECT_EQ(solver.tiles(), c.bricks.size());
        const BoardSolver::Answer answer = solver.solve();
        EXPECT_EQ(answer.verdict, c.verdict);
        if (answer.verdict == BoardSolver::Verdict::Clears) {
            EXPECT_TRUE(clearsTheGrid(grid, answer));
        } else {
            EXPECT_TRUE(answer.pairs.empty());
        }
    }
}

// The built-in layout dealt solvably, as the game deals it.
class SolvableBoard : public ::testing::Test {
protected:
    void deal(uint32_t seed)
    {
        random.seed(seed);
        grid.clear();
        grid.placeBuiltInLayout();
        ASSERT_TRUE(grid.dealSolvable(BrickGrid::orderedPool(int(grid.bricks().size()))));
    }
    Random random{1};
    BrickGrid grid{random};
};

TEST_F(SolvableBoard, EveryDealAndEveryBoardOnTheWayIsClearedWithoutTouchingTheGrid)
{
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        deal(seed);
        const BoardSolver::Answer whole = BoardSolver(grid).solve();
        ASSERT_EQ(whole.verdict, BoardSolver::Verdict::Clears) << whole.positions << " positions";
        EXPECT_EQ(grid.tilesInPlay(), 144) << "the grid is as it was";
        // Halfway along the solver's own way, the rest is found again.
        for (size_t k = 0; k < whole.pairs.size() / 2; ++k)
            ASSERT_TRUE(grid.takePair(whole.pairs[k].first, whole.pairs[k].second));
        const BoardSolver::Answer rest = BoardSolver(grid).solve();
        ASSERT_EQ(rest.verdict, BoardSolver::Verdict::Clears);
        EXPECT_TRUE(clearsTheGrid(grid, rest));
    }
}

// Every tile alike, so that any two free tiles pair, as when all that is
// wanted is an order in which a layout can be taken apart.
TEST_F(SolvableBoard, EveryTileAlikeIsClearedToo)
{
    grid.clear();
    grid.placeBuiltInLayout();
    grid.dealFaces(std::vector<int32_t>(grid.bricks().size(), 8));
    grid.recomputeBlocking();
    const BoardSolver::Answer answer = BoardSolver(grid).solve();
    ASSERT_EQ(answer.verdict, BoardSolver::Verdict::Clears);
    EXPECT_TRUE(clearsTheGrid(grid, answer));
}

TEST_F(SolvableBoard, TheSameBoardGetsTheSameAnswer)
{
    uint64_t most = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        deal(seed);
        BoardSolver solver(grid);
        const BoardSolver::Answer first = solver.solve();
        const BoardSolver::Answer again = solver.solve();
        const BoardSolver::Answer second = BoardSolver(grid).solve();
        for (const BoardSolver::Answer* other : {&again, &second}) {
            EXPECT_EQ(first.verdict, other->verdict);
            EXPECT_EQ(first.positions, other->positions);
            ASSERT_EQ(first.pairs.size(), other->pairs.size());
            for (size_t k = 0; k < first.pairs.size(); ++k) {
                EXPECT_EQ(first.pairs[k].first, other->pairs[k].first);
                EXPECT_EQ(first.pairs[k].second, other->pairs[k].second);
            }
        }
        most = std::max(most, first.positions);
    }
    EXPECT_GT(most, 1000u) << "no deal needed the search to start again";
}

TEST_F(SolvableBoard, ARunOutBudgetOrACancelSaysNotKnown)
{
    deal(3);
    for (uint64_t budget : {uint64_t(0), uint64_t(1)}) {
        const BoardSolver::Answer tight = BoardSolver(grid).solve(budget);
        EXPECT_EQ(tight.verdict, BoardSolver::Verdict::Unknown) << budget;
        EXPECT_TRUE(tight.pairs.empty());
    }
    BoardSolver cancelled(grid);
    cancelled.cancel();
    EXPECT_EQ(cancelled.solve().verdict, BoardSolver::Verdict::Unknown);
}

// The deal with, in a layer of its own above it, a row of two kinds of four
// in turn: only one tile of each is ever free, so no way clears the board,
// and nothing short of trying every order of the deal's moves shows it.
TEST_F(SolvableBoard, ACancelFromAnotherThreadStopsASearchUnderWay)
{
    deal(2);
    std::vector<BoardSolver::Piece> pieces = BoardSolver::snapshot(grid);
    int top = 0;
    for (const auto& piece : pieces)
        top = std::max<int>(top, piece.pos.layer);
    for (int k = 0; k < 8; ++k)
        pieces.push_back({BrickPos{uint8_t(top + 2), 0, uint8_t(2 * k)}, 1000 + k % 2});
    BoardSolver solver(pieces);
    // Hours of search, were it not cancelled.
    const uint64_t budget = uint64_t(1) << 40;
    BoardSolver::Answer answer;
    std::thread search([&] { answer = solver.solve(budget); });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    solver.cancel();
    search.join();
    EXPECT_EQ(answer.verdict, BoardSolver::Verdict::Unknown);
    EXPECT_LT(answer.positions, budget);
}

TEST_F(SolvableBoard, ABoardSomeUndosBackIsTheBoardThoseUndosBringBack)
{
    deal(7);
    const BoardSolver::Answer whole = BoardSolver(grid).solve();
    ASSERT_EQ(whole.verdict, BoardSolver::Verdict::Clears);
    for (size_t k = 0; k < 10; ++k)
        ASSERT_TRUE(grid.takePair(whole.pairs[k].first, whole.pairs[k].second));
    auto sorted = [](std::vector<BoardSolver::Piece> pieces) {
        std::vector<std::tuple<int, int, int, int32_t>> out;
        for (const auto& p : pieces)
            out.emplace_back(p.pos.layer, p.pos.row, p.pos.col, p.match);
        std::sort(out.begin(), out.end());
        return out;
    };
    for (size_t back : {size_t(0), size_t(1), size_t(4), size_t(10), size_t(99)}) {
        SCOPED_TRACE("undos back " + std::to_string(back));
        const auto lookedBack = sorted(BoardSolver::snapshot(grid, back));
        // The same board, undone for real.
        for (size_t k = 0; k < std::min<size_t>(back, 10); ++k)
            ASSERT_TRUE(grid.undo());
        EXPECT_EQ(lookedBack, sorted(BoardSolver::snapshot(grid)));
        for (size_t k = 0; k < std::min<size_t>(back, 10); ++k) {
            const auto& move = whole.pairs[10 - std::min<size_t>(back, 10) + k];
            ASSERT_TRUE(grid.takePair(move.first, move.second));
        }
    }
}

// Takes random matching pairs of free tiles until `pairs` have gone, as a
// careless player would; false when no move was left first.
bool playRandomly(BrickGrid& grid, Random& random, int pairs)
{
    for (int taken = 0; taken < pairs; ++taken) {
        std::vector<std::pair<BrickPos, BrickPos>> moves;
        const auto& bricks = grid.bricks();
        for (size_t i = 0; i < bricks.size(); ++i)
            for (size_t j = i + 1; j < bricks.size(); ++j)
                if (bricks[i].tile->free() && bricks[j].tile->free() && bricks[i].tile->match == bricks[j].tile->match)
                    moves.emplace_back(bricks[i].pos, bricks[j].pos);
        if (moves.empty())
            return false;
        const auto& move = moves[random.draw() % moves.size()];
        if (!grid.takePair(move.first, move.second))
            return false;
    }
    return true;
}

// Boards three quarters of the way through carelessly played games of the
// built-in layout, most of which can no longer be cleared: every verdict
// agrees with the test solver's, and every way found clears the grid.
TEST_F(SolvableBoard, AgreesWithASecondSolverOnCarelesslyPlayedBoards)
{
    int stuck = 0, clears = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        deal(seed);
        Random play{seed};
        if (!playRandomly(grid, play, 54))
            continue;
        const BoardSolver::Answer answer = BoardSolver(grid).solve();
        ASSERT_NE(answer.verdict, BoardSolver::Verdict::Unknown) << answer.positions << " positions";
        gridtest::GridSolver second(grid);
        const bool secondClears = second.solve();
        if (second.gaveUp())
            continue;
        EXPECT_EQ(answer.verdict == BoardSolver::Verdict::Clears, secondClears);
        if (secondClears) {
            for (size_t k = 0; k < answer.pairs.size(); ++k)
                ASSERT_TRUE(grid.undo());
        }
        if (answer.verdict == BoardSolver::Verdict::Clears) {
            ++clears;
            EXPECT_TRUE(clearsTheGrid(grid, answer));
        } else {
            ++stuck;
        }
    }
    EXPECT_GT(stuck, 0);
    EXPECT_GT(clears, 0);
}

// Plain deals on small boards, solvable or not: the verdict agrees with the
// test solver's, which searches through the grid's own takePair and undo.
// Towers stack tiles; rows close tiles in at both sides, under a shorter
// row, so that pairs wait on one another sideways as well as from above.
TEST(BoardSolver, AgreesWithASecondSolverOnPlainDeals)
{
    const struct {
        const char* what;
        std::vector<BrickPos> bricks;  // layer, row, col
    } layouts[] = {
        {"towers",
         {{0, 0, 0}, {0, 0, 4}, {0, 0, 8}, {1, 0, 0}, {1, 0, 4}, {1, 0, 8}, {2, 0, 0}, {2, 0, 4}, {2, 0, 8}, {0, 3, 2},
          {0, 3, 6}, {0, 3, 10}}},
        {"rows",
         {{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 8}, {0, 0, 10}, {0, 2, 0}, {0, 2, 2}, {0, 2, 4}, {0, 2, 6},
          {0, 2, 8}, {0, 2, 10}, {1, 1, 3}, {1, 1, 5}, {1, 1, 7}, {0, 5, 4}}},
    };
    for (const auto& layout : layouts) {
        int stuck = 0;
        for (uint32_t seed = 1; seed <= 80; ++seed) {
            SCOPED_TRACE(std::string(layout.what) + ", seed " + std::to_string(seed));
            Random random{seed};
            BrickGrid grid(random);
            for (const BrickPos& b : layout.bricks)
                ASSERT_EQ(grid.placeBrick(b.row, b.col, b.layer), BrickGrid::Placement::Placed);
            grid.deal(BrickGrid::orderedPool(int(grid.bricks().size())));
            const BoardSolver::Answer answer = BoardSolver(grid).solve();
            gridtest::GridSolver second(grid);
            const bool clears = second.solve();
            ASSERT_FALSE(second.gaveUp());
            ASSERT_NE(answer.verdict, BoardSolver::Verdict::Unknown);
            EXPECT_EQ(answer.verdict == BoardSolver::Verdict::Clears, clears);
            stuck += answer.verdict == BoardSolver::Verdict::Stuck;
        }
        EXPECT_GT(stuck, 0) << layout.what << ": some plain deals cannot be cleared";
    }
}

}  // namespace
