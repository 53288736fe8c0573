// The board's rules on their own: no SDL, no pictures, no output. Every
// random number comes from a generator seeded here.
#include "rules/BrickGrid.h"
#include "rules/Random.h"

#include "GridSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// Builds small boards tile by tile and checks what the board then allows: which tiles are free,
// what picks, undo, redo, hints and reshuffles do, and where the arrow keys lead. A tile fills two
// rows by two columns of the grid, so odd rows and columns put it half a tile aside. A test first
// places tiles, then gives them faces, then has the blocking worked out; only after that does
// free() mean anything. Places are written row, column, layer, while board positions and cell
// lookups take the layer first. The pool, deal and pair-count tests at the end do without the
// fixture and make their own grids.
struct Place {
    int row, col, layer;
};

// GoogleTest makes a new fixture object for each test, so a test starts with an empty grid and a
// generator seeded with 1. A test that goes through several boards has to clear this grid or make
// its own for each case.
class BrickGridRules : public ::testing::Test {
protected:
    // The picture at index i goes to the place at index i, so both lists must have the same length
    // and order. A failed ASSERT in here ends only this helper, not the test that called it.
    void build(std::initializer_list<Place> places, std::vector<int32_t> pictures)
    {
        for (const Place& p : places)
            ASSERT_EQ(grid.placeBrick(p.row, p.col, p.layer), BrickGrid::Placement::Placed)
                << p.row << "," << p.col << "," << p.layer;
        grid.dealFaces(pictures);
        // Free tiles depend on blocking and cover, which are worked out here from the finished
        // board; without this step the picks that follow would go by stale values.
        grid.recomputeBlocking();
    }
    Tile* at(int layer, int row, int col) { return grid.cell(layer, row, col); }
    // Takes the layer first, unlike Place. The casts are needed because brace initialisation
    // refuses to narrow an int, and they would wrap a negative number silently.
    static BrickPos pos(int layer, int row, int col) { return BrickPos{uint8_t(layer), uint8_t(row), uint8_t(col)}; }
    // Makes a real pick that changes the board and passes on only its kind. Tests that also need
    // the pair or the cleared flag call grid.pick themselves.
    BrickGrid::Pick pick(int layer, int row, int col) { return grid.pick(pos(layer, row, col)).kind; }
    std::vector<int32_t> faces() const
    {
        std::vector<int32_t> all;
        for (const auto& brick : grid.bricks())
            all.push_back(brick.tile->picture);
        return all;
    }

    // Must stay declared before the grid: members are initialised in the order of declaration, and
    // the grid is constructed from this generator.
    Random random{1};
    BrickGrid grid{random};
};

// The tile at column 7 of layer 1 fills columns 7 and 8. It lies over the right half of the tile
// at 6 and the left half of the tile at 8, two of the four cells of each, hence a cover of 2 for
// both. The tile at 8 has an open right side and is held by its cover alone.
TEST_F(BrickGridRules, SideNeighboursAndTilesOnTopDecideWhoIsFree)
{
    // A row of three on layer 0, a fourth beside it half a tile lower, and
    // one tile on layer 1 covering half of the middle one.
    build({{2, 4, 0}, {2, 6, 0}, {2, 8, 0}, {0, 20, 0}, {1, 22, 0}, {4, 20, 0}, {2, 7, 1}},
          {8, 9, 10, 11, 12, 13, 14});
    EXPECT_TRUE(at(0, 2, 4)->free()) << "left end of the row";
    EXPECT_TRUE(at(0, 2, 6)->blocked) << "middle of the row";
    EXPECT_EQ(at(0, 2, 6)->covered, 2) << "half covered by the tile above";
    EXPECT_EQ(at(0, 2, 8)->covered, 2);
    EXPECT_FALSE(at(0, 2, 8)->free()) << "half covered is not free";
    EXPECT_TRUE(at(1, 2, 7)->free());
}

