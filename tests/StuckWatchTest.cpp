// The watch that tells whether the board in play can still be cleared:
// its verdict after moves, undos and a fresh look at a board with a
// history, the way it offers for hints, and the way back it finds.
#include "app/SolverThread.h"
#include "app/StuckWatch.h"
#include "rules/BrickGrid.h"
#include "rules/Random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Verdict = StuckWatch::Verdict;

// Four tiles of one kind, two of them stacked at the left, beside three
// loose pairs of other kinds. Taking the two loose tiles of the first kind
// together leaves the stacked two to each other: stuck.
class StackedKindBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct Brick {
            int row, col, layer;
            int32_t picture;
        };
        const Brick bricks[] = {
            {0, 0, 0, 8},  {0, 0, 1, 8},  {0, 6, 0, 8},  {0, 10, 0, 8},  // the kind that can go wrong
            {4, 0, 0, 9},  {4, 4, 0, 9},                                 // loose pairs
            {8, 0, 0, 10}, {8, 4, 0, 10},
            {12, 0, 0, 11}, {12, 4, 0, 11},
        };
        std::vector<int32_t> pictures;
        for (const Brick& b : bricks) {
            ASSERT_EQ(grid.placeBrick(b.row, b.col, b.layer), BrickGrid::Placement::Placed);
            pictures.push_back(b.picture);
        }
        grid.dealFaces(pictures);
        grid.recomputeBlocking();
    }
    bool take(int rowA, int colA, int layerA, int rowB, int colB, int layerB)
    {
        return grid.takePair(BrickPos{uint8_t(layerA), uint8_t(rowA), uint8_t(colA)},
                             BrickPos{uint8_t(layerB), uint8_t(rowB), uint8_t(colB)});
    }
    bool takeTheFatalPair() { return take(0, 6, 0, 0, 10, 0); }
    Random random{1};
    BrickGrid grid{random};
};

TEST_F(StackedKindBoard, AMoveThatStrandsTheStackedPairIsStuckAndOneUndoLeadsBack)
{
    StuckWatch watch;
    watch.settle(grid);
    EXPECT_EQ(watch.verdict(), Verdict::Clears);
    ASSERT_TRUE(take(4, 0, 0, 4, 4, 0));
    watch.settle(grid);
    EXPECT_EQ(watch.verdict(), Verdict::Clears);
    ASSERT_TRUE(takeTheFatalPair());
    watch.settle(grid);
    EXPECT_EQ(watch.verdict(), Verdict::Stuck);
    EXPECT_EQ(watch.undosBack(), 1u);
    // Further moves on a stuck board lead back no less far, and are known
    // stuck at once: the warning never blinks.
    ASSERT_TRUE(take(8, 0, 0, 8, 4, 0));
    watch.tick(grid);
    EXPECT_EQ(watch.verdict(), Verdict::Stuck);
    EXPECT_FALSE(watch.busy());
    EXPECT_EQ(watch.undosBack(), 2u);
    // Undone that far, the board is known to clear at once.
    ASSERT_TRUE(grid.undo());
    ASSERT_TRUE(grid.undo());
    EXPECT_TRUE(watch.tick(grid));
    EXPECT_EQ(watch.verdict(), Verdict::Clears);
    EXPECT_EQ(watch.undosBack(), 0u);
    BoardSolver::Move move;
    watch.settle(grid);
    ASSERT_TRUE(watch.nextPair(grid, move));
    EXPECT_TRUE(grid.canTakePair(move.first, move.second));
}

TEST_F(StackedKindBoard, AWatchThatKnowsNothingLooksBackForTheLastBoardThatClears)
{
    // The history as a saved game brings it: three pairs taken, the second
    // of them fatal.
    ASSERT_TRUE(take(4, 0, 0, 4, 4, 0));
    ASSERT_TRUE(takeTheFatalPair());
    ASSERT_TRUE(take(8, 0, 0, 8, 4, 0));
    ASSERT_TRUE(take(12, 0, 0, 12, 4, 0));
    StuckWatch watch;
    watch.tick(grid);
    EXPECT_NE(watch.verdict(), Verdict::Clears) << "nothing known is not taken for clear";
    watch.settle(grid);
    EXPECT_EQ(watch.verdict(), Verdict::Stuck);
    EXPECT_FALSE(watch.lookingBack());
    EXPECT_EQ(watch.undosBack(), 3u);
    for (size_t k = 0; k < watch.undosBack(); ++k)
        ASSERT_TRUE(grid.undo());
    StuckWatch fresh;
    fresh.settle(grid);
    EXPECT_EQ(fresh.verdict(), Verdict::Clears);
}

