// The tiles' look as the player changes it in the menu: the setting steps
// through by stage and the three sets, is written to the settings file at
// once, and the board in hand is drawn again in the new pictures at the very
// next frame, with the same faces. Played on the shipped pictures.
#include "DummyScreen.h"
#include "app/Game.h"
#include "app/Player.h"
#include "files/Diagnostics.h"
#include "files/resourcestrings.h"
#include "screens/Board.h"
#include "screens/Menu.h"
#include "screens/MenuLayout.h"
#include "screens/Tileset.h"
#include "ScreenShot.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TileLookGame : public DummyScreenTest {
protected:
    void SetUp() override
    {
        const std::string data = TESSARK_TEST_DATA_OUT;
        if (!fileExists(data + "/Data.bag"))
            GTEST_SKIP() << "the game's pictures are not built here";
        player.setup().settings().dataDirectory = data;
        player.setup().settings().layout.clear();
        player.setup().setSaveGamePath(folder.path() + "/");
        player.setup().setSettingsFilePath(folder.file("tessark.ini"));
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    }

    // The pixels of the middle of a tile, as the screen shows them now.
    static std::vector<uint32_t> middleOf(const Board& board, const Board::Brick& brick)
    {
        const Point corner = board.screenPosition(brick.pos);
        std::vector<uint32_t> pixels;
        for (int y = board.tileHeight() / 3; y < 2 * board.tileHeight() / 3; ++y)
            for (int x = board.tileWidth() / 3; x < 2 * board.tileWidth() / 3; ++x)
                pixels.push_back(screenRgb(corner.x + x, corner.y + y));
        return pixels;
    }

    ScratchFolder folder;
    Player player;
    CGame game{player, sprites};
};

TEST_F(TileLookGame, TheMenuItemStepsTheLookAndTheBoardInHandTakesItAtOnce)
{
    resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str());
    player.setMode(MODE_JOURNEY);
    player.setJourneyPosition(0, 0);
    ASSERT_TRUE(game.newBoard());
    Board& board = *game.board();
    const Tileset& tiles = *game.tileset();
    ASSERT_EQ(tiles.variant(), 0) << "by stage, the first stage is dealt in the first set";
    {
        Diagnostics::Silence quiet;
        game.tick();
        ASSERT_TRUE(game.render());
    }
    // A tile on the top layer: nothing covers its middle.
    const Board::Brick* top = nullptr;
    for (const auto& brick : board.bricks())
        if (brick.tile->live() && (top == nullptr || brick.pos.layer > top->pos.layer))
            top = &brick;
    ASSERT_NE(top, nullptr);
    std::vector<int32_t> faces;
    for (const auto& brick : board.bricks())
        faces.push_back(brick.tile->picture);
    const std::vector<uint32_t> dealt = middleOf(board, *top);
    Menu& menu = *game.menu();

    const struct {
        int32_t look;
        const char* shown;  // beside the menu's item
        int set;
    } steps[] = {
        {VideoSettings::kLookFirstSet, "Gold", 0},   {VideoSettings::kLookSecondSet, "Silver", 1},
        {VideoSettings::kLookThirdSet, "Bronze", 2}, {VideoSettings::kLookByStage, "By stage", 0},
    };
    std::vector<std::vector<uint32_t>> seen(Tileset::kVariants);
    seen[0] = dealt;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        {
            Diagnostics::Silence quiet;
            EXPECT_TRUE(game.request(request::StepTileLook{}));
            game.takeRequests();
            game.tick();
            ASSERT_TRUE(game.render());
        }
        EXPECT_EQ(player.setup().settings().tileLook, step.look);
        EXPECT_EQ(menu.stateText(MenuLayout::kTileLookState), step.shown);
        EXPECT_EQ(tiles.variant(), step.set);
        EXPECT_NE(readFile(folder.file("tessark.ini")).find("[TileLook]       = " + std::to_string(step.look)),
                  std::string::npos)
            << "written at once";
        const std::vector<uint32_t> now = middleOf(board, *top);
        if (seen[size_t(step.set)].empty())
            seen[size_t(step.set)] = now;
        EXPECT_EQ(now, seen[size_t(step.set)]) << "the same tile in the same set looks the same";
        for (int other = 0; other < Tileset::kVariants; ++other) {
            if (other != step.set && !seen[size_t(other)].empty()) {
                EXPECT_NE(now, seen[size_t(other)]) << "drawn in set " << step.set << ", not in set " << other;
            }
        }
        std::vector<int32_t> facesNow;
        for (const auto& brick : board.bricks())
            facesNow.push_back(brick.tile->picture);
        EXPECT_EQ(facesNow, faces) << "the same faces";
    }
    EXPECT_EQ(middleOf(board, *top), dealt);
    EXPECT_TRUE(saveScreen(std::string(TESSARK_TEST_BUILD_DIR) + "/tile-look-by-stage.png"));
    resourcestrings_destroy();
}

// A look chosen holds for every deal and for a board resumed later; by
// stage, each deal follows its stage.
TEST_F(TileLookGame, AChosenLookHoldsForEveryDealAndByStageFollowsTheStage)
{
    const struct {
        int32_t look;
        int stage;
        int set;
    } cases[] = {
        {VideoSettings::kLookByStage, 0, 0},  {VideoSettings::kLookByStage, 1, 1},
        {VideoSettings::kLookByStage, 5, 2},  {VideoSettings::kLookByStage, 12, 0},
        {VideoSettings::kLookThirdSet, 0, 2}, {VideoSettings::kLookSecondSet, 12, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("look " + std::to_string(c.look) + " stage " + std::to_string(c.stage));
        player.setup().settings().tileLook = c.look;
        game.tileset()->setLook(c.look);
        player.setMode(MODE_JOURNEY);
        player.setJourneyPosition(c.stage, 0);
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.newBoard());
        EXPECT_EQ(game.tileset()->variant(), c.set);
    }
}

// A journey board kept for later comes back in the look chosen since; by
// stage, in its own set (its stage's), whatever look it was last shown in.
TEST_F(TileLookGame, AKeptBoardComesBackInTheChosenLookOrByStageInItsOwnSet)
{
    player.setMode(MODE_JOURNEY);
    player.setJourneyPosition(4, 1);
    Diagnostics::Silence quiet;
    ASSERT_TRUE(game.newBoard());
    ASSERT_EQ(game.tileset()->variant(), 1);
    std::vector<int32_t> faces;
    for (const auto& brick : game.board()->bricks())
        faces.push_back(brick.tile->picture);
    const struct {
        int32_t look;
        int set;
    } cases[] = {
        {VideoSettings::kLookThirdSet, 2},
        {VideoSettings::kLookByStage, 1},
        {VideoSettings::kLookFirstSet, 0},
        {VideoSettings::kLookByStage, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("look " + std::to_string(c.look));
        game.tick();
        ASSERT_TRUE(game.request(request::MainMenu{}));
        ASSERT_TRUE(fileExists(player.setup().savedBoardPath())) << "the board is kept";
        player.setup().settings().tileLook = c.look;
        game.tileset()->setLook(c.look);
        ASSERT_TRUE(game.command(Command::ModeContinue));
        ASSERT_TRUE(game.boardActive());
        EXPECT_EQ(game.tileset()->variant(), c.set);
        std::vector<int32_t> facesNow;
        for (const auto& brick : game.board()->bricks())
            facesNow.push_back(brick.tile->picture);
        EXPECT_EQ(facesNow, faces) << "the board resumed, not dealt afresh";
    }
}

}  // namespace