TEST_F(BrickGridRules, WhereNeighboursBlock)
{
    // The cover counts cells, not tiles: a tile at row 3, column 11 shares only the cell (3, 11)
    // with the probe at (2, 10), which gives 1. Blocking takes a neighbour on both sides, so the
    // tiles in the first and last anchor columns, 0 and 30, always have an open side.
    const struct {
        const char* what;
        std::vector<Place> places;
        Place probe;
        bool blocked;
        int covered;
    } cases[] = {
        {"neighbours touching only the lower half still block", {{2, 10, 0}, {3, 8, 0}, {3, 12, 0}}, {2, 10, 0}, true, 0},
        {"column 0 is never closed in", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}, {0, 0, 0}, false, 0},
        {"the middle of three is", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}, {0, 2, 0}, true, 0},
        {"anchor column 30 is never closed in", {{4, 26, 0}, {4, 28, 0}, {4, 30, 0}}, {4, 30, 0}, false, 0},
        {"a tile two layers below, with nothing directly on it, is free", {{2, 10, 0}, {2, 14, 1}, {2, 10, 2}},
         {2, 10, 0}, false, 0},
        {"a quarter covered by a tile above, half a tile down and aside", {{2, 10, 0}, {3, 11, 1}}, {2, 10, 0}, false,
         1},
        {"a quarter covered from above and to the left", {{2, 10, 0}, {1, 9, 1}}, {2, 10, 0}, false, 1},
    };
    for (const auto& c : cases) {
        // A grid for each case, since the cases use the same cells again and a second brick there
        // would be refused as overlapping.
        Random local{1};
        BrickGrid g(local);
        std::vector<int32_t> pictures;
        for (const Place& p : c.places) {
            g.placeBrick(p.row, p.col, p.layer);
            // Numbers from 8 up give each tile a kind of its own; blocking and cover do not depend
            // on the faces.
            pictures.push_back(int32_t(8 + pictures.size()));
        }
        g.dealFaces(pictures);
        g.recomputeBlocking();
        const Tile* tile = g.cell(c.probe.layer, c.probe.row, c.probe.col);
        EXPECT_EQ(bool(tile->blocked), c.blocked) << c.what;
        EXPECT_EQ(tile->covered, c.covered) << c.what;
        EXPECT_EQ(tile->free(), !c.blocked && c.covered == 0) << c.what;
    }
}

// A brick needs its anchor cell and the next row and column. The brick at (0, 0) fills rows 0 and
// 1 and columns 0 and 1, so one at (1, 1) shares a single cell with it, and that is enough to
// refuse it. Column 31 has no column to its right, and layer 9 is one past the last.
TEST_F(BrickGridRules, PlacingRefusesBricksOffTheGridAndOnTopOfOthers)
{
    EXPECT_EQ(grid.placeBrick(0, 0, 0), BrickGrid::Placement::Placed);
    EXPECT_EQ(grid.placeBrick(1, 1, 0), BrickGrid::Placement::Overlaps);
    EXPECT_EQ(grid.placeBrick(15, 0, 0), BrickGrid::Placement::OutOfBounds) << "row 15 has no row below it";
    EXPECT_EQ(grid.placeBrick(0, 31, 0), BrickGrid::Placement::OutOfBounds);
    EXPECT_EQ(grid.placeBrick(0, 0, 9), BrickGrid::Placement::OutOfBounds);
    EXPECT_EQ(grid.placeBrick(-1, 0, 0), BrickGrid::Placement::OutOfBounds);
    // The refused bricks left nothing behind in the list.
    EXPECT_EQ(grid.bricks().size(), 1u);
    EXPECT_TRUE(grid.isEmptyTile(grid.cell(0, 40, 0))) << "outside the grid is empty";
}

