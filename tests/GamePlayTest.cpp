// A level played through the controller's messages, as the frame loop
// would deliver them: deal, draw, click a pair, score.
#include "DummyScreen.h"
#include "FreePair.h"
#include "BoardFixture.h"
#include "ui/EffectsManager.h"
#include "app/Game.h"
#include "RecordingTarget.h"
#include "app/Player.h"
#include "ScreenShot.h"
#include "ui/TextFlying.h"
#include "ui/TextLabel.h"
#include "rules/Random.h"

namespace {

// Notes each request as text before passing it on unchanged, so a test can see what was asked
// while the game still acts as usual.
class TestGame : public CGame {
public:
    using CGame::CGame;
    bool post(const Request& asked) override
    {
        posted.push_back(describe(asked));
        return CGame::post(asked);
    }
    std::vector<std::string> posted;
};


// The game plays from a scratch folder, with no layout chosen and the journey reset on Easy.
// Output is captured from SetUp to TearDown and shown only when a test fails; googletest allows
// one stdout capture at a time, so tests here must not start their own.
class GamePlay : public DummyScreenTest {
protected:

    void SetUp() override
    {
        boardtest::makeTestBag(folder);
        player.setup().settings().dataDirectory = folder.path();
        player.setup().settings().layout.clear();
        player.setup().setSaveGamePath(folder.path() + "/");
        player.setMode(MODE_JOURNEY);
        player.resetJourney();
        player.setDifficulty(Player::EASY);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    }
    void TearDown() override
    {
        game.tick();
        DummyScreenTest::TearDown();
        const std::string out = testing::internal::GetCapturedStdout();
        if (HasFailure())
            std::fputs(out.c_str(), stdout);
    }

    // Delivers what the frame loop would: the queued requests, then a frame.
    void frame()
    {
        // Requests are taken before the tick, so one posted by the tick or render waits for the
        // next frame, and a check on its effect needs a second call.
        game.takeRequests();
        game.tick();
        game.render();
    }
    // Hands the event straight to the game, past SDL's queue, so mouseDown() has run by the time
    // this returns.
    void clickAt(const Point& p)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = Uint16(p.x);
        event.button.y = Uint16(p.y);
        game.mouseDown(event);
    }
    // The face leaves out a strip 6 pixels wide at the tile's left and bottom. A tile of 46 by 56
    // with its corner at (100, 200) would give x = 100 + 6 + 20 = 126 and y = 200 + 25 = 225.
    Point faceMiddle(const BrickPos& pos) const
    {
        const Point corner = game.board()->screenPosition(pos);
        return Point(corner.x + 6 + (boardtest::kTileW - 6) / 2, corner.y + (boardtest::kTileH - 6) / 2);
    }

    // The order matters: game is built from player and so comes after it, and the scratch folder
    // outlives both.
    ScratchFolder folder;
    Player player;
    TestGame game{player, sprites};
};

TEST_F(GamePlay, TheFirstJourneyLevelIsDealtDrawnAndAPairTaken)
{
    // The game seeds its deals with the clock; this test wants the same
    // board every time (the pixel checks below need the tiles under the
    // pair to differ from the pair).
    game.random().seed(12345);
    ASSERT_TRUE(game.newBoard());
    ASSERT_TRUE(game.boardActive());
    Board& board = *game.board();
    ASSERT_EQ(board.bricks().size(), 144u) << "no layout files here: the built-in layout";
    EXPECT_EQ(board.tilesInPlay(), 144);
    frame();

    BrickPos a, b;
    // freePair() leaves a and b untouched when it finds no pair, so the test stops here rather
    // than click on positions that mean nothing.
    ASSERT_TRUE(freePair(board, a, b));
    const Point pa = faceMiddle(a);
    const Point pb = faceMiddle(b);
    const uint32_t before = screenRgb(pa.x, pa.y);
    EXPECT_EQ(before, boardtest::tileColour(board.cell(a.layer, a.row, a.col)->picture));
    const int32_t scoreBefore = player.displayedScore();

    clickAt(pa);
    clickAt(pb);
    frame();
    frame();

    // A taken tile stays reachable through cell() and shows its new state there, while hitTest()
    // must no longer find it. hitTest() works in board coordinates, so the layout offset is taken
    // off the screen point.
    EXPECT_EQ(board.cell(a.layer, a.row, a.col)->state, Tile::kRemoved);
    EXPECT_EQ(board.cell(b.layer, b.row, b.col)->state, Tile::kRemoved);
    BrickPos hit;
    EXPECT_NE(board.hitTest(pa.x - board.layoutOffset().x, pa.y - board.layoutOffset().y, hit),
              board.cell(a.layer, a.row, a.col))
        << "the tile has left the grid";
    EXPECT_EQ(board.tilesInPlay(), 142);
    EXPECT_EQ(player.displayedScore(), scoreBefore + 50) << "a pair on Easy";
    EXPECT_NE(screenRgb(pa.x, pa.y), before) << "the pixels under the first tile changed";
    EXPECT_NE(screenRgb(pb.x, pb.y), boardtest::tileColour(board.cell(b.layer, b.row, b.col)->picture));
    saveScreen(std::string(TESSARK_TEST_BUILD_DIR) + "/gameplay-first-pair.png");

    // Half the pair's points rise from each tile, in white, for a second.
    EffectsManager& effects = game.effects();
    ASSERT_EQ(effects.count(), 2u);
    const Point places[] = {board.screenPosition(a), board.screenPosition(b)};
    for (std::size_t i = 0; i < 2; ++i) {
        const TextFlying* text = effects.effect(i);
        ASSERT_NE(text->face(), nullptr);
        EXPECT_EQ(text->face()->text(), "+25");
        EXPECT_EQ(text->face()->foreground().r, 255);
        EXPECT_EQ(text->x(), places[i].x);
        EXPECT_EQ(text->dx(), 0.0f);
        // Screen y grows downwards, so a negative dy makes the text rise.
        EXPECT_EQ(text->dy(), -1.5f);
        EXPECT_EQ(text->lifetime(), 1000u);
    }
}

