// Pausing a level through the controller, as the frame loop delivers keys,
// clicks and the window's comings and goings: the veil hides the board,
// the clock stands, and only playing on ends it. And what the controller
// tells the loop after each frame: how long until something is due.
#include "BoardFixture.h"
#include "DummyScreen.h"
#include "FreePair.h"
#include "HandClock.h"
#include "OpenPlayer.h"
#include "ImageWriter.h"
#include "ScreenShot.h"
#include "app/Game.h"
#include "screens/Board.h"
#include "screens/Menu.h"
#include "screens/Panel.h"
#include "screens/PauseVeil.h"
#include "screens/SplashScreen.h"
#include "ui/Button.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"
#include "platform/AudioManager.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <memory>

namespace {

// Each test runs a whole game on a scratch folder and a clock that moves only when the test adds
// to it. The input helpers hand events straight to the controller's handlers. Screen pixels, and
// whatever a tick works out, follow only with the next frame(), so a test that looks at the
// picture after a key or click must call frame() first.
class Pause : public DummyScreenTest {
protected:
    void SetUp() override
    {
        // The help pages' backdrop, so that a screen can open over the board.
        boardtest::makeTestBag(folder, 42, -1, [](BagWriter& writer) {
            writer.add("Menu\\Menu_backdrop_00.JPG", ImageWriter::jpeg(ImageWriter::Picture(800, 600, 0x303A36)));
        });
        // The folders and the hand clock are in place before init() and newBoard(), so the game
        // starts on the test's bag and the level is timed by the test's clock from its first
        // moment.
        player.setup().settings().dataDirectory = folder.path();
        player.setup().setSaveGamePath(folder.path() + "/");
        player.levelClock_ = std::make_unique<HandTimer>(&clock);
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
        // Seeded before the deal, so that what newBoard() draws from this generator is the same in
        // each run. The tests rely on the board having a free pair and a blocked tile on top.
        game.random().seed(7);
        ASSERT_TRUE(game.newBoard());
        frame();
    }

    // A frame, the watch over the board given its answers first: whether
    // the board can be cleared is searched on a thread of its own, and a
    // search under way keeps the game from resting.
    void frame()
    {
        Diagnostics::Silence quiet;
        // The answer is dropped here, so a test that wants to see a request, such as quit, has to
        // take it before it calls frame().
        game.takeRequests();
        game.settleBoardWatch();
        game.tick();
        game.render();
    }
    bool key(SDLKey symbol)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = symbol;
        Diagnostics::Silence quiet;
        return game.keyDown(event);
    }
    bool clickAt(const Point& p)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = Uint16(p.x);
        event.button.y = Uint16(p.y);
        Diagnostics::Silence quiet;
        return game.mouseDown(event);
    }
    void moveTo(const Point& p)
    {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = Uint16(p.x);
        motion.motion.y = Uint16(p.y);
        motion.motion.xrel = 1;
        game.mouseMove(motion);
    }
    // A tile on top that cannot be taken: its hover holds still.
    bool blockedOnTop(BrickPos& at) const
    {
        // Gives the first such tile in the board's own order. When there is none, the position
        // handed in stays as it was, so callers must check the result before using it.
        for (const auto& brick : game.board()->bricks())
            if (brick.tile->live() && brick.tile->covered == 0 && brick.tile->blocked) {
                at = brick.pos;
                return true;
            }
        return false;
    }
    Point faceMiddle(const BrickPos& pos) const
    {
        // The face is the tile's picture without 6 pixels at the left and 6 at the bottom, so its
        // middle lies 3 pixels right of and 3 above the picture's own. For a tile 46 wide, x is
        // the corner plus 6 + 40 / 2 = 26, not 23.
        const Point corner = game.board()->screenPosition(pos);
        return Point(corner.x + 6 + (boardtest::kTileW - 6) / 2, corner.y + (boardtest::kTileH - 6) / 2);
    }
    // The free tiles whose face shows its own colour at its middle.
    int facesShowing()
    {
        // Reads the pixels of the last frame drawn, not the board's state: a tile counts only if
        // the pixel in the middle of its face has exactly the colour of its picture. Anything
        // drawn over it, such as the veil, therefore brings the count down.
        int showing = 0;
        for (const auto& brick : game.board()->bricks()) {
            if (!brick.tile->free() || brick.tile->state == Tile::kRemoved)
                continue;
            const Point p = faceMiddle(brick.pos);
            showing += screenRgb(p.x, p.y) == boardtest::tileColour(brick.tile->picture);
        }
        return showing;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // game goes before the player it was given, and the player's timer, which holds the address of
    // this clock, goes before the clock.
    uint32_t clock = 50000;
    ScratchFolder folder;
    OpenPlayer player;
    CGame game{player, sprites};
};