TEST_F(BrickGridRules, PicksSelectDeselectMismatchAndMatch)
{
    // Pictures 0 and 3 share a match group; 3 and 4 do not.
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}}, {0, 3, 4, 9});
    EXPECT_EQ(pick(0, 0, 0), BrickGrid::Pick::Selected);
    EXPECT_EQ(at(0, 0, 0)->state, Tile::kSelected);
    EXPECT_EQ(pick(0, 0, 0), BrickGrid::Pick::Deselected);
    EXPECT_EQ(at(0, 0, 0)->state, Tile::kInPlay);

    // Picture 3 is selected first and picture 4 picked second. The result still names the earlier
    // tile as the first of the pair, although the selection is gone by then.
    pick(0, 4, 0);
    const BrickGrid::PickResult mismatch = grid.pick(pos(0, 8, 0));
    EXPECT_EQ(mismatch.kind, BrickGrid::Pick::Mismatch);
    EXPECT_EQ(mismatch.pair.first, at(0, 4, 0));
    EXPECT_EQ(at(0, 4, 0)->state, Tile::kInPlay) << "a mismatch drops the selection";
    EXPECT_EQ(at(0, 8, 0)->state, Tile::kInPlay) << "and leaves the second unselected";
    EXPECT_EQ(grid.selection().first, nullptr);

    // Pictures 0 and 3 differ but match, so a pair is decided by the match group and not by the
    // picture.
    pick(0, 0, 0);
    const BrickGrid::PickResult match = grid.pick(pos(0, 4, 0));
    EXPECT_EQ(match.kind, BrickGrid::Pick::Match);
    EXPECT_EQ(match.pair.firstPos, pos(0, 0, 0));
    EXPECT_EQ(match.pair.secondPos, pos(0, 4, 0));
    EXPECT_FALSE(match.cleared);
    EXPECT_EQ(at(0, 0, 0)->state, Tile::kRemoved);
    EXPECT_EQ(at(0, 4, 0)->state, Tile::kRemoved);
    EXPECT_EQ(grid.tilesInPlay(), 2);
    EXPECT_EQ(grid.undoDepth(), 1u);
    EXPECT_EQ(pick(0, 0, 0), BrickGrid::Pick::NoTile) << "a removed tile cannot be picked";
}

// The middle tile at column 6 is closed in until the left end at column 4 goes with its partner at
// row 6. Then its left side is open, and it pairs with the tile at column 8 as the last two.
TEST_F(BrickGridRules, ABlockedTileCannotBePickedAndTheLastPairClearsTheBoard)
{
    build({{2, 4, 0}, {2, 6, 0}, {2, 8, 0}, {6, 4, 0}}, {8, 9, 9, 8});
    EXPECT_EQ(pick(0, 2, 6), BrickGrid::Pick::Blocked);
    EXPECT_EQ(at(0, 2, 6)->state, Tile::kInPlay);
    EXPECT_TRUE(grid.takePair(pos(0, 2, 4), pos(0, 6, 4)));
    EXPECT_FALSE(grid.takePair(pos(0, 2, 6), pos(0, 2, 6))) << "a tile is no pair with itself";
    // Column 7 is the right half of the tile anchored at column 6, so both positions lead to one
    // tile. Comparing positions alone would let it pair with itself.
    EXPECT_FALSE(grid.takePair(pos(0, 2, 6), pos(0, 2, 7))) << "nor with its own other half";
    pick(0, 2, 6);
    const BrickGrid::PickResult last = grid.pick(pos(0, 2, 8));
    EXPECT_EQ(last.kind, BrickGrid::Pick::Match);
    EXPECT_TRUE(last.cleared);
    EXPECT_TRUE(grid.noMovesLeft());
}

TEST_F(BrickGridRules, UndoRestoresTheNewestMatchFirstWithItsCover)
{
    // A row of three with a tile on top of the first two, and that tile's
    // partner on its own.
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}, {2, 20, 0}, {2, 22, 0}, {2, 24, 0}, {2, 21, 1}, {6, 20, 0}},
          {8, 8, 9, 9, 11, 12, 13, 10, 10});
    ASSERT_FALSE(at(0, 2, 20)->free());
    ASSERT_TRUE(grid.takePair(pos(0, 0, 0), pos(0, 4, 0)));
    ASSERT_TRUE(grid.takePair(pos(0, 8, 0), pos(0, 12, 0)));
    ASSERT_TRUE(grid.takePair(pos(1, 2, 21), pos(0, 6, 20)));
    // With the top tile gone, the left end of the row has neither a cover nor a left neighbour.
    ASSERT_TRUE(at(0, 2, 20)->free());
    pick(0, 2, 22);  // selected: an undo drops it
    ASSERT_TRUE(grid.undo());
    EXPECT_EQ(grid.selection().first, nullptr);
    EXPECT_EQ(at(0, 2, 22)->state, Tile::kInPlay);
    EXPECT_EQ(at(0, 2, 20)->covered, 2) << "the tile on top covers it again";
    EXPECT_FALSE(at(0, 2, 20)->free());
    // The second undo brings back the pair from rows 8 and 12, taken second; the pair taken first
    // has to stay removed until the third.
    ASSERT_TRUE(grid.undo());
    EXPECT_EQ(at(0, 8, 0)->state, Tile::kInPlay);
    EXPECT_EQ(at(0, 12, 0)->state, Tile::kInPlay);
    EXPECT_EQ(at(0, 0, 0)->state, Tile::kRemoved);
    ASSERT_TRUE(grid.undo());
    EXPECT_EQ(grid.tilesInPlay(), 9);
    // Three pairs were taken and three undone, so there is nothing left to undo, and undo says so
    // by returning false.
    EXPECT_FALSE(grid.undo());
}