TEST_F(StackedKindBoard, ABoardWhoseFirstStateIsStuckOffersNoWayBack)
{
    // The stacked pair on its own kind from the start: no board on the
    // stack clears.
    grid.dealFaces({8, 8, 12, 12, 9, 9, 10, 10, 11, 11});
    grid.recomputeBlocking();
    ASSERT_TRUE(take(4, 0, 0, 4, 4, 0));
    StuckWatch watch;
    watch.settle(grid);
    EXPECT_EQ(watch.verdict(), Verdict::Stuck);
    EXPECT_EQ(watch.undosBack(), 0u);
    EXPECT_FALSE(watch.lookingBack());
}

TEST_F(StackedKindBoard, NewFacesOnTheSameStackForgetWhatWasKnown)
{
    StuckWatch watch;
    ASSERT_TRUE(take(4, 0, 0, 4, 4, 0));
    watch.settle(grid);
    ASSERT_EQ(watch.verdict(), Verdict::Clears);
    // As a reshuffle would: the faces in play change places, the stack
    // stays. The stacked tiles now share a kind with nothing else free.
    grid.dealFaces({8, 8, 12, 12, 9, 9, 10, 10, 11, 11});
    grid.recomputeBlocking();
    watch.tick(grid);
    EXPECT_NE(watch.verdict(), Verdict::Clears) << "what was known of the old faces is gone";
    watch.settle(grid);
    EXPECT_EQ(watch.verdict(), Verdict::Stuck);
    watch.forget();
    EXPECT_EQ(watch.verdict(), Verdict::None);
}

TEST(StuckWatch, FollowingItsWayClearsEveryBoardWithoutAskingAgain)
{
    Random random{1};
    BrickGrid grid(random);
    for (uint32_t seed : {2u, 9u, 31u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        random.seed(seed);
        grid.clear();
        grid.placeBuiltInLayout();
        ASSERT_TRUE(grid.dealSolvable(BrickGrid::orderedPool(int(grid.bricks().size()))));
        StuckWatch watch;
        watch.settle(grid);
        ASSERT_EQ(watch.verdict(), Verdict::Clears);
        BoardSolver::Move move;
        while (grid.tilesInPlay() > 0) {
            ASSERT_TRUE(watch.nextPair(grid, move));
            ASSERT_TRUE(grid.takePair(move.first, move.second));
            EXPECT_FALSE(watch.nextPair(grid, move)) << "a stale way is not offered";
            watch.tick(grid);
            EXPECT_EQ(watch.verdict(), Verdict::Clears);
            EXPECT_FALSE(watch.busy());
        }
    }
}

TEST(SolverThread, OnlyTheLastQuestionIsAnswered)
{
    Random random{4};
    BrickGrid grid(random);
    grid.placeBuiltInLayout();
    ASSERT_TRUE(grid.dealSolvable(BrickGrid::orderedPool(int(grid.bricks().size()))));
    SolverThread thread;
    for (uint64_t ticket = 1; ticket <= 5; ++ticket)
        thread.ask(ticket, BoardSolver::snapshot(grid));
    thread.waitIdle();
    uint64_t ticket = 0;
    BoardSolver::Answer answer;
    ASSERT_TRUE(thread.take(ticket, answer));
    EXPECT_EQ(ticket, 5u);
    EXPECT_EQ(answer.verdict, BoardSolver::Verdict::Clears);
    EXPECT_FALSE(thread.take(ticket, answer)) << "an answer is taken once";
    thread.ask(6, BoardSolver::snapshot(grid));
    thread.forget();
    thread.waitIdle();
    EXPECT_FALSE(thread.take(ticket, answer)) << "a forgotten question has no answer";
}

}  // namespace