TEST_F(GamePlay, AWonStageIsPostedForALaterFrame)
{
    // Requests left from init() would blur the check, so queue and log are both emptied first. No
    // frame follows stageWon(), so its request must still be waiting at the end.
    game.takeRequests();
    game.posted.clear();
    game.stageWon(4);
    EXPECT_EQ(game.posted, std::vector<std::string>{"AwardWallpaper 4"});
    EXPECT_TRUE(game.requestsWaiting()) << "for a later frame";
}

TEST_F(GamePlay, UndoHintAndReshuffleKeysAct)
{
    ASSERT_TRUE(game.newBoard());
    Board& board = *game.board();
    frame();
    auto key = [this](SDLKey sym) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        return game.keyDown(event);
    };
    EXPECT_FALSE(key(SDLK_u)) << "nothing to undo yet";
    EXPECT_TRUE(key(SDLK_h));
    game.settleBoardWatch();
    EXPECT_EQ(game.hintCountdown(), CGame::kHintTicks);
    // Clicking the very pair the hint names also shows that it can be taken: 144 tiles become 142,
    // and undo brings both back.
    ASSERT_NE(board.hintPair().first, nullptr);
    const BrickPos a = board.hintPair().firstPos;
    const BrickPos b = board.hintPair().secondPos;
    clickAt(faceMiddle(a));
    clickAt(faceMiddle(b));
    frame();
    EXPECT_EQ(board.tilesInPlay(), 142);
    EXPECT_TRUE(key(SDLK_u));
    EXPECT_EQ(board.tilesInPlay(), 144);
    EXPECT_TRUE(key(SDLK_r)) << "Easy grants every reshuffle";
    EXPECT_EQ(game.hintCountdown(), 0u) << "a reshuffle drops the hint";
    EXPECT_FALSE(key(SDLK_c)) << "cheats are off";
    EXPECT_FALSE(key(SDLK_x));
}