TEST_F(BrickGridRules, RedoTakesTheUndonePairsAgainNewestUndoFirst)
{
    // The board of the undo test: a tile on top of two others, so that
    // the order of the redos matters for what is free.
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}, {2, 20, 0}, {2, 22, 0}, {2, 24, 0}, {2, 21, 1}, {6, 20, 0}},
          {8, 8, 9, 9, 11, 12, 13, 10, 10});
    ASSERT_TRUE(grid.takePair(pos(0, 0, 0), pos(0, 4, 0)));
    ASSERT_TRUE(grid.takePair(pos(1, 2, 21), pos(0, 6, 20)));
    ASSERT_TRUE(grid.takePair(pos(0, 8, 0), pos(0, 12, 0)));
    EXPECT_FALSE(grid.redo()) << "nothing undone";
    // Folds a tile's state and whether it is free into one number, the state times ten plus 0 or
    // 1, so that one comparison covers both for the whole board.
    const auto states = [this] {
        std::vector<int32_t> all;
        for (const auto& brick : grid.bricks())
            all.push_back(brick.tile->state * 10 + int32_t(brick.tile->free()));
        return all;
    };
    // Entry k is the board with k pairs undone: entry 0 has all three pairs taken, entry 3 has
    // none taken.
    std::vector<std::vector<int32_t>> seen{states()};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(grid.undo());
        seen.push_back(states());
    }
    EXPECT_EQ(grid.redoDepth(), 3u);
    EXPECT_EQ(grid.redoEntry(0).firstPos, pos(0, 0, 0)) << "the last undone comes first";
    pick(0, 8, 0);  // selected: a redo drops it
    // Goes back through the recorded boards. The first redo leaves two pairs undone and must give
    // entry 2, the last must give entry 0.
    for (int k = 2; k >= 0; --k) {
        // Starts as true so that the check below fails if redo does not write the flag at all.
        bool cleared = true;
        ASSERT_TRUE(grid.redo(&cleared)) << k;
        EXPECT_FALSE(cleared);
        EXPECT_EQ(grid.selection().first, nullptr);
        EXPECT_EQ(states(), seen[size_t(k)]) << "after the redo back to " << k << " pairs undone";
    }
    EXPECT_EQ(grid.undoDepth(), 3u);
    // Entry 0 is the newest pair, here the one from rows 8 and 12 that was taken last and
    // therefore redone last.
    EXPECT_EQ(grid.undoEntry(0).firstPos, pos(0, 8, 0));
    EXPECT_EQ(grid.tilesInPlay(), 3);
    EXPECT_FALSE(grid.redo());
}

TEST_F(BrickGridRules, RedoTakesTheLastPairAndSaysSo)
{
    build({{0, 0, 0}, {4, 0, 0}}, {8, 8});
    ASSERT_TRUE(grid.takePair(pos(0, 0, 0), pos(0, 4, 0)));
    ASSERT_TRUE(grid.undo());
    // Starts as the opposite of the expected value, so only a write by redo can make the check
    // pass.
    bool cleared = false;
    ASSERT_TRUE(grid.redo(&cleared));
    EXPECT_TRUE(cleared);
    EXPECT_EQ(grid.tilesInPlay(), 0);
}