TEST_F(Pause, PHidesEveryTileAndStopsTheClockUntilPOnceMore)
{
    // Without this the count of 0 under the veil would prove nothing, as a board that was never
    // drawn gives 0 as well.
    ASSERT_GT(facesShowing(), 0) << "the board is drawn before the pause";
    clock += 3000;
    frame();
    const uint32_t playedBefore = player.levelClock().elapsed();

    EXPECT_LE(game.quietMs(), 1000u) << "in play the clock's next second is due";
    ASSERT_TRUE(key(SDLK_p));
    EXPECT_TRUE(game.paused());
    EXPECT_EQ(game.quietMs(), 0u) << "the veil is still to be drawn";
    frame();
    // The sound device's idle time is counted on SDL's own ticks, not on the hand clock, so the
    // expected figure is asked for here rather than written as a number.
    EXPECT_EQ(game.quietMs(), game.audio().idleDueIn(SDL_GetTicks()))
        << "drawn, nothing but the sound device's close is due until the player acts";
    EXPECT_EQ(facesShowing(), 0) << "the veil hides every tile";
    const SDL_Rect board = game.veil()->rect();
    // Four pixels in from the veil's corner lies its plain field. The three colour bytes are
    // packed red, green, blue from the top to match what screenRgb gives.
    EXPECT_EQ(screenRgb(board.x + 4, board.y + 4),
              (uint32_t(PauseVeil::kField[0]) << 16) | (uint32_t(PauseVeil::kField[1]) << 8) | PauseVeil::kField[2]);

    clock += 60000;  // a minute away from the board
    frame();
    EXPECT_EQ(player.levelClock().elapsed(), playedBefore) << "time paused is not time played";
    EXPECT_EQ(facesShowing(), 0) << "the veil stays while paused";

    ASSERT_TRUE(key(SDLK_p));
    EXPECT_FALSE(game.paused());
    EXPECT_EQ(game.quietMs(), 0u);
    frame();
    EXPECT_GT(facesShowing(), 0) << "the board is drawn again";
    // Only this second may be added to the earlier reading: had the minute spent paused been
    // counted, the difference would be 61000.
    clock += 1000;
    frame();
    EXPECT_EQ(player.levelClock().elapsed(), playedBefore + 1000) << "the clock runs on";
}

TEST_F(Pause, AClickOrAnyKeyPlaysOnAndDoesNothingElse)
{
    BrickPos a, b;
    ASSERT_TRUE(freePair(*game.board(), a, b));
    const int tiles = game.board()->tilesInPlay();
    const struct {
        const char* what;
        std::function<bool()> input;
    } cases[] = {
        {"a click on a free tile", [&] { return clickAt(faceMiddle(a)); }},
        {"U, which would undo", [&] { return key(SDLK_u); }},
        {"Escape, which would open the menu", [&] { return key(SDLK_ESCAPE); }},
        {"Q, which would quit", [&] { return key(SDLK_q); }},
    };
    // Each round pauses afresh, as the input before it has ended the pause. The click falls on a
    // tile that is free, and so would be chosen if the click reached the board.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(key(SDLK_p));
        ASSERT_TRUE(game.paused());
        EXPECT_TRUE(c.input());
        EXPECT_FALSE(game.paused());
        EXPECT_NE(game.board()->cell(a.layer, a.row, a.col)->state, Tile::kSelected) << "no tile chosen";
        EXPECT_EQ(game.board()->tilesInPlay(), tiles);
        EXPECT_FALSE(game.menu()->active());
        // Asked before frame(), which would take the request away unseen.
        EXPECT_FALSE(game.takeRequests().quit);
        frame();
    }
}

