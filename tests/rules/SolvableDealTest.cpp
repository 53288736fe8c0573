// The solvable-deal option: every board it deals can be cleared, which an
// independent solver confirms here over many seeds. Rules only: no SDL.
#include "rules/BrickGrid.h"
#include "rules/Random.h"

#include "GridSolver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using gridtest::GridSolver;

void pyramid(BrickGrid& grid)
{
    // 48 bricks: 6 x 4 below, 4 x 3 over them, 3 x 2 above that... and a
    // ring of loose tiles so free tiles are scarce at the start.
    for (int row = 0; row < 8; row += 2)
        for (int col = 4; col < 16; col += 2)
            grid.placeBrick(row, col, 0);
    for (int row = 1; row < 7; row += 2)
        for (int col = 5; col < 13; col += 2)
            grid.placeBrick(row, col, 1);
    for (int row = 2; row < 6; row += 2)
        for (int col = 6; col < 12; col += 2)
            grid.placeBrick(row, col, 2);
    for (int col = 6; col < 12; col += 2)
        grid.placeBrick(3, col, 3);
    grid.placeBrick(3, 2, 0);
    grid.placeBrick(3, 16, 0);
    grid.placeBrick(3, 0, 0);
}

class SolvableDeals : public ::testing::TestWithParam<const char*> {};

TEST_P(SolvableDeals, EveryDealCanBeCleared)
{
    const std::string layout = GetParam();
    const int seeds = layout == "built-in" ? 12 : 200;
    int unsolved = 0;
    int gaveUp = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        Random random{uint32_t(seed)};
        BrickGrid grid(random);
        if (layout == "built-in")
            grid.placeBuiltInLayout();
        else
            pyramid(grid);
        ASSERT_TRUE(grid.dealSolvable(BrickGrid::orderedPool(int(grid.bricks().size()))));
        // Free and blocked as the tiles lie, with nothing worked out again.
        std::vector<bool> freeAsDealt;
        for (const auto& brick : grid.bricks())
            freeAsDealt.push_back(brick.tile->free());
        grid.recomputeBlocking();
        for (size_t i = 0; i < grid.bricks().size(); ++i)
            ASSERT_EQ(grid.bricks()[i].tile->free(), freeAsDealt[i]) << "brick " << i << ", seed " << seed;
        GridSolver solver(grid);
        if (!solver.solve()) {
            ++unsolved;
            gaveUp += solver.gaveUp();
        }
    }
    EXPECT_EQ(unsolved, 0) << "of " << seeds << " deals on the " << layout << " layout (" << gaveUp
                           << " where the solver gave up)";
}

INSTANTIATE_TEST_SUITE_P(Layouts, SolvableDeals, ::testing::Values("pyramid", "built-in"));

TEST(PlainDeals, AreNotAlwaysSolvable)
{
    // The default deal makes no promise: on a narrow tower some seeds fail,
    // which is what the option is for.
    int unsolved = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        Random random{uint32_t(seed)};
        BrickGrid grid(random);
        for (int layer = 0; layer < 4; ++layer) {
            grid.placeBrick(0, 0, layer);
            grid.placeBrick(0, 4, layer);
        }
        grid.deal(BrickGrid::orderedPool(8));
        GridSolver solver(grid);
        unsolved += !solver.solve();
    }
    EXPECT_GT(unsolved, 0);
}

TEST(SolvableDealsCannot, DealAnOddLayoutOrFromAShortPool)
{
    Random random{1};
    BrickGrid grid(random);
    for (int col = 0; col < 6; col += 2)
        grid.placeBrick(0, col, 0);
    EXPECT_FALSE(grid.dealSolvable(BrickGrid::orderedPool(3))) << "three bricks";
    grid.placeBrick(0, 6, 0);
    std::vector<Face> shortPool = BrickGrid::orderedPool(8);
    shortPool.resize(2);
    EXPECT_FALSE(grid.dealSolvable(shortPool));
    EXPECT_TRUE(grid.dealSolvable(BrickGrid::orderedPool(4)));
}

}  // namespace