// Each case starts with exactly one pair to redo, makes one change and counts what is left.
// Selecting, mismatching and hinting take no tile and keep the pair; whatever takes tiles, deals
// faces or resets the board drops it.
TEST_F(BrickGridRules, EveryOtherChangeOfPlayEmptiesTheRedoList)
{
    const struct {
        const char* what;
        std::function<void()> move;
        size_t redosLeft;
    } cases[] = {
        {"a selection alone", [this] { pick(0, 0, 8); }, 1},
        {"a mismatch", [this] { pick(0, 0, 8), pick(0, 0, 16); }, 1},
        {"a hint", [this] { grid.hint(); }, 1},
        {"a pair picked", [this] { pick(0, 0, 8), pick(0, 0, 12); }, 0},
        {"a pair taken", [this] { grid.takePair(pos(0, 0, 16), pos(0, 0, 20)); }, 0},
        {"the easy reshuffle",
         [this] { grid.reshuffleEasy(BrickGrid::orderedPool(int(grid.bricks().size()))); }, 0},
        {"the exact reshuffle", [this] { grid.reshuffleExact(); }, 0},
        {"a new deal", [this] { grid.deal(BrickGrid::orderedPool(6)); }, 0},
        {"a restart", [this] { grid.resetPlay(); }, 0},
        {"the board emptied", [this] { grid.clear(); }, 0},
    };
    for (const auto& c : cases) {
        // The board of the case before is still there, and without this the build would fail on
        // overlapping bricks.
        grid.clear();
        // Six tiles in a row, far apart: three pairs, all free.
        build({{0, 0, 0}, {0, 4, 0}, {0, 8, 0}, {0, 12, 0}, {0, 16, 0}, {0, 20, 0}}, {8, 8, 9, 9, 10, 10});
        ASSERT_TRUE(grid.takePair(pos(0, 0, 0), pos(0, 0, 4)));
        ASSERT_TRUE(grid.undo());
        ASSERT_EQ(grid.redoDepth(), 1u);
        c.move();
        EXPECT_EQ(grid.redoDepth(), c.redosLeft) << c.what;
        // The depth and the redo itself must agree: redo works only where the list kept its entry.
        EXPECT_EQ(grid.redo(), c.redosLeft > 0) << c.what;
    }
}

// The pairs here are 9 with 9 at columns 4 and 16, and 10 with 10 at columns 8 and 12; the 8 at
// column 0 has no partner.
TEST_F(BrickGridRules, AHintSeeksTheSelectedTilesPartnerFirstThenAnyPair)
{
    // Five tiles in a row, a gap between each, so all are free.
    build({{0, 0, 0}, {0, 4, 0}, {0, 8, 0}, {0, 12, 0}, {0, 16, 0}}, {8, 9, 10, 10, 9});
    pick(0, 0, 4);
    ASSERT_TRUE(grid.hint());
    EXPECT_EQ(grid.hintPair().first, at(0, 0, 4)) << "the selected tile's own partner";
    EXPECT_EQ(grid.hintPair().second, at(0, 0, 16));
    // Picking the selected tile again deselects it. Otherwise the next pick would count as the
    // second of a pair and end in a mismatch.
    pick(0, 0, 4);
    pick(0, 0, 0);
    ASSERT_TRUE(grid.hint()) << "the selected tile has no partner, but 9 and 9 match: not \"no moves\"";
    EXPECT_EQ(grid.hintPair().first, at(0, 0, 4));
    pick(0, 0, 0);
    pick(0, 0, 12);
    ASSERT_TRUE(grid.hint());
    // The selected tile comes first in the pair even though its partner at column 8 was placed
    // before it.
    EXPECT_EQ(grid.hintPair().first, at(0, 0, 12));
    EXPECT_EQ(grid.hintPair().second, at(0, 0, 8));
    EXPECT_TRUE(at(0, 0, 8)->hint);
    EXPECT_FALSE(at(0, 0, 4)->hint) << "the earlier marking went";
    ASSERT_TRUE(grid.hint()) << "a second hint replaces the first";
    // The return value tells whether there was a hint to clear, so a second call gives false.
    EXPECT_TRUE(grid.clearHint());
    EXPECT_FALSE(at(0, 0, 8)->hint);
    EXPECT_FALSE(grid.clearHint());
}

TEST_F(BrickGridRules, ResetPlayForgetsSelectionAndUndo)
{
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}}, {8, 8, 9, 9});
    grid.takePair(pos(0, 0, 0), pos(0, 4, 0));
    pick(0, 8, 0);
    grid.resetPlay();
    EXPECT_EQ(grid.undoDepth(), 0u);
    EXPECT_EQ(grid.selection().first, nullptr);
    EXPECT_EQ(at(0, 8, 0)->state, Tile::kInPlay);
}

