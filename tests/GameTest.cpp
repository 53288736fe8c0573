/*
 * Drives a CGame built on a player and the dummy screen's sprites, both before init() and after
 * it. The cases that need a board, a screen or a dirty list first call init() with SDL's current
 * video surface. The drawing cases then follow the dirty list: init() marks the whole screen,
 * render() empties the list, and add() or markWholeScreen() fills it again.
 */
#include "DummyScreen.h"
#include "app/Game.h"
#include "app/Player.h"
#include "screens/Board.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <SDL.h>

namespace {

class GameTest : public DummyScreenTest {
protected:
    // Stands before game because members are built in the order they are declared, and game's
    // initialiser takes player.
    Player player;
    CGame game{player, sprites};
};

TEST_F(GameTest, CommandsWithoutAHandlerAreRefused)
{
    // None, the two numbers no command has, and numbers past the last.
    for (int code : {-1, 9, 10, 41, 100})
        EXPECT_FALSE(game.command(Command(code))) << "command " << code;
}

TEST_F(GameTest, TheBoardDealsFromTheGamesOneGenerator)
{
    // The music's choice draws from the game's generator too: one seed,
    // one game.
    ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    // Addresses are compared, so an equal but separate generator would fail.
    EXPECT_EQ(&game.board()->random(), &game.random());
}

TEST_F(GameTest, NothingIsDrawnBeforeInitialisation)
{
    EXPECT_EQ(game.dirtyRects(), nullptr);
    EXPECT_EQ(game.screen(), nullptr);
    EXPECT_FALSE(game.render());
    game.markWholeScreen();  // harmless before there is a list
}

TEST_F(GameTest, InitialisationRepaintsTheWholeFirstFrame)
{
    ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    ASSERT_NE(game.dirtyRects(), nullptr);
    EXPECT_TRUE(game.dirtyRects()->wholeScreen());
    EXPECT_EQ(game.screen(), SDL_GetVideoSurface());

    EXPECT_TRUE(game.tick());
    EXPECT_TRUE(game.render());
    EXPECT_FALSE(game.dirtyRects()->wholeScreen());
    EXPECT_EQ(game.dirtyRects()->count(), 0u);

    game.markWholeScreen();
    EXPECT_TRUE(game.dirtyRects()->wholeScreen());
}

TEST_F(GameTest, RenderSendsTheFrameAndEmptiesTheList)
{
    ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    // Uses up the whole-frame mark that init() leaves, so the counts below speak only for the
    // rectangle added here.
    game.render();
    SDL_Rect r{10, 10, 20, 20};
    game.dirtyRects()->add(r);
    EXPECT_EQ(game.dirtyRects()->count(), 1u);
    EXPECT_TRUE(game.render());
    EXPECT_EQ(game.dirtyRects()->count(), 0u);
}

TEST_F(GameTest, PointerMotionWithoutMovementIsIgnored)
{
    ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    SDL_Event still{};
    still.type = SDL_MOUSEMOTION;
    still.motion.x = 100;
    still.motion.y = 100;
    EXPECT_FALSE(game.mouseMove(still));
    // The copy keeps the position 100, 100 and gains only a relative step, so it is xrel and not x
    // that decides.
    SDL_Event moved = still;
    moved.motion.xrel = 1;
    EXPECT_TRUE(game.mouseMove(moved));
}

TEST_F(GameTest, ShutdownSavesTheProfileAndThenTheSettings)
{
    ScratchFolder folder;
    player.setup().setSaveGamePath(folder.path() + "/");
    player.setup().setSettingsFilePath(folder.file("tessark.ini"));
    ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    EXPECT_TRUE(game.shutdown());
    EXPECT_EQ(readFile(folder.file("PlayerProfile.dat")).size(), 40u);
    // With a start position of 0, rfind() can match only at the front, so this asks that the file
    // begin with the key.
    EXPECT_EQ(readFile(folder.file("tessark.ini")).rfind("[ScreenResX]\t = ", 0), 0u);
    EXPECT_FALSE(game.boardActive());
}

TEST_F(GameTest, HighScoresLiveInTheDataDirectory)
{
    ScratchFolder folder;
    player.setup().settings().dataDirectory = folder.path();
    HighScores::Table table;
    // Even lines hold names and odd lines scores, as in P0, 999, P2, 997.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = i % 2 ? std::to_string(1000 - i) : "P" + std::to_string(i);
    EXPECT_TRUE(game.saveHighScores(table));
    HighScores::Table loaded;
    EXPECT_TRUE(game.loadHighScores(loaded));
    EXPECT_EQ(loaded, table);
    EXPECT_TRUE(fileExists(folder.file("scores.dat")));
}

}  // namespace
