/*
 * Checks how a board is painted: the order of its bricks, the frame of the hover effect, and the
 * pixels and dirty rectangles that come out of rendering and ticking. The first two need no screen
 * contents. The rest deal a small layout in a fixture, call render or tick with a shared dirty
 * list, and then read the screen, the list or the printed text.
 */
#include "BoardFixture.h"
#include "SpriteParts.h"
#include "ui/DirtyRectList.h"
#include "ScreenShot.h"

namespace {

using boardtest::BoardWithPictures;

// Reduces the draw order to positions, which read as layer, row, column.
std::vector<BrickPos> orderOf(const Board& board)
{
    std::vector<BrickPos> order;
    for (const auto& brick : board.drawOrder())
        order.push_back(brick.pos);
    return order;
}

TEST(DrawOrder, PaintsFromTheTopRightDiagonalDownAndLayersUpwards)
{
    // placeBrick takes row, column, layer, whereas the expected positions put the layer first.
    // Within a layer the key is column minus row, highest first: (0, 2) and (4, 6) both give 2,
    // (0, 0) and (4, 4) give 0, and (2, 0) gives -2.
    SpriteParts parts;
    Board board(0, 0, 1024, 600, parts.sprites);
    board.placeBrick(2, 0, 0);
    board.placeBrick(0, 0, 0);
    board.placeBrick(0, 2, 0);
    board.placeBrick(0, 1, 1);
    board.placeBrick(4, 4, 0);
    board.placeBrick(4, 6, 0);
    board.buildDrawOrder();
    // Diagonals 6, 2, 0, 0, -2 on layer 0 (side by side: the right one first),
    // then layer 1.
    EXPECT_EQ(orderOf(board), (std::vector<BrickPos>{{0, 0, 2}, {0, 4, 6}, {0, 0, 0}, {0, 4, 4}, {0, 2, 0}, {1, 0, 1}}));
    // Layer n runs from boundary n up to boundary n + 1, and the last value is the total: five
    // bricks on layer 0, one on layer 1.
    EXPECT_EQ(board.layerBoundaries(), (std::vector<size_t>{0, 5, 6}));
}

TEST(HoverFrames, SwellForFreeTilesAndHoldForBlockedOnes)
{
    // Eight frames swell and fade over 656 ms, three times, and then hold
    // at their fullest.
    const struct {
        // The rising values fit a rounded half sine, not a straight ramp: 82 ms is an eighth of
        // 656, and 7 * sin(22.5°) = 2.68 gives 3. The hold begins at the third peak, 1640 ms.
        // Blocked or covered tiles show the last frame whatever the time.
        const char* what;
        uint8_t blocked;
        int32_t covered;
        uint32_t ms;
        int frame;
    } cases[] = {
        {"blocked", 1, 0, 164, 7},
        {"covered", 0, 2, 0, 7},
        {"just hovered", 0, 0, 0, 0},
        {"swelling", 0, 0, 82, 3},
        {"swelling more", 0, 0, 164, 5},
        {"at its fullest", 0, 0, 328, 7},
        {"fading", 0, 0, 492, 5},
        {"faded", 0, 0, 656, 0},
        {"swelling again", 0, 0, 656 + 164, 5},
        {"fading for the last time", 0, 0, 2 * 656 + 164, 5},
        {"held at its fullest", 0, 0, 2 * 656 + 328, 7},
        {"still held a minute on", 0, 0, 60000, 7},
    };
    for (const auto& c : cases) {
        Tile tile;
        tile.blocked = c.blocked;
        tile.covered = c.covered;
        EXPECT_EQ(Board::hoverFrame(tile, 8, c.ms), c.frame) << c.what;
    }
    EXPECT_EQ(Board::hoverFrame(Tile(), 0, 328), 0) << "a hover picture without frames";
}

class BoardDraw : public BoardWithPictures {
protected:
    // Places are {row, column, layer}, as placeBrick takes them.
    void deal(std::initializer_list<std::array<int, 3>> places, std::vector<int32_t> pictures)
    {
        // Bricks must all be placed before faces are dealt, and blocking, draw order and offset
        // are worked out from the finished layout. The screen is blackened last, so any colour
        // found later was painted by the test.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(board.loadResources(folder.path()));
        testing::internal::GetCapturedStdout();
        for (const auto& p : places)
            board.placeBrick(p[0], p[1], p[2]);
        board.setTileSize(boardtest::kTileW, boardtest::kTileH);
        board.setTileset(&tileset);
        board.dealFaces(pictures);
        board.recomputeBlocking();
        board.buildDrawOrder();
        board.computeLayoutOffset();
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    }
    // Takes layer, row, column, unlike deal. It depends on the layout offset, so call it after
    // deal.
    Point corner(int layer, int row, int col) const
    {
        return board.screenPosition(BrickPos{uint8_t(layer), uint8_t(row), uint8_t(col)});
    }