// The full pool of 144 is passed in, but only as many slots as there are tiles are used. Ten tiles
// get slots 0 to 9: the eight single pictures 0 to 7, then picture 8 twice.
TEST_F(BrickGridRules, TheEasyReshuffleDealsTheFirstSlotsOfTheOrderedPool)
{
    const struct {
        int tiles;
        std::vector<int32_t> faces;
    } cases[] = {
        {2, {0, 1}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}},
    };
    for (const auto& c : cases) {
        Random local{7};
        BrickGrid g(local);
        for (int i = 0; i < c.tiles; ++i)
            g.placeBrick(0, 2 * i, 0);
        // All tiles start with picture 30, which is in neither expected list, so a tile the
        // reshuffle missed would show. Blocking is not worked out because only the pictures are
        // read.
        g.dealFaces(std::vector<int32_t>(size_t(c.tiles), 30));
        g.reshuffleEasy(BrickGrid::orderedPool(144));
        std::vector<int32_t> dealt;
        for (const auto& brick : g.bricks())
            dealt.push_back(brick.tile->picture);
        // Which tile gets which face is random; only the set of faces is fixed, so it is sorted
        // before the comparison.
        std::sort(dealt.begin(), dealt.end());
        EXPECT_EQ(dealt, c.faces) << c.tiles << " tiles";
    }
}

// Pictures 0 and 3 leave as a pair, so the faces still in play are two of 15 and two of 22. An
// exact reshuffle may swap these among the four tiles but must not bring in others or use the
// faces of the removed pair.
TEST_F(BrickGridRules, TheExactReshuffleOnlyMovesTheFacesInPlay)
{
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}, {0, 4, 0}, {4, 4, 0}}, {0, 3, 15, 15, 22, 22});
    grid.takePair(pos(0, 0, 0), pos(0, 4, 0));
    pick(0, 8, 0);
    grid.reshuffleExact();
    EXPECT_EQ(grid.selection().first, nullptr) << "the reshuffle drops the selection";
    std::vector<int32_t> live;
    for (const auto& brick : grid.bricks())
        if (brick.tile->live())
            live.push_back(brick.tile->picture);
    std::sort(live.begin(), live.end());
    EXPECT_EQ(live, (std::vector<int32_t>{15, 15, 22, 22}));
    EXPECT_EQ(at(0, 0, 0)->picture, 0) << "removed tiles keep their faces for undo";
}

TEST_F(BrickGridRules, ArrowsStepToTheNearestFreeTileThatWay)
{
    // A row of three with a tile on top of the middle one; a tile on its
    // own between the rows, half a tile right of the first column; a second
    // row of three, without a top.
    //
    //   row 4:   A  B  C      (B under T)
    //   row 7:    G
    //   row 10:  D  E  F
    build({{4, 4, 0}, {4, 6, 0}, {4, 8, 0}, {4, 6, 1}, {7, 5, 0}, {10, 4, 0}, {10, 6, 0}, {10, 8, 0}},
          {8, 9, 8, 10, 11, 12, 13, 14});
    ASSERT_FALSE(at(0, 4, 6)->free());
    ASSERT_FALSE(at(0, 10, 6)->free());
    using D = BrickGrid::Direction;
    // Stands for no move. No brick can be anchored in row 15, so this can never be the place of a
    // real tile.
    const BrickPos kStays = pos(8, 15, 30);
    const BrickPos A = pos(0, 4, 4), B = pos(0, 4, 6), C = pos(0, 4, 8), T = pos(1, 4, 6), G = pos(0, 7, 5),
                   Dd = pos(0, 10, 4), F = pos(0, 10, 8);
    // From G, three rows up, A and T are each one column aside, so the layer decides for T. To the
    // left of G, A and the tile at row 10, column 4 are equally far and on one layer, so the order
    // of placing decides for A. From row 7, column 12, G is seven columns straight ahead and C
    // only four ahead but three rows aside; G wins, so distance aside has to weigh more than
    // distance ahead.
    const struct {
        const char* what;
        BrickPos from;
        D direction;
        BrickPos to;
    } cases[] = {
        {"nothing lies left of the left end", A, D::Left, kStays},
        {"nothing lies above the top row", C, D::Up, kStays},
        {"nothing lies right of the right end", F, D::Right, kStays},
        {"the tile on top, not the blocked one under it", A, D::Right, T},
        {"a blocked tile is stepped over", Dd, D::Right, F},
        {"half a tile aside and near beats straight ahead and far", A, D::Down, G},
        {"the nearer of two below", G, D::Down, Dd},
        {"a tie goes to the higher layer", G, D::Up, T},
        {"a tie on one layer goes to the earlier brick", G, D::Left, A},
        {"from a blocked tile; the tile on top is not to its right", B, D::Right, C},
        {"from a place where no tile is", pos(0, 7, 12), D::Left, G},
    };
    for (const auto& c : cases) {
        // Set afresh for each case, which also checks that a search that finds nothing leaves the
        // target as it was.
        BrickPos to = kStays;
        EXPECT_EQ(grid.nextFreeTile(c.from, c.direction, to), c.to != kStays) << c.what;
        EXPECT_EQ(to, c.to) << c.what << ": got " << int(to.layer) << "," << int(to.row) << "," << int(to.col);
    }

    BrickPos first;
    ASSERT_TRUE(grid.firstFreeTile(first));
    EXPECT_EQ(first, A) << "the free tile nearest the top-left corner";
    // A and C carry the same picture. With both gone the tile B has open sides but still lies
    // under T, so T is now the first free tile.
    ASSERT_TRUE(grid.takePair(A, C));
    ASSERT_TRUE(grid.firstFreeTile(first));
    EXPECT_EQ(first, T) << "taken tiles are passed over";
    // The search starts from a position and not from a tile, so it still works after the tile
    // there has been taken.
    EXPECT_TRUE(grid.nextFreeTile(A, D::Down, first)) << "from the place of a taken tile";
    EXPECT_EQ(first, G);

    Random local{1};
    BrickGrid empty(local);
    EXPECT_FALSE(empty.firstFreeTile(first));
}