TEST_F(GamePlay, ArrowKeysAndEnterTakeAPairAsClicksDoAndThePointerHidesTheCursor)
{
    // Two bricks side by side: whatever the deal, they match.
    writeFile(folder.file("pair.layout"), "Two side by side\n0 0 0\n0 2 0\n");
    player.setup().settings().layout = "/pair.layout";
    ASSERT_TRUE(game.newBoard());
    Board& board = *game.board();
    ASSERT_EQ(board.bricks().size(), 2u);
    frame();
    // The layout file's columns 0 and 2 become 2 and 4 on the board.
    const BrickPos left{0, 0, 2}, right{0, 0, 4};
    auto key = [this](SDLKey sym) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        return game.keyDown(event);
    };
    auto pointerTo = [this](int x, int y, int moved) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = Uint16(x);
        event.motion.y = Uint16(y);
        // The two pointer calls below give the same position and differ only in xrel, so it is the
        // reported movement, not the coordinates, that hides the cursor.
        event.motion.xrel = Sint16(moved);
        game.mouseMove(event);
    };

    EXPECT_FALSE(key(SDLK_RETURN)) << "no cursor yet";
    ASSERT_TRUE(key(SDLK_DOWN)) << "the first arrow shows the cursor";
    EXPECT_EQ(board.hoverPos(), left);
    pointerTo(1000, 10, 0);
    EXPECT_TRUE(board.cursorShown()) << "a pointer that did not move";
    pointerTo(1000, 10, 4);
    EXPECT_FALSE(board.cursorShown());
    EXPECT_FALSE(board.hovered(board.cell(0, 0, 2)));
    EXPECT_FALSE(key(SDLK_RETURN)) << "the cursor is hidden";

    const int32_t scoreBefore = player.displayedScore();
    // The first arrow after hiding only brings the cursor back, on the left brick, as the
    // selection shows; the second one steps to the right.
    ASSERT_TRUE(key(SDLK_RIGHT));
    ASSERT_TRUE(key(SDLK_RETURN));
    EXPECT_EQ(board.selection().firstPos, left);
    ASSERT_TRUE(key(SDLK_RIGHT));
    EXPECT_EQ(board.hoverPos(), right);
    ASSERT_TRUE(key(SDLK_KP_ENTER));
    frame();
    frame();
    EXPECT_EQ(board.tilesInPlay(), 0);
    EXPECT_EQ(player.displayedScore(), scoreBefore + 50) << "a pair on Easy, as by clicks";
    EXPECT_EQ(game.effects().count(), 2u) << "the pair's points rise";
    EXPECT_TRUE(game.levelEnding());
    EXPECT_FALSE(key(SDLK_LEFT)) << "nothing left to step to";
}

TEST_F(GamePlay, AClearedBoardEndsTheLevelAfterAPause)
{
    ASSERT_TRUE(game.newBoard());
    // The request is made by hand with all tiles still in play, so it is the request, not an empty
    // board, that starts the pause.
    ASSERT_TRUE(game.request(request::BoardCleared{}));
    EXPECT_TRUE(game.levelEnding());
    const uint32_t start = SDL_GetTicks();
    // The pause is measured in real time; the 5-second limit keeps one that does not end from
    // hanging the test.
    while (game.levelEnding() && SDL_GetTicks() - start < 5000) {
        SDL_Delay(41);
        frame();
    }
    EXPECT_FALSE(game.levelEnding());
    EXPECT_GE(SDL_GetTicks() - start, CGame::kLevelEndPause);
    // The level-completed screen would close into the next level.
    ASSERT_TRUE(game.request(request::NextLevel{}));
    EXPECT_EQ(player.journeyRecord().level, 1);
    EXPECT_EQ(game.board()->tilesInPlay(), 144);
}

TEST_F(GamePlay, AWonStageBecomesAWallpaperOnce)
{
    // The request counts stages from zero and the file name from one, so stage 0 goes with number
    // 01.
    const std::string wallpaper = folder.path() + "/Backgrounds/Backdrop_01_SummerKnot.jpg";
    ASSERT_FALSE(fileExists(folder.path() + "/Backgrounds"));
    EXPECT_TRUE(game.request(request::AwardWallpaper{0}));
    ASSERT_TRUE(fileExists(wallpaper)) << "the folder is made when missing";
    const std::string bytes = readFile(wallpaper);
    // JPEG data begins with the bytes FF D8.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8") << "a JPEG, copied whole";
    // Replacing the picture with plain text makes any overwriting visible. Unlocking still answers
    // true, since a file of that name is there.
    writeFile(wallpaper, "the player's own copy");
    EXPECT_TRUE(game.unlockBackground(0));
    EXPECT_EQ(readFile(wallpaper), "the player's own copy") << "never overwritten";
    EXPECT_FALSE(game.unlockBackground(3)) << "not in this bag";
    EXPECT_FALSE(game.unlockBackground(13));
    EXPECT_FALSE(game.unlockBackground(-1));
}

TEST_F(GamePlay, AnInstalledGameWritesWallpapersIntoThePlayersFolder)
{
    ScratchFolder user;
    // Here the data folder and the player's folder differ, so the checks can tell which of them is
    // written to.
    player.setup().useInstalledFolders(folder.path(), user.path());
    const bool unlocked = game.unlockBackground(0);

    EXPECT_TRUE(unlocked);
    EXPECT_TRUE(fileExists(user.file("Backgrounds/Backdrop_01_SummerKnot.jpg")));
    EXPECT_FALSE(fileExists(folder.path() + "/Backgrounds")) << "the data folder is left alone";
}

}  // namespace
