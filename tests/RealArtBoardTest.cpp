// The shipped pictures on a dealt board, drawn by the game itself: three
// backdrops with the panel, saved in the build folder for people to judge.
#include "DummyScreen.h"
#include "ui/EffectsManager.h"
#include "app/Game.h"
#include "files/StructuredStorage.h"
#include "screens/Board.h"
#include "screens/Tileset.h"
#include "app/Player.h"
#include "ScreenShot.h"
#include "ui/SpriteManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class RealArtBoard : public DummyScreenTest {
protected:

    void SetUp() override
    {
        const std::string data = TESSARK_TEST_DATA_OUT;
        if (!fileExists(data + "/Data.bag"))
            GTEST_SKIP() << "the game's pictures are not built here";
        player.setup().settings().dataDirectory = data;
        player.setup().settings().layout.clear();
        testing::internal::CaptureStdout();
        game.init(SDL_GetVideoSurface());
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        DummyScreenTest::TearDown();
        const std::string out = testing::internal::GetCapturedStdout();
        if (HasFailure())
            std::fputs(out.c_str(), stdout);
    }

    Player player;
    CGame game{player, sprites};
};

TEST_F(RealArtBoard, ADealtBoardOnThreeBackdrops)
{
    // The panel's own code comes later; its picture shows what it frames.
    Sprite* panel = sprites.loadSprite("Backgrounds\\Backdrop_Panel_00.png", 1, 0, false);
    ASSERT_NE(panel, nullptr);
    panel->setColorKey(SDL_MapRGB(panel->frameSurface(0)->format, 33, 0, 33), 0);
    panel->setPosition(0, 600);
    for (int stage : {0, 6, 12}) {
        player.setMode(MODE_JOURNEY);
        player.setJourneyPosition(stage, 0);
        ASSERT_TRUE(game.newBoard());
        Board& board = *game.board();
        EXPECT_EQ(board.tilesInPlay(), int(board.bricks().size()));
        EXPECT_EQ(board.tileWidth(), 64);
        // Every tile lands inside the board area.
        for (const auto& brick : board.bricks()) {
            const Point p = board.screenPosition(brick.pos);
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + board.tileWidth(), 1024);
            EXPECT_LE(p.y + board.tileHeight(), 600);
        }
        // Hover one free tile and select another, as a player would.
        const Board::Brick* free1 = nullptr;
        for (const auto& brick : board.bricks())
            if (brick.tile->free() && free1 == nullptr)
                free1 = &brick;
        ASSERT_NE(free1, nullptr);
        const Point corner = board.screenPosition(free1->pos);
        board.click(corner.x + 30, corner.y + 30);
        game.tick();
        ASSERT_TRUE(game.render());
        EXPECT_TRUE(saveScreen(std::string(TESSARK_TEST_BUILD_DIR) + "/board-stage" + std::to_string(stage + 1) +
                               ".png"));
    }
    player.setJourneyPosition(0, 0);
}

}  // namespace