// Pictures 0 to 3 share match group 0 and 4 to 7 share group 1, each picture once. From 8 on, a
// picture fills four slots and is a group of its own, numbered six less than the picture: 8 gives
// 2 and 41 gives 35. That makes 8 + 34 * 4 = 144 slots.
TEST(BrickGridPool, OrdersTheFacesKindByKind)
{
    const std::vector<Face> pool = BrickGrid::orderedPool(144);
    ASSERT_EQ(pool.size(), 144u);
    EXPECT_EQ(pool[3], (Face{3, 0}));
    EXPECT_EQ(pool[4], (Face{4, 1}));
    EXPECT_EQ(pool[8], (Face{8, 2}));
    EXPECT_EQ(pool[143], (Face{41, 35}));
    // Slots match two by two, so the first n slots hold only whole pairs for every even n. The
    // easy reshuffle needs this when it deals just the start of the pool.
    for (size_t k = 0; k < pool.size(); k += 2)
        EXPECT_EQ(pool[k].match, pool[k + 1].match) << "slots " << k << " and " << k + 1;
    EXPECT_EQ(BrickGrid::orderedPool(3).size(), 8u) << "tiny layouts still get the first eight slots";
}

TEST(BrickGridDeal, ASeededDealIsAPermutationOfThePoolAndTheSameEveryTime)
{
    // Makes a new generator and grid on each call, so two deals have nothing but the seed in
    // common.
    auto deal = [](uint32_t seed) {
        Random random(seed);
        BrickGrid grid(random);
        grid.placeBuiltInLayout();
        grid.deal(BrickGrid::orderedPool(int(grid.bricks().size())));
        std::vector<int32_t> faces;
        for (const auto& brick : grid.bricks())
            faces.push_back(brick.tile->picture);
        return faces;
    };
    const std::vector<int32_t> first = deal(12345);
    ASSERT_EQ(first.size(), 144u);
    EXPECT_EQ(deal(12345), first);
    EXPECT_NE(deal(54321), first);
    std::vector<int32_t> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<Face> pool = BrickGrid::orderedPool(144);
    // The pool is compared unsorted because its pictures already run in ascending order.
    for (size_t i = 0; i < pool.size(); ++i)
        EXPECT_EQ(sorted[i], pool[i].picture);
}