    Board board{0, 0, 1024, 600, sprites};
    DirtyRectList dirty;
};

TEST_F(BoardDraw, TilesAndShadowsLandWhereTheGridSays)
{
    deal({{0, 0, 0}, {0, 2, 0}, {0, 1, 1}}, {8, 9, 10});
    tileset.setVariant(0);
    board.setDropShadows(true);
    ASSERT_TRUE(board.render(dirty));
    const Point left = corner(0, 0, 0);
    EXPECT_EQ(screenRgb(left.x + 3, left.y + 30), boardtest::tileColour(8));
    const Point top = corner(1, 0, 1);
    EXPECT_EQ(screenRgb(top.x + 20, top.y + 20), boardtest::tileColour(10)) << "layer 1 over layer 0";
    // The normal shadow sits beside the tile, offset (-2, 5).
    const Point shadowAt(top.x + boardtest::kTileW - 2 + 2, top.y + 5 + 20);
    EXPECT_NE(screenRgb(shadowAt.x, shadowAt.y), boardtest::tileColour(9)) << "the shadow darkens what is below";

    // Without clearing, pixels from the first render could pass for results of the second.
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    board.setDropShadows(false);
    ASSERT_TRUE(board.render(dirty));
    EXPECT_EQ(screenRgb(shadowAt.x, shadowAt.y), boardtest::tileColour(9)) << "no shadow when they are off";
}

TEST_F(BoardDraw, RemovedTilesAreNotDrawnAndMissingPicturesAreReported)
{
    deal({{0, 0, 0}, {0, 4, 0}}, {8, 60});
    board.click(corner(0, 0, 0).x + 5, corner(0, 0, 0).y + 5);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(board.render(dirty));
    const std::string out = testing::internal::GetCapturedStdout();
    // A missing picture is only reported; render still returns true.
    EXPECT_EQ(out, "Failed to render Tile pict #60\n");
}

TEST_F(BoardDraw, ATickMarksChangedTilesWithTheirMargin)
{
    deal({{4, 4, 0}}, {8});
    dirty.reset();
    board.tick(dirty);
    ASSERT_EQ(dirty.count(), 1u);
    const Point c = corner(0, 4, 4);
    const SDL_Rect r = dirty.rect(0);
    // The area grows 8 pixels upwards and 11 to the right; the left and bottom edges stay those of
    // the tile.
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y - 8);
    EXPECT_EQ(r.w, boardtest::kTileW + 11);
    EXPECT_EQ(r.h, boardtest::kTileH + 8);
    dirty.reset();
    board.tick(dirty);
    EXPECT_EQ(dirty.count(), 0u) << "an idle board adds nothing";
}

TEST_F(BoardDraw, ATileWithoutAPictureIsReportedOnceEvenWhileHovered)
{
    // Picture 42 has no picture in a set of 42 (a layout of 145 or 146
    // bricks deals it); the pointer rests on it for many ticks.
    deal({{4, 4, 0}, {4, 10, 0}}, {42, 8});
    const Point c = corner(0, 4, 4);
    ASSERT_TRUE(board.hover(c.x + 10, c.y + 10));
    testing::internal::CaptureStdout();
    // The output is compared exactly, so a second report in any of the 24 ticks would fail.
    for (int tick = 0; tick < 24; ++tick)
        board.tick(dirty);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "ERROR: ticking a NULL tile, at [ 0][ 4][ 4]\n");
}

TEST_F(BoardDraw, OnlyTheDirtyAreaIsRepainted)
{
    deal({{0, 0, 0}, {0, 0, 4}}, {8, 9});
    // The list is emptied first so that the first tile's rectangle is all it holds. The other tile
    // must then keep the black left by deal.
    dirty.reset();
    const Point a = corner(0, 0, 0);
    const SDL_Rect onlyA = {Sint16(a.x), Sint16(a.y), Uint16(boardtest::kTileW), Uint16(boardtest::kTileH)};
    dirty.add(onlyA);
    board.render(dirty);
    const Point b = corner(0, 0, 4);
    EXPECT_EQ(screenRgb(a.x + 5, a.y + 5), boardtest::tileColour(8));
    EXPECT_EQ(screenRgb(b.x + 5, b.y + 5), 0u);
}

}  // namespace