TEST_F(Pause, OnlyALevelInPlayPauses)
{
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        // The menu opens once the level's clock has counted some time.
        {"the menu open", [&] { clock += 1000; frame(); ASSERT_TRUE(key(SDLK_ESCAPE)); frame(); }},
        {"a help page open", [&] { ASSERT_TRUE(game.request(request::ShowScreen{SplashScreen::kHelpFirst})); }},
        {"the level ending", [&] { ASSERT_TRUE(game.request(request::BoardCleared{})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        EXPECT_FALSE(game.command(Command::Pause));
        EXPECT_FALSE(game.paused());
        game.windowAway(true);
        EXPECT_FALSE(game.paused()) << "nor does going away";
        // Puts the game back in play for the next case. The menu is toggled only when it is open,
        // as toggling would otherwise open it. The window was sent away and never brought back, so
        // the game may turn out paused once nothing covers the board, and P then plays on.
        game.request(request::CloseScreenIfOpen{});
        if (game.menu()->active()) {
            game.command(Command::ToggleMenu);
        }
        if (game.paused())
            key(SDLK_p);
        frame();
    }
}

TEST_F(Pause, GoingAwayPausesWhenTheSettingAsks)
{
    for (const bool setting : {true, false}) {
        SCOPED_TRACE(setting ? "PauseWhenAway = 1" : "PauseWhenAway = 0");
        // Changed after init(), so the controller has to look at the setting when the window goes
        // away, not keep what it read at the start.
        player.setup().settings().pauseWhenAway = setting ? 1 : 0;
        game.windowAway(true);
        EXPECT_EQ(game.paused(), setting);
        frame();
        game.windowAway(false);
        EXPECT_EQ(game.paused(), setting) << "coming back finds the veil, not the board";
        EXPECT_EQ(game.veil()->active(), setting);
        // The second round expects no pause at all, so the one from the first must be ended here.
        if (game.paused()) {
            ASSERT_TRUE(key(SDLK_SPACE));
        }
        frame();
    }
}

// The cases form one sequence, each starting from what the last left: the menu opened in one is
// closed in the next, which pauses, and the one after plays on. They cannot be reordered or run
// singly. The bounds are milliseconds, both included; 0 to 0 means the next frame is wanted at
// once, and a least of 1001 shows that the clock's second no longer counts.
TEST_F(Pause, AfterAFrameTheGameTellsHowLongUntilSomethingIsDue)
{
    BrickPos a, b, blocked;
    ASSERT_TRUE(freePair(*game.board(), a, b));
    ASSERT_TRUE(blockedOnTop(blocked));
    const Point away(2, 2);
    const struct {
        const char* what;
        std::function<void()> arrange;
        uint32_t least, most;
    } cases[] = {
        {"at rest, 400 ms into the clock's second: the next second",
         [&] {
             // Brings the time played to 400 ms past a full second, whatever it was. At 2250 ms
             // the remainder is 250, so 1150 is added, giving 3400 and leaving 600 to the next
             // second. The step is between 401 and 1400, so the clock never goes back.
             clock += 1400 - player.levelClock().elapsed() % 1000;
             frame();
         },
         600, 600},
        {"the pointer over a free tile: its rim pulses", [&] { moveTo(faceMiddle(a)); frame(); }, 0, 0},
        {"the pointer over a blocked tile: drawn once, then still",
         [&] {
             moveTo(faceMiddle(blocked));
             ASSERT_TRUE(game.board()->hovered(game.board()->cell(blocked.layer, blocked.row, blocked.col)));
             frame();
             frame();
         },
         1, 1000},
        {"the menu open", [&] { moveTo(away); ASSERT_TRUE(key(SDLK_ESCAPE)); frame(); frame(); }, 0, 0},
        {"paused: the clock is not due", [&] { ASSERT_TRUE(key(SDLK_ESCAPE)); frame(); ASSERT_TRUE(key(SDLK_p)); frame(); },
         1001, kNothingDue},
        {"playing on: the clock again", [&] { ASSERT_TRUE(key(SDLK_p)); frame(); }, 1, 1000},
        {"a pair taken: its points rise",
         [&] {
             // The pair was found at the start and no case before this one takes a tile, so both
             // are still there and free.
             ASSERT_TRUE(clickAt(faceMiddle(a)));
             ASSERT_TRUE(clickAt(faceMiddle(b)));
             frame();
             frame();
         },
         0, 0},
        {"a hint up: its ticks are counted",
         [&] {
             // Left rising, the points alone would give the 0 expected below, and the hint would
             // not be tested.
             game.effects().release();  // the points have risen
             ASSERT_TRUE(key(SDLK_h));
             frame();
         },
         0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const uint32_t quiet = game.quietMs();
        EXPECT_GE(quiet, c.least);
        EXPECT_LE(quiet, c.most);
    }
}

// The game with its sound: the device open before the controller loads its
// click (the key's and the button's sound), as Application opens it.
class PauseWithSound : public Pause {
protected:
    void SetUp() override
    {
        {
            Diagnostics::Silence quiet;
            ASSERT_TRUE(game.audio().open(22050, 2, AUDIO_S16LSB, 1024));
        }
        ASSERT_TRUE(FileSystem::makeFolder(folder.file("Audio")));
        // Pause::SetUp makes the scratch folder the data directory, so the sound has to be copied
        // there before it runs.
        writeFile(folder.file("Audio/MenuTick.ogg"), readFile(std::string(TESSARK_TEST_DATA_OUT) + "/Audio/MenuTick.ogg"));
        Pause::SetUp();
    }
    void TearDown() override
    {
        game.audio().close();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

// Paused, the sound device is closed, so that no thread of the game wakes
// to mix silence: not even the click of the key that paused opens it.
// Playing on opens it again for the music, and only for it.
TEST_F(PauseWithSound, TheSoundDeviceIsClosedWhilePausedAndOpensAgainForTheMusic)
{
    AudioManager& audio = game.audio();
    const std::string piece = std::string(TESSARK_TEST_DATA_OUT) + "/Audio/Music/ireland-loop01.ogg";
    const struct {
        const char* what;
        bool musicOn;
        std::function<void()> pause;
        std::function<void()> playOn;
    } cases[] = {
        {"P, then P", true, [&] { ASSERT_TRUE(key(SDLK_p)); }, [&] { ASSERT_TRUE(key(SDLK_p)); }},
        {"the window away, then a click", true, [&] { game.windowAway(true); },
         [&] {
             game.windowAway(false);
             ASSERT_TRUE(clickAt(Point(500, 300)));
         }},
        {"music switched off", false, [&] { ASSERT_TRUE(key(SDLK_p)); }, [&] { ASSERT_TRUE(key(SDLK_ESCAPE)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        audio.musicOn = c.musicOn;
        ASSERT_TRUE(audio.loadMusic(piece));
        // Started with music switched off too, so that the device is open before each pause;
        // otherwise finding it closed afterwards would show nothing.
        ASSERT_TRUE(audio.playMusic(-1, 0, 0.0));
        ASSERT_TRUE(audio.isOpen());

        c.pause();
        ASSERT_TRUE(game.paused());
        EXPECT_FALSE(audio.isOpen());
        // Asks SDL_mixer itself, which answers 0 when no device is open, so the test does not rest
        // on the AudioManager's word alone.
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer is closed";
        frame();
        EXPECT_EQ(game.quietMs(), kNothingDue) << "nothing is due, the sound device's close included";

        c.playOn();
        ASSERT_FALSE(game.paused());
        EXPECT_EQ(audio.isMusicPlaying(), c.musicOn);
        EXPECT_EQ(audio.isOpen(), c.musicOn) << "with no music to go on with it stays closed";
        if (c.musicOn) {
            EXPECT_EQ(Mix_PlayingMusic(), 1);
        }
        frame();
        // Stopped so that music found playing in the next round cannot be left over from this one.
        audio.stopMusic();
    }
}

TEST_F(Pause, ThePointerLeavingTheWindowEndsEveryHover)
{
    BrickPos a, b;
    ASSERT_TRUE(freePair(*game.board(), a, b));
    moveTo(faceMiddle(a));
    const Tile* tile = game.board()->cell(a.layer, a.row, a.col);
    ASSERT_TRUE(game.board()->hovered(tile));
    // No frame or movement comes between the two checks, so only this call can have ended the
    // hover.
    game.pointerLeft();
    EXPECT_FALSE(game.board()->hovered(tile)) << "its rim stops glowing";
}

}  // namespace