// The solver plays its way on this very grid, so after it succeeds the board is empty and the undo
// list holds the whole solution.
TEST(BrickGridDeal, ASeededSolvableDealOfTheFullLayoutIsPlayedOutByTakePair)
{
    Random random(12);
    BrickGrid grid(random);
    grid.placeBuiltInLayout();
    ASSERT_TRUE(grid.dealSolvable(BrickGrid::orderedPool(144)));
    EXPECT_EQ(grid.tilesInPlay(), 144);
    gridtest::GridSolver solver(grid);
    ASSERT_TRUE(solver.solve()) << (solver.gaveUp() ? "the solver gave up" : "no way through the deal");
    EXPECT_EQ(grid.tilesInPlay(), 0);
    // 144 tiles make 72 pairs; a smaller number would mean that tiles went without being recorded
    // for undo.
    EXPECT_EQ(grid.undoDepth(), 72u) << "every pair went through takePair";
    for (const auto& brick : grid.bricks())
        EXPECT_EQ(brick.tile->state, Tile::kRemoved);
}

// The pairs a player could take now, counted on small fixtures: n free
// tiles of one kind make n(n - 1) / 2 pairs; covered and closed-in tiles
// do not count. The count is zero exactly when the no-moves check fires.
TEST(BrickGridFreePairs, CountsEveryMatchingPairOfFreeTiles)
{
    struct Case {
        const char* what;
        std::vector<Place> places;
        std::vector<int32_t> pictures;  // 4-7 match each other, 8 on each its own kind
        int pairs;
    };
    // Four free tiles that match give 4 * 3 / 2 = 6 pairs. In the row of three alike only the two
    // ends are free, which leaves 1 instead of 3. Two kinds with two tiles each give 1 + 1 = 2, as
    // pairs across kinds do not count.
    const Case cases[] = {
        {"two apart, alike", {{0, 0, 0}, {0, 6, 0}}, {8, 8}, 1},
        {"two apart, unalike", {{0, 0, 0}, {0, 6, 0}}, {8, 9}, 0},
        {"four of a group, all free", {{0, 0, 0}, {0, 6, 0}, {4, 0, 0}, {4, 6, 0}}, {4, 5, 6, 7}, 6},
        {"a row of three alike: the middle is closed in", {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}}, {8, 8, 8}, 1},
        {"the alike tile under another is covered", {{0, 0, 0}, {0, 6, 0}, {0, 6, 1}}, {8, 8, 9}, 0},
        {"two kinds side by side", {{0, 0, 0}, {0, 6, 0}, {4, 0, 0}, {4, 6, 0}}, {8, 9, 9, 8}, 2},
    };
    for (const Case& c : cases) {
        Random random(1);
        BrickGrid grid(random);
        for (const Place& p : c.places)
            ASSERT_EQ(grid.placeBrick(p.row, p.col, p.layer), BrickGrid::Placement::Placed) << c.what;
        grid.dealFaces(c.pictures);
        grid.recomputeBlocking();
        EXPECT_EQ(grid.freePairs(), c.pairs) << c.what;
        EXPECT_EQ(grid.noMovesLeft(), c.pairs == 0) << c.what;
    }
}

// Whoever keeps a pair count can compare change counts to know when to count again, so each move
// that alters tiles or faces must move the number.
TEST(BrickGridFreePairs, TheChangeCountMovesWithEveryMoveThatCanChangeTheCount)
{
    Random random(7);
    BrickGrid grid(random);
    grid.placeBuiltInLayout();
    grid.deal(BrickGrid::orderedPool(144));
    grid.recomputeBlocking();
    uint64_t seen = grid.changes();
    // Compares with the number last seen and then remembers the new one, so each call answers only
    // for what happened since the call before. Calling it twice after one move would give false
    // the second time.
    auto moved = [&] {
        const bool did = grid.changes() != seen;
        seen = grid.changes();
        return did;
    };
    // Relies on the deal of seed 7 having at least one open pair; the steps below need it.
    ASSERT_TRUE(grid.hint());
    EXPECT_FALSE(moved()) << "a hint changes nothing the count reads";
    // A copy, so the two positions stay usable whatever taking the pair does to the grid's own
    // hint.
    const BrickPair pair = grid.hintPair();
    ASSERT_TRUE(grid.takePair(pair.firstPos, pair.secondPos));
    EXPECT_TRUE(moved()) << "a pair taken";
    ASSERT_TRUE(grid.undo());
    EXPECT_TRUE(moved()) << "undo";
    grid.reshuffleExact();
    EXPECT_TRUE(moved()) << "reshuffle";
    grid.reshuffleEasy(BrickGrid::orderedPool(144));
    EXPECT_TRUE(moved()) << "easy reshuffle";
    grid.clear();
    EXPECT_TRUE(moved()) << "cleared";
}

}  // namespace
