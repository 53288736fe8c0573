// The flow between the screens as the controller carries it out: from the
// intro to a journey or a Single game, the commands and user events, the
// popups, and what a quit keeps. Small pictures and screen files of the
// test's own; no sound device.
#include "BoardFixture.h"
#include "ui/Billboard.h"
#include "ui/Button.h"
#include "app/Game.h"
#include "rules/Journey.h"
#include "RecordingTarget.h"
#include "ui/CommandTarget.h"
#include "screens/Menu.h"
#include "screens/MenuLayout.h"
#include "screens/Panel.h"
#include "screens/PanelLayout.h"
#include "ScreenShot.h"
#include "app/Player.h"
#include "files/BoardFile.h"
#include "files/ProfileFile.h"
#include "screens/SplashScreen.h"
#include "ui/FramedButton.h"
#include "files/Diagnostics.h"
#include "rules/Random.h"
#include "files/resourcestrings.h"
#include "platform/RectOps.h"

#include "FreePair.h"
#include "HandClock.h"
#include "OpenPlayer.h"

#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Fixture for driving the real CGame with no window loop. SetUp writes a small bag and one screen
// file to a scratch folder, points the player's paths there and initialises the game. The tests
// then put commands, keys, clicks and requests to the controller and call frame() wherever the
// loop would have run. Time for the level clock and the popups comes from `clock`, which moves
// only when a test adds to it, so a pause or a timeout can be checked to the millisecond.
class ScreenFlow : public DummyScreenTest {
protected:
    void SetUp() override
    {
        boardtest::makeTestBag(folder, 42, -1, [](BagWriter& writer) {
            auto jpeg = [](int w, int h) { return ImageWriter::jpeg(ImageWriter::Picture(w, h, 0x303A36)); };
            writer.add("Menu\\Menu_backdrop_00.JPG", jpeg(800, 600));
            writer.add("Menu\\Menu_backdrop_01.JPG", jpeg(1024, 768));
            writer.add("Splash\\Splash_intro_00.JPG", jpeg(1024, 768));
            writer.add("Menu\\popupbox_00.PNG", boardtest::png(480, 200, 0x2C343C));
            // Thirteen thumbnails numbered 0 to 12, the same count as the buttons written to the
            // background screen's file below. The two loops must agree, since the tests expect
            // thirteen toggles, each with a picture of its own.
            for (int n = 0; n < 13; ++n) {
                char name[64];
                std::snprintf(name, sizeof name, "Menu\\bgthumb_%02d.PNG", n);
                writer.add(name, boardtest::png(160, 120, 0x405040));
            }
            writer.add("Splash\\Splash_BGSelected_00.PNG", boardtest::png(160, 120, 0xE0E020));
            writer.add("Backgrounds\\Backdrop_Panel_00.PNG", boardtest::png(1024, 168, 0x202830));
            // Each of these is a strip of six 65 pixel squares, one under the other. Number 04 is
            // not among them, so the list is spelled out instead of counted.
            for (const char* n : {"01", "02", "03", "05", "06", "07"})
                writer.add(std::string("Backgrounds\\Backdrop_Panel_") + n + ".PNG", boardtest::png(65, 65 * 6, 0x508050));
            writer.add("Backgrounds\\Backdrop_Moon_01.PNG", boardtest::png(20, 20 * 12, 0x808060));
            writer.add("Backgrounds\\Backdrop_Moon_00.PNG", boardtest::png(70, 70, 0xF0F0D0));
            writer.add("Backgrounds\\Backdrop_LevelProgression_00.PNG", boardtest::png(40, 40 * 4, 0x406040));
            writer.add("Splash\\Splash_BGLocked_00.JPG", jpeg(160, 120));
        });
        // The screen file is written loose under the data directory and not into the bag, so its
        // folder has to exist before writeFile can create it.
        mkdir(folder.file("Splash").c_str(), 0755);
        std::string choices;
        // One row of toggles, 60 pixels apart and 50 wide: button 0 starts at x = 20 and button 12
        // at 20 + 60 * 12 = 740, which ends at 790 and so stays inside a screen 800 wide.
        for (int n = 0; n < 13; ++n)
            choices += "Button x=" + std::to_string(20 + 60 * n) + " y=20 w=50 h=50 n=BUTTON_BG_SELECT_" +
                       std::to_string(n) + "\n";
        writeFile(folder.file("Splash/Splash_Background_Select_00.txt"), choices);

        // The local has the method's name and is already in scope in its own initialiser, so the
        // call needs `this->` to reach the method.
        OpenPlayer& player = this->player();
        player.setup().settings().dataDirectory = folder.path();
        player.setup().settings().layout.clear();
        // The profile, the settings and the kept boards all go to the scratch folder, where the
        // tests read them back, delete them or damage them. The save path is given with its
        // closing slash, as the later tests that change it also do.
        player.setup().setSaveGamePath(folder.path() + "/");
        player.setup().setSettingsFilePath(folder.file("tessark.ini"));
        player.setMode(MODE_JOURNEY);
        player.setDifficulty(Player::EASY);
        player.resetJourney();
        // The level clock and, after init, the splash screen's timer both read the same hand-moved
        // counter. Adding to `clock` therefore ages the level and an open popup together.
        player.levelClock_ = std::make_unique<HandTimer>(&clock);
        Diagnostics::Silence quiet;
        // A fatal failure here makes GoogleTest skip the test's body, but TearDown still runs.
        ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
        // A fixed seed makes the deals the same on each run, so a pair found once is found again.
        game.random().seed(7);
        game.splashScreen()->useTimer(std::make_unique<HandTimer>(&clock));
    }
    void TearDown() override
    {
        {
            // The inner scope ends the silence before the base class tears down, so only the
            // game's own closing messages are suppressed.
            Diagnostics::Silence quiet;
            game.request(request::CloseScreenIfOpen{});
            game.tick();
        }
        DummyScreenTest::TearDown();
    }

    OpenPlayer& player() { return openPlayer; }

    // Sends a command with the diagnostics silenced. A test that has to read what the command logs
    // calls game.command itself inside a capture, because this wrapper would keep the text from
    // it.
    bool command(Command code)
    {
        Diagnostics::Silence quiet;
        return game.command(code);
    }
    // Only the symbol is filled in; the zeroed event carries no modifier and no character. Unlike
    // command() and ask(), this does not silence the diagnostics, and dealtLayout relies on that
    // to see the deal a browsing key causes.
    bool key(SDLKey symbol)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = symbol;
        return game.keyDown(event);
    }
    bool ask(const Request& asked)
    {
        Diagnostics::Silence quiet;
        return game.request(asked);
    }
    // A frame as the loop delivers it: the queued requests, a tick, a render.
    void frame()
    {
        Diagnostics::Silence quiet;
        // The result is dropped, and with it any quit waiting for the loop. A test that looks for
        // a quit has to call quitQueued() or takeRequests() before the next frame(), or it will
        // not see it.
        game.takeRequests();
        game.tick();
        game.render();
    }
    // The layout file the last deal loaded.
    std::string dealtLayout(const std::function<bool()>& deal)
    {
        Diagnostics::Capture said;
        EXPECT_TRUE(deal());
        const std::string text = said.text();
        const std::string mark = "LOADING layout - ";
        // The last mention counts, so if the step logs more than one load the layout finally on
        // the board is returned.
        const size_t at = text.rfind(mark);
        if (at == std::string::npos)
            return "";
        // Cuts out what stands between the mark and the end of its line. The mark is 17
        // characters, so with the mark at 40 and the line's end at 70 the text starts at 57 and is
        // 30 - 17 = 13 long. Without a line end the length becomes huge and substr takes the rest.
        return text.substr(at + mark.size(), text.find('\n', at) - at - mark.size());
    }
    // The background toggles that show themselves chosen.
    std::vector<int> chosenBackgrounds()
    {
        std::vector<int> chosen;
        // With no billboard on the open screen the list stays empty, the same answer as when no
        // toggle is chosen. Tests that expect an empty list therefore also check which screen is
        // open.
        if (Billboard* billboard = game.splashScreen()->billboard())
            for (size_t i = 0; i < billboard->buttonCount(); ++i)
                if (billboard->button(i).state() == Button::kSelected)
                    chosen.push_back(backgroundOf(billboard->button(i).command()));
        return chosen;
    }

    // The board clears itself as it would with its last pair: the pause,
    // then the level's result.
    void endLevel()
    {
        // As in the other helpers that assert, a failure returns from the helper only and the
        // calling test goes on, so the later checks of a broken run can fail as a consequence of
        // this one.
        ASSERT_TRUE(game.request(request::BoardCleared{}));
        // The pause passes in real time and frames, not on `clock`, which is left alone here. The
        // five second limit turns a pause that never ends into a failed assertion instead of a
        // hang, and the unsigned subtraction holds even if the tick counter wraps.
        const uint32_t start = SDL_GetTicks();
        while (game.levelEnding() && SDL_GetTicks() - start < 5000) {
            SDL_Delay(41);
            frame();
        }
        ASSERT_FALSE(game.levelEnding());
    }
    // A free matching pair clicked, and its match handled a frame later.
    void takePair()
    {
        Board& board = *game.board();
        BrickPos a, b;
        // Both positions are settled before the first click, so selecting the first tile cannot
        // change which second tile is meant.
        ASSERT_TRUE(freePair(board, a, b));
        for (const BrickPos& pos : {a, b}) {
            const Point corner = board.screenPosition(pos);
            // Aims at the middle of the tile's picture less a strip of six pixels at its left and
            // its bottom. For a tile 46 wide that would be 6 + 40 / 2 = 26 pixels from the corner.
            click(corner.x + 6 + (boardtest::kTileW - 6) / 2, corner.y + (boardtest::kTileH - 6) / 2);
        }
        frame();
    }
    // Returns whether the game took the click. The button defaults to the left one; the wheel test
    // passes others, since SDL 1.2 reports a turn of the wheel as a button press.
    bool click(int x, int y, int button = SDL_BUTTON_LEFT)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = Uint8(button);
        event.button.x = Uint16(x);
        event.button.y = Uint16(y);
        return game.mouseDown(event);
    }
    // The journey as the profile on the disk holds it.
    ProgressRecord profileOnDisk()
    {
        // Reads the file directly instead of through the player, so the journey held in memory
        // stays as it is and the two can be compared. If the read fails the expectation is
        // recorded and the test goes on with whatever the record then holds.
        ProgressRecord record;
        EXPECT_EQ(ProfileFile::read(player().setup().profilePath(), record), ProfileFile::ReadResult::Loaded);
        return record;
    }
    // Whether a quit was asked for; the requests waiting are taken.
    bool quitQueued()
    {
        Diagnostics::Silence quiet;
        // Taking the requests empties the queue, so a second call reports only what came after the
        // first. Tests also call this once at the start to throw away leftovers.
        return game.takeRequests().quit;
    }

    // The order of these members matters. The timers keep the address of `clock`, and the game
    // keeps the player it is built with; members are destroyed from the last to the first, so the
    // game goes before the player and both go before the counter.
    uint32_t clock = 100000;
    ScratchFolder folder;
    OpenPlayer openPlayer;
    CGame game{openPlayer, sprites};
};

// Walks the first minutes of a new player: intro, game select, new journey, difficulty, help,
// play. The level is dealt as soon as the journey is chosen, but its clock runs only after the
// last screen has closed.
TEST_F(ScreenFlow, FromTheIntroIntoANewJourney)
{
    ASSERT_TRUE(game.showScreen(SplashScreen::kIntro));
    EXPECT_EQ(game.openScreen(), SplashScreen::kIntro);
    EXPECT_FALSE(game.boardActive());

    // Values that differ from a fresh record, so the zeros expected below prove that choosing a
    // new journey reset it.
    player().journeyRecord_.stage = 4;
    player().journeyRecord_.score = 777;
    ASSERT_TRUE(command(Command::GameSelect));
    EXPECT_EQ(game.openScreen(), SplashScreen::kGameSelect);

    ASSERT_TRUE(command(Command::ModeNewJourney));
    EXPECT_EQ(player().mode(), MODE_NEW_JOURNEY);
    EXPECT_EQ(player().journeyRecord().stage, 0);
    EXPECT_EQ(player().journeyRecord().score, 0);
    EXPECT_TRUE(game.boardActive()) << "the first level is dealt behind the screens";
    EXPECT_EQ(game.openScreen(), SplashScreen::kDifficultySelect);

    ASSERT_TRUE(command(Command::Hard));
    EXPECT_EQ(player().journeyRecord().difficulty, Player::HARD);
    EXPECT_EQ(game.openScreen(), SplashScreen::kHelpFirst) << "the first level opens the help";
    EXPECT_FALSE(player().levelClock().running()) << "paused while the help is read";

    // The help's close button posts its request; the next frame closes it.
    ASSERT_TRUE(command(Command::ScreenNext));
    EXPECT_EQ(game.openScreen(), SplashScreen::kHelpFirst + 1);
    // Paging acts at once, while closing only queues a request. That is why the same page is still
    // expected after the command and the screen is gone only after frame().
    ASSERT_TRUE(command(Command::ScreenClose));
    EXPECT_EQ(game.openScreen(), SplashScreen::kHelpFirst + 1);
    frame();
    EXPECT_EQ(game.openScreen(), -1);
    EXPECT_TRUE(player().levelClock().running());
}

TEST_F(ScreenFlow, ContinueJourneyPlaysTheSavedLevelAtOnceOrAsksTheDifficultyAtTheStart)
{
    // Any position past the start will do: the difficulty was settled when the journey began, so
    // nothing needs asking and the clock runs straight away.
    player().setJourneyPosition(2, 3);
    ASSERT_TRUE(command(Command::ModeContinue));
    EXPECT_EQ(player().mode(), MODE_JOURNEY);
    EXPECT_EQ(game.openScreen(), -1) << "straight into play";
    EXPECT_TRUE(game.boardActive());
    EXPECT_TRUE(player().levelClock().running());

    // A journey not yet begun (the level in hand given up for a Single
    // game) asks for its difficulty first.
    ASSERT_TRUE(command(Command::ModeSingle));
    player().setJourneyPosition(0, 0);
    ASSERT_TRUE(command(Command::ModeContinue));
    EXPECT_EQ(game.openScreen(), SplashScreen::kDifficultySelect);
    ASSERT_TRUE(command(Command::ScreenPrevious));
    EXPECT_EQ(game.openScreen(), SplashScreen::kGameSelect);
}

// Follows the set-up of a Single game screen by screen, and checks that the background and layout
// chosen on the way are those in hand when play starts.
TEST_F(ScreenFlow, ASingleGameFromBackgroundToLayoutToPlay)
{
    ASSERT_TRUE(command(Command::ModeSingle));
    EXPECT_EQ(game.openScreen(), SplashScreen::kDifficultySelect);
    ASSERT_TRUE(command(Command::Normal));
    EXPECT_EQ(player().singleRecord().difficulty, Player::NORMAL);
    EXPECT_EQ(game.openScreen(), SplashScreen::kBackgroundSelect) << "it replaces the help at once";
    EXPECT_EQ(chosenBackgrounds(), std::vector<int>{0}) << "the background in hand shows as chosen";

    // The command goes straight to the controller with no click on the toggle. That leaves only
    // the controller's half of the work, clearing the old choice, and so no toggle shows as
    // chosen.
    ASSERT_TRUE(command(backgroundCommand(7)));
    EXPECT_EQ(game.selectedBackground(), 7);
    EXPECT_EQ(chosenBackgrounds(), std::vector<int>{}) << "the controller clears; the pressed toggle selects itself";

    // The layout screen first shows the layout the browsing index names.
    EXPECT_EQ(dealtLayout([&] { return game.command(Command::ScreenNext); }), player().layoutPath(0, 0));
    EXPECT_EQ(game.openScreen(), SplashScreen::kLayoutSelect);
    EXPECT_EQ(dealtLayout([&] { return key(SDLK_PERIOD); }), player().layoutPath(0, 1));
    EXPECT_EQ(dealtLayout([&] { return key(SDLK_PERIOD); }), player().layoutPath(0, 2));
    EXPECT_EQ(dealtLayout([&] { return key(SDLK_COMMA); }), player().layoutPath(0, 1));
    EXPECT_EQ(game.selectedLayout(), 1);
    // The index stood at 1 after two steps forward and one back, so thirteen more make 14. Layouts
    // are grouped in fives, and 14 = 2 * 5 + 4 gives the path for group 2, layout 4 that is
    // expected further down.
    for (int i = 0; i < 13; ++i)
        key(SDLK_PERIOD);
    EXPECT_EQ(game.selectedLayout(), 14);
    // Going back to the backgrounds and on again keeps the layout in hand.
    ASSERT_TRUE(command(Command::ScreenClose));
    EXPECT_EQ(game.openScreen(), SplashScreen::kBackgroundSelect);
    EXPECT_EQ(dealtLayout([&] { return game.request(request::LayoutSelect{}); }), player().layoutPath(2, 4));

    // Start plays the dealt layout, and the level is timed from here.
    clock += 60000;
    ASSERT_TRUE(command(Command::ScreenStart));
    EXPECT_EQ(game.openScreen(), -1);
    EXPECT_TRUE(player().levelClock().running());
    EXPECT_EQ(player().levelClock().startTime(), clock);

    // Browsing keys do nothing in play, and say so with a click.
    const int layout = game.selectedLayout();
    // The key reports itself handled even though the layout stays as it is, so the return value
    // alone does not tell whether browsing took place; the index does.
    EXPECT_TRUE(key(SDLK_PERIOD));
    EXPECT_EQ(game.selectedLayout(), layout);
}

// Runs eleven seconds of play with an hour of help in the middle and checks the bonus, which
// depends on the level clock's total and so shows whether the pause was counted.
TEST_F(ScreenFlow, TheBonusCountsOnlyTheTimePlayed)
{
    ASSERT_TRUE(game.newBoard());
    frame();
    clock += 10000;  // ten seconds of play
    frame();
    ASSERT_TRUE(command(Command::Help));
    clock += 3600000;  // an hour on the help pages
    frame();
    ASSERT_TRUE(game.request(request::CloseScreenIfOpen{}));
    frame();
    clock += 1000;
    frame();
    player().levelComplete();
    // 10 000 less 1000 for each tenfold of the milliseconds played: 11 s.
    // Counted with the help pages, it would have been an hour and 11 s.
    EXPECT_EQ(player().journeyRecord().bonus, 10000 - int(std::trunc(std::log10(11001.0) * 1000.0)));
}

// A refused key only raises a flag; the popup itself is opened by a later tick. Two refusals in
// the same frame therefore show one after the other, and neither is lost.
TEST_F(ScreenFlow, RefusedHintsAndReshufflesShowTheirPopupsOneATick)
{
    player().setDifficulty(Player::HARD);
    ASSERT_TRUE(game.newBoard());
    ASSERT_TRUE(key(SDLK_h));
    game.settleBoardWatch();
    ASSERT_GT(game.hintCountdown(), 0u) << "a pair is marked";
    // The allowances are emptied directly in the record, so the next hint and reshuffle are
    // refused for want of any left and not because of the board.
    player().journeyRecord_.hints = 0;
    player().journeyRecord_.reshuffles = 0;
    EXPECT_FALSE(key(SDLK_h));
    EXPECT_EQ(game.hintCountdown(), 0u) << "no pair stays marked under the popup";
    EXPECT_FALSE(key(SDLK_r));
    EXPECT_TRUE(game.noHintsRequested());
    EXPECT_TRUE(game.noShufflesRequested());
    EXPECT_EQ(game.openScreen(), -1) << "not inside the key";
    frame();
    EXPECT_EQ(game.openScreen(), SplashScreen::kNoHints);
    frame();
    EXPECT_EQ(game.openScreen(), SplashScreen::kNoShuffles) << "the other popup replaces it a tick later";

    // The popup closes itself once its time has run out, and the clock runs again.
    EXPECT_FALSE(player().levelClock().running());
    // The limit itself still counts as open: at exactly kPopupTime the popup stays, and one
    // millisecond more closes it. Nothing has moved `clock` since the second popup opened, so the
    // whole time is measured from there.
    clock += SplashScreen::kPopupTime;
    frame();
    EXPECT_EQ(game.openScreen(), SplashScreen::kNoShuffles);
    clock += 1;
    frame();
    EXPECT_EQ(game.openScreen(), -1);
    EXPECT_TRUE(player().levelClock().running());
}

// Counts the sprites in the buttons' group before and after reopening the same screen. A growing
// count would mean that each opening loads its pictures again.
TEST_F(ScreenFlow, ScreensOpenedAgainReuseTheirButtonsPictures)
{
    ASSERT_TRUE(game.request(request::ShowScreen{SplashScreen::kBackgroundSelect}));
    const size_t pictures = sprites.groupSize(Button::kGroup);
    EXPECT_GE(pictures, 13u);
    for (int again = 0; again < 3; ++again) {
        ASSERT_TRUE(game.request(request::CloseScreenIfOpen{}));
        frame();
        ASSERT_TRUE(
            game.request(request::ShowScreen{SplashScreen::kBackgroundSelect}));
        EXPECT_EQ(sprites.groupSize(Button::kGroup), pictures);
    }
    // Each toggle still shows its own thumbnail with its chosen frame.
    Billboard& choices = *game.splashScreen()->billboard();
    ASSERT_EQ(choices.buttonCount(), 13u);
    // Reuse must not go too far: two toggles that shared one sprite would keep the count steady as
    // well, but show the same thumbnail.
    EXPECT_NE(choices.button(0).sprite(), choices.button(1).sprite());
    EXPECT_GE(choices.button(0).sprite()->frameCount(), 4u);
}

TEST_F(ScreenFlow, TheMenuOpensAtTheNextTickPausesTheClockAndIsModal)
{
    EXPECT_FALSE(key(SDLK_ESCAPE)) << "no level played yet";
    ASSERT_TRUE(game.newBoard());
    frame();
    EXPECT_FALSE(key(SDLK_SPACE)) << "the level clock has counted nothing yet";
    // Right after a deal the menu cannot be opened, because the level clock still stands at
    // nothing. Half a second and a frame get past that, which is why so many tests here follow
    // newBoard() with these two steps.
    clock += 500;
    frame();
    ASSERT_TRUE(key(SDLK_ESCAPE));
    EXPECT_TRUE(game.menuOpenRequested());
    EXPECT_FALSE(game.menu()->active());
    frame();
    EXPECT_TRUE(game.menu()->active());
    EXPECT_EQ(game.menu()->page(), MenuLayout::kMain);
    EXPECT_FALSE(player().levelClock().running());

    // Clicks outside the menu are swallowed, even over the panel.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // A point on the panel's Undo button: the panel is 168 pixels high and begins at y = 600. The
    // click is reported as handled, yet the button must show no pressed ticks, which proves the
    // menu took it.
    click.button.x = Uint16(374 + 30);
    click.button.y = Uint16(600 + 91 + 30);
    ASSERT_EQ(game.panel()->buttonCount(), 6u);
    EXPECT_TRUE(game.mouseDown(click));
    EXPECT_EQ(game.panel()->button(PanelLayout::kUndo).pressedTicks(), 0u);

    // The Game page's High Score item closes the menu and opens the scores.
    const SDL_Rect& menuArea = game.menu()->rect();
    // Here the items are hit by fixed offsets inside the menu: the row at 243 leads to the Game
    // page, and the row at 173 on that page is High Score. The next test looks the places up in
    // MenuLayout instead.
    click.button.x = Uint16(menuArea.x + 400);
    click.button.y = Uint16(menuArea.y + 243 + 20);
    ASSERT_TRUE(game.mouseDown(click));
    EXPECT_EQ(game.menu()->page(), MenuLayout::kGame);
    click.button.y = Uint16(menuArea.y + 173 + 20);
    ASSERT_TRUE(game.mouseDown(click));
    frame();
    EXPECT_FALSE(game.menu()->active());
    EXPECT_EQ(game.openScreen(), SplashScreen::kHighScores);
    EXPECT_FALSE(player().levelClock().running()) << "the screen keeps it paused";
    // Its close goes back to the Game page the scores were asked from.
    ASSERT_TRUE(command(Command::ScreenClose));
    // The close takes the scores away at once, but the menu returns only with the next frame,
    // since the menu is opened by the tick.
    EXPECT_EQ(game.openScreen(), -1);
    frame();
    ASSERT_TRUE(game.menu()->active());
    EXPECT_EQ(game.menu()->page(), MenuLayout::kGame);
    EXPECT_FALSE(player().levelClock().running());
    ASSERT_TRUE(key(SDLK_ESCAPE));
    EXPECT_FALSE(game.menu()->active());
    EXPECT_TRUE(player().levelClock().running());

    // Escape opens it again, on its main page, and again closes it.
    ASSERT_TRUE(key(SDLK_ESCAPE));
    frame();
    ASSERT_TRUE(game.menu()->active());
    EXPECT_EQ(game.menu()->page(), MenuLayout::kMain);
    ASSERT_TRUE(key(SDLK_ESCAPE));
    EXPECT_FALSE(game.menu()->active());
    EXPECT_TRUE(player().levelClock().running());
}

// The high-score table goes back to where it was opened from: the menu's
// Game page, the end of the journey (which then starts afresh), or, opened
// as any other screen, nowhere but the board.
TEST_F(ScreenFlow, TheHighScoresGoBackWhereTheyWereOpenedFrom)
{
    ASSERT_TRUE(game.newBoard());
    clock += 500;
    frame();
    // Sets the journey on its very last level and closes the game-completed screen, which leads on
    // to the scores. The result is true only if both steps were accepted.
    const auto journeyEnd = [&] {
        player().setMode(MODE_JOURNEY);
        player().setJourneyPosition(Journey::kStages - 1, Journey::kLevelsPerStage - 1);
        player().journeyRecord_.score = 400000;
        return ask(request::ShowScreen{SplashScreen::kGameCompleted}) && command(Command::ScreenClose);
    };
    const auto gamePage = [&] {
        if (!key(SDLK_ESCAPE))
            return false;
        // Escape merely asks for the menu, so a frame has to pass before its items can be clicked.
        frame();
        // The Game page, then its High Scores item, wherever they stand.
        const MenuLayout layout;
        const SDL_Rect& menuArea = game.menu()->rect();
        // The main page has to come first: its click turns the menu to the Game page, and only
        // then does the second round's item stand under the mouse.
        for (int page : {MenuLayout::kMain, MenuLayout::kGame})
            for (const auto& item : layout.pages[size_t(page)]) {
                const int wanted = page == MenuLayout::kMain ? MenuLayout::kShowGame : MenuLayout::kHighScores;
                if (!item || item->command != wanted)
                    continue;
                SDL_Event click{};
                click.type = SDL_MOUSEBUTTONDOWN;
                // An item's rectangle is relative to the menu, so the menu's corner is added, and
                // half the size leads to the item's middle.
                click.button.x = Uint16(menuArea.x + item->rect.x + item->rect.w / 2);
                click.button.y = Uint16(menuArea.y + item->rect.y + item->rect.h / 2);
                if (!game.mouseDown(click))
                    return false;
            }
        frame();
        // Choosing the scores closes the menu, so a menu still open here means that one of the
        // clicks missed its item.
        return !game.menu()->active();
    };
    const auto elsewhere = [&] { return ask(request::ShowScreen{SplashScreen::kHighScores}); };
    const struct {
        const char* what;
        std::function<bool()> openIt;
        bool menuAfter;
        bool journeyReset;
    } ways[] = {
        {"from the menu's Game page", gamePage, true, false},
        {"from the end of the journey", journeyEnd, false, true},
        {"from anywhere else", elsewhere, false, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        player().setMode(MODE_JOURNEY);
        // Each way starts from stage 2, level 3, so a journey that was reset (0 and 0) can be told
        // from one left alone.
        player().setJourneyPosition(2, 3);
        ASSERT_TRUE(way.openIt());
        ASSERT_EQ(game.openScreen(), SplashScreen::kHighScores);
        ASSERT_TRUE(command(Command::ScreenClose));
        frame();
        EXPECT_EQ(game.openScreen(), -1);
        EXPECT_EQ(game.menu()->active(), way.menuAfter);
        if (way.menuAfter) {
            EXPECT_EQ(game.menu()->page(), MenuLayout::kGame);
            EXPECT_FALSE(player().levelClock().running());
            // Closes the menu again, so that the next way starts from the bare board.
            ASSERT_TRUE(key(SDLK_ESCAPE));
        }
        EXPECT_EQ(player().journeyRecord().stage, way.journeyReset ? 0 : 2);
        EXPECT_EQ(player().journeyRecord().level, way.journeyReset ? 0 : 3);
        EXPECT_TRUE(game.boardActive());
        clock += 500;
        frame();
    }

    // A quit while the journey's table is up keeps what the journey's end
    // promised: a fresh journey.
    ASSERT_TRUE(journeyEnd());
    ASSERT_EQ(game.openScreen(), SplashScreen::kHighScores);
    {
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.shutdown());
    }
    EXPECT_EQ(player().journeyRecord().stage, 0);
    EXPECT_EQ(player().journeyRecord().score, 0);
    Diagnostics::Silence quiet;
    // The fixture's TearDown still puts a request and a tick to the game, so the test hands it
    // back initialised.
    ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
}

TEST_F(ScreenFlow, TheFrameNeverDrawsGroupsThreeAndThirteen)
{
    ASSERT_TRUE(game.newBoard());
    const uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF};
    const int groups[] = {3, 13, 14};
    for (int i = 0; i < 3; ++i) {
        // The name is asked for in another case than the bag's entry ends in, and is still found.
        // The three sprites differ only in their group and in the colour painted on them next.
        Sprite* s = sprites.loadSprite("Splash\\Splash_BGSelected_00.png", groups[i], 0, false);
        ASSERT_NE(s, nullptr);
        SDL_FillRect(s->frameSurface(0), nullptr, SDL_MapRGB(s->frameSurface(0)->format, Uint8(colours[i] >> 16),
                                                             Uint8(colours[i] >> 8), Uint8(colours[i])));
        // The pictures are 160 by 120 and start at x = 100, 300 and 500, so the points read below,
        // 50 pixels in from each corner, fall well inside their own sprite.
        s->setPosition(100 + 200 * i, 100);
    }
    // Marks everything for redrawing, so a missing colour means that the group is left out and not
    // merely that its area was not due.
    game.markWholeScreen();
    frame();
    EXPECT_NE(screenRgb(150, 150), 0xFF0000u) << "group 3";
    EXPECT_NE(screenRgb(350, 150), 0x00FF00u) << "group 13";
    EXPECT_EQ(screenRgb(550, 150), 0x0000FFu) << "group 14 is drawn";
}

// The menu is drawn over the board's tiles, and a screen over the panel's
// buttons: what was there shows no more once either opens.
TEST_F(ScreenFlow, TheMenuAndTheScreensAreDrawnOverWhatIsUnderThem)
{
    ASSERT_TRUE(game.newBoard());
    clock += 500;
    game.markWholeScreen();
    frame();
    const SDL_Rect& menuArea = game.menu()->rect();
    const Board& board = *game.board();
    // A place off the screen stands for "none found". The loop takes the first tile whose middle
    // lies under the menu, and the assertion after it stops the test if the deal left none there.
    Point tile(-1, -1);
    for (const auto& brick : board.bricks()) {
        const Point corner = board.screenPosition(brick.pos);
        const Point middle(corner.x + boardtest::kTileW / 2, corner.y + boardtest::kTileH / 2);
        if (RectOps::containsPoint(menuArea, middle.x, middle.y)) {
            tile = middle;
            break;
        }
    }
    ASSERT_GE(tile.x, 0) << "no tile under the menu";
    const SDL_Rect& button = game.panel()->button(PanelLayout::kHint).rect();
    const Point panel(button.x + button.w / 2, button.y + button.h / 2);
    const struct {
        const char* what;
        Point at;
        uint32_t under;
        std::function<void()> open;
        std::function<void()> close;
    } cases[] = {
        {"the menu over a tile", tile, screenRgb(tile.x, tile.y), [&] { key(SDLK_ESCAPE); }, [&] { key(SDLK_ESCAPE); }},
        {"a screen over the panel's buttons", panel, screenRgb(panel.x, panel.y),
         [&] { ask(request::ShowScreen{SplashScreen::kIntro}); }, [&] { ask(request::CloseScreenIfOpen{}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        frame();
        EXPECT_NE(screenRgb(c.at.x, c.at.y), c.under);
        c.close();
        // With the whole screen marked, the comparison is with a full redraw and does not depend
        // on what the closing itself marked.
        game.markWholeScreen();
        frame();
        EXPECT_EQ(screenRgb(c.at.x, c.at.y), c.under) << "shown again once closed";
    }
}

// The click is aimed at a tile, which would select it in play. It is reported as handled, so the
// caller sees no difference; only the empty selection shows that it stopped at the screen.
TEST_F(ScreenFlow, AnOpenScreenTakesEveryClick)
{
    ASSERT_TRUE(game.newBoard());
    ASSERT_TRUE(command(Command::About));
    Board& board = *game.board();
    const BrickPos first = board.bricks().front().pos;
    const Point corner = board.screenPosition(first);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.x = Uint16(corner.x + 30);
    click.button.y = Uint16(corner.y + 30);
    EXPECT_TRUE(game.mouseDown(click));
    EXPECT_EQ(board.selection().first, nullptr) << "the board never saw it";
    EXPECT_FALSE(key(SDLK_ESCAPE)) << "no menu while the help or about is up";
}

TEST_F(ScreenFlow, TheArrowsAndEnterWaitWhileAScreenOrTheMenuIsUp)
{
    EXPECT_FALSE(key(SDLK_RIGHT)) << "no board yet";
    ASSERT_TRUE(game.newBoard());
    frame();
    Board& board = *game.board();
    ASSERT_TRUE(command(Command::About));
    EXPECT_FALSE(key(SDLK_RIGHT));
    EXPECT_FALSE(board.cursorShown());
    ASSERT_TRUE(command(Command::CloseScreen));
    clock += 500;
    frame();
    ASSERT_TRUE(key(SDLK_ESCAPE));
    // The keys already wait while the menu is merely asked for. Otherwise the cursor could still
    // move in the frame between the key and the menu's appearance.
    EXPECT_FALSE(key(SDLK_RIGHT)) << "the menu is on its way";
    frame();
    ASSERT_TRUE(game.menu()->active());
    EXPECT_FALSE(key(SDLK_RIGHT));
    EXPECT_FALSE(key(SDLK_RETURN));
    EXPECT_FALSE(board.cursorShown());
    ASSERT_TRUE(key(SDLK_ESCAPE));
    frame();

    ASSERT_TRUE(key(SDLK_RIGHT));
    EXPECT_TRUE(board.cursorShown());
    // Where the cursor lands depends on the deal, so the place is read back and Enter must select
    // the very tile in that cell.
    const BrickPos cursor = board.hoverPos();
    EXPECT_TRUE(key(SDLK_RETURN));
    EXPECT_EQ(board.selection().first, board.cell(cursor.layer, cursor.row, cursor.col));
    ASSERT_TRUE(command(Command::RestartLevel));
    // The reference taken before the restart is still good here, because the new deal goes into
    // the same Board object.
    EXPECT_FALSE(board.cursorShown()) << "a new deal starts without the cursor";
}

TEST_F(ScreenFlow, CommandsOutsideTheTableDoNothing)
{
    for (int code : {9, 10, 40, -1, 99})
        EXPECT_FALSE(command(Command(code))) << code;
    // The loop's own requests are the loop's: the controller does nothing.
    EXPECT_FALSE(ask(request::FrameNow{}));
}

TEST_F(ScreenFlow, RequestsOfTheMenu)
{
    const struct {
        Request asked;
        bool result;
        int screen;  // open afterwards
    } cases[] = {
        {request::MainMenu{}, true, SplashScreen::kGameSelect},
        {request::ShowScreen{SplashScreen::kHighScores}, true, SplashScreen::kHighScores},
        {request::About{}, true, SplashScreen::kAbout},
        {request::CloseScreenIfOpen{}, true, -1},
        {request::CloseScreenIfOpen{}, false, -1},
        {request::ChangeDepth{1}, false, -1},   // 32 bits is the most
        {request::ChangeDepth{-4}, false, -1},  // and 8 the least
    };
    player().setup().settings().bitsPerPixel = 32;
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.asked));
        EXPECT_EQ(ask(c.asked), c.result);
        EXPECT_EQ(game.openScreen(), c.screen);
    }
    EXPECT_EQ(player().setup().settings().bitsPerPixel, 32);

    // A depth between whole bytes (15 bits from the settings file) steps to
    // its neighbours both ways, not only up. (The mode change itself fails
    // on the dummy display, so the result is false; the depth is set.)
    for (const auto& c : {std::pair<int, int>{-1, 8}, {1, 16}, {2, 24}}) {
        player().setup().settings().bitsPerPixel = 15;
        ask(request::ChangeDepth{c.first});
        EXPECT_EQ(player().setup().settings().bitsPerPixel, c.second) << "from 15 by " << c.first;
    }
    player().setup().settings().bitsPerPixel = 32;

    const uint8_t shadows = player().setup().settings().dropShadows;
    EXPECT_TRUE(ask(request::ToggleShadows{}));
    EXPECT_NE(player().setup().settings().dropShadows, shadows);
    EXPECT_TRUE(game.dirtyRects()->wholeScreen());

    // Full screen on a desktop too small for a window stays full screen.
    player().setup().settings().videoFlags = SDL_FULLSCREEN;
    player().setup().settings().windowedAllowed = 0;
    EXPECT_FALSE(ask(request::ToggleFullScreen{}));
    EXPECT_EQ(game.openScreen(), SplashScreen::kResolution);
    EXPECT_EQ(player().setup().settings().videoFlags, uint32_t(SDL_FULLSCREEN));
}

// Quitting from a result screen must count as having gone on from it. Levels and stages are
// numbered from 0: level 4 is a stage's last, so 3/4 goes on to 4/0, and 12/4 is the end of the
// journey and goes back to 0/0 with its score gone. A help page promises nothing and leaves the
// position alone.
TEST_F(ScreenFlow, AQuitKeepsWhatTheOpenScreenPromised)
{
    const struct {
        const char* what;
        int screen;
        int stage, level;                // where the journey is when the player quits
        int savedStage, savedLevel;      // where the saved journey goes on
        int32_t score, savedScore;
    } cases[] = {
        {"level completed: the next level", SplashScreen::kLevelCompleted, 3, 2, 3, 3, 5000, 5000},
        {"a stage's last level: the next stage", SplashScreen::kLevelCompleted, 3, 4, 4, 0, 5000, 5000},
        {"journey won: a fresh journey", SplashScreen::kJourneyWon, 12, 4, 0, 0, 400000, 0},
        {"game completed: a fresh journey", SplashScreen::kGameCompleted, 12, 4, 0, 0, 400000, 0},
        {"a help page: the level in hand", SplashScreen::kHelpFirst, 5, 1, 5, 1, 5000, 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player().setMode(MODE_JOURNEY);
        player().setJourneyPosition(c.stage, c.level);
        player().journeyRecord_.score = c.score;
        ASSERT_TRUE(game.request(request::ShowScreen{c.screen}));
        {
            Diagnostics::Silence quiet;
            ASSERT_TRUE(game.shutdown());
        }
        EXPECT_EQ(player().journeyRecord().stage, c.savedStage);
        EXPECT_EQ(player().journeyRecord().level, c.savedLevel);
        EXPECT_EQ(player().journeyRecord().score, c.savedScore);
        // The record in memory is wiped before the profile is read, so what is checked next can
        // only have come from the disk.
        player().journeyRecord_ = ProgressRecord{};
        player().setDifficulty(Player::EASY);
        ASSERT_TRUE(player().readProfile());
        EXPECT_EQ(player().journeyRecord().stage, c.savedStage) << "as saved";
        EXPECT_EQ(player().journeyRecord().level, c.savedLevel);
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    }
}

}  // namespace

namespace {

// What a key could change: if none of it moved, the key did nothing.
struct PlayState {
    int tiles, undos, hints, reshuffles, screen;
    uint32_t hintCountdown;
    bool ending, cursor, selected;
    int32_t score, level;
    // A field added to this struct has to be added here and to the lambda that fills it, which
    // does so by position. A field left out of the comparison would let a key change it unnoticed.
    bool operator==(const PlayState& o) const
    {
        return tiles == o.tiles && undos == o.undos && hints == o.hints && reshuffles == o.reshuffles &&
               screen == o.screen && hintCountdown == o.hintCountdown && ending == o.ending && cursor == o.cursor &&
               selected == o.selected && score == o.score && level == o.level;
    }
};

// Presses the same keys in each state of the game and compares both their return values and the
// play before and after. In play each of them must act; behind a screen, a popup, the menu or the
// pause at the level's end none may.
TEST_F(ScreenFlow, TheBoardsKeysActOnlyWhileTheBoardIsInPlay)
{
    player().setup().settings().cheatsEnabled = 1;
    const auto state = [&] {
        Board& board = *game.board();
        return PlayState{board.tilesInPlay(),         player().undosUsed(),      player().hintsUsed(),
                         player().reshufflesUsed(),   game.openScreen(),         game.hintCountdown(),
                         game.levelEnding(),          board.cursorShown(),       board.selection().first != nullptr,
                         player().journeyRecord().score, player().journeyRecord().level};
    };
    const struct {
        const char* what;
        std::function<void()> setUp;
        bool keysAct;
    } cases[] = {
        {"in play", [] {}, true},
        {"behind a screen", [&] { ASSERT_TRUE(command(Command::About)); }, false},
        {"behind a popup",
         [&] {
             ASSERT_TRUE(game.request(request::ShowScreen{SplashScreen::kNoMoves}));
         },
         false},
        {"behind the menu",
         [&] {
             ASSERT_TRUE(key(SDLK_ESCAPE));
             frame();
             ASSERT_TRUE(game.menu()->active());
         },
         false},
        {"in the pause after the last pair", [&] { ASSERT_TRUE(game.request(request::BoardCleared{})); }, false},
        {"on the level-completed screen",
         [&] {
             endLevel();
             ASSERT_EQ(game.openScreen(), SplashScreen::kLevelCompleted);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player().setMode(MODE_JOURNEY);
        player().setJourneyPosition(1, 1);
        player().setDifficulty(Player::NORMAL);
        ASSERT_TRUE(game.newBoard());
        clock += 500;
        frame();
        // Gives Undo something to take back. Without a pair gone, U would do nothing in any state
        // and the refusals would prove little.
        takePair();
        c.setUp();
        // The order counts in play: the arrow first brings up the cursor, and Enter then selects
        // the tile under it.
        for (SDLKey k : {SDLK_RIGHT, SDLK_RETURN, SDLK_h, SDLK_r, SDLK_u, SDLK_c}) {
            const PlayState before = state();
            bool acted;
            {
                Diagnostics::Silence quiet;
                acted = key(k);
            }
            EXPECT_EQ(acted, c.keysAct) << SDL_GetKeyName(k) << " with screen " << game.openScreen() << " open";
            EXPECT_EQ(state() == before, !c.keysAct) << SDL_GetKeyName(k);
        }
        if (!c.keysAct) {
            EXPECT_FALSE(command(Command::Undo)) << "nor the panel's buttons";
            EXPECT_FALSE(command(Command::Hint));
            EXPECT_FALSE(command(Command::Reshuffle));
        }
        // The row that clears the board leaves its pause running. It has to run out before the
        // next row deals, or that row would start inside it; the lines after this shut whatever
        // the row left open.
        while (game.levelEnding()) {
            SDL_Delay(41);
            frame();
        }
        game.request(request::CloseScreenIfOpen{});
        if (game.menu()->active())
            key(SDLK_ESCAPE);
        frame();
    }
}

TEST_F(ScreenFlow, RestartingALevelDealsItAgainWithoutThePointsOfTheAttempt)
{
    player().setDifficulty(Player::NORMAL);
    ASSERT_TRUE(game.newBoard());
    // The score before the attempt is the yardstick: two pairs must raise it and the restart must
    // bring it back exactly.
    const int32_t score = player().displayedScore();
    takePair();
    takePair();
    ASSERT_GT(player().displayedScore(), score);
    ASSERT_TRUE(key(SDLK_h));
    // Taken after the hint is spent, so the equal count after the restart means that the hint is
    // not given back.
    const int32_t hintsLeft = player().journeyRecord().hints;
    ASSERT_TRUE(ask(request::RestartLevel{}));
    EXPECT_EQ(game.board()->tilesInPlay(), 144);
    EXPECT_EQ(player().displayedScore(), score) << "the abandoned pairs are not scored";
    EXPECT_EQ(player().journeyRecord().hints, hintsLeft) << "the hint spent stays spent";
    EXPECT_EQ(player().hintsUsed(), 1);

    // A Single game's restart deals the layout and backdrop chosen for it.
    ASSERT_TRUE(command(Command::ModeSingle));
    ASSERT_TRUE(command(Command::Easy));
    ASSERT_TRUE(command(backgroundCommand(5)));
    ASSERT_TRUE(command(Command::ScreenNext));
    // Seven steps from the first layout make index 7, and 7 = 1 * 5 + 2 is the path for group 1,
    // layout 2 expected after the restart.
    for (int i = 0; i < 7; ++i)
        key(SDLK_PERIOD);
    ASSERT_TRUE(command(Command::ScreenStart));
    EXPECT_EQ(dealtLayout([&] { return game.request(request::RestartLevel{}); }), player().layoutPath(1, 2));
    {
        // The test's bags hold no backdrops, so the board names the one it asked for.
        Diagnostics::Capture said;
        ASSERT_TRUE(game.request(request::RestartLevel{}));
        EXPECT_NE(said.text().find("<" + player().backdropName(5) + ">"), std::string::npos) << said.text();
    }
    EXPECT_EQ(game.openScreen(), -1);
    EXPECT_TRUE(player().levelClock().running());
}

TEST_F(ScreenFlow, AWheelTurnIsNotAClick)
{
    ASSERT_TRUE(game.newBoard());
    // Empties the queue first, so a quit seen below can only come from these clicks.
    quitQueued();
    const SDL_Rect& quit = game.panel()->button(PanelLayout::kQuit).rect();
    for (int wheel : {SDL_BUTTON_WHEELUP, SDL_BUTTON_WHEELDOWN}) {
        EXPECT_FALSE(click(quit.x + quit.w / 2, quit.y + quit.h / 2, wheel));
        EXPECT_FALSE(quitQueued()) << "wheel button " << wheel;
    }
    EXPECT_TRUE(click(quit.x + quit.w / 2, quit.y + quit.h / 2));
    EXPECT_TRUE(quitQueued()) << "a click there quits";
}

// Wins a level at three points of the journey and reads the profile each time, first while the
// result is still on screen and again after going on. The save has to happen at the win itself,
// and the step to the next level must not advance or score a second time.
TEST_F(ScreenFlow, TheProfileIsWrittenWheneverTheJourneyMoves)
{
    const struct {
        const char* what;
        int stage, level;
        int savedStage, savedLevel, savedStagesWon;
        bool scoreKept;
    } cases[] = {
        {"a level won: the next level", 3, 2, 3, 3, 3, true},
        {"a stage won: the next stage", 3, 4, 4, 0, 4, true},
        {"the journey won: a fresh journey", 12, 4, 0, 0, 12, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player().setMode(MODE_JOURNEY);
        player().setDifficulty(Player::NORMAL);
        player().setJourneyPosition(c.stage, c.level);
        // As if each earlier stage had been won. A level inside stage 3 leaves the count at 3, the
        // last level of stage 3 makes it 4, and the journey's end keeps 12 although the position
        // returns to the start.
        player().journeyRecord_.stagesWon = c.stage;
        player().journeyRecord_.score = 20000;
        ASSERT_TRUE(game.newBoard());
        clock += 500;
        frame();
        takePair();
        ASSERT_TRUE(key(SDLK_h));
        const int32_t hintsLeft = player().journeyRecord().hints;
        endLevel();
        const ProgressRecord saved = profileOnDisk();
        EXPECT_EQ(saved.stage, c.savedStage);
        EXPECT_EQ(saved.level, c.savedLevel);
        EXPECT_EQ(saved.stagesWon, c.savedStagesWon);
        if (c.scoreKept) {
            EXPECT_EQ(saved.score, player().journeyRecord().score) << "the level's points are banked";
            EXPECT_GT(saved.score, 20000);
            // The count was taken after the hint was used. With 4 left, the file must hold 5: the
            // spent hint stays spent, and winning the level on Normal adds one.
            EXPECT_EQ(saved.hints, hintsLeft + 1) << "the hint spent, and Normal's one for the level";
        } else {
            EXPECT_EQ(saved.score, 0);
            EXPECT_EQ(saved.hints, Player::startingHints(Player::NORMAL));
        }
        // Closing the result goes on from there, and banks nothing twice.
        const int32_t banked = player().journeyRecord().score;
        game.request(request::CloseScreenIfOpen{});
        // The position was already moved on when the level was won. For the first row that is 3/3,
        // and after this request it must still be 3/3, not 3/4.
        ASSERT_TRUE(game.request(request::NextLevel{}));
        if (c.scoreKept) {
            EXPECT_EQ(player().journeyRecord().score, banked);
            EXPECT_EQ(player().journeyRecord().stage, c.savedStage);
            EXPECT_EQ(player().journeyRecord().level, c.savedLevel);
            const ProgressRecord again = profileOnDisk();
            EXPECT_EQ(again.stage, c.savedStage) << "the next level dealt changes nothing kept";
            EXPECT_EQ(again.hints, player().hintsAtLevelStart());
        }
        game.request(request::CloseScreenIfOpen{});
        frame();
    }

    // Going on into a new stage writes the profile.
    ASSERT_TRUE(command(Command::ModeContinue));
    game.request(request::CloseScreenIfOpen{});
    player().setJourneyPosition(2, Journey::kLevelsPerStage - 1);
    // With the file deleted, finding it again can only mean that this request wrote it.
    std::remove(player().setup().profilePath().c_str());
    EXPECT_TRUE(ask(request::NextLevel{}));
    ASSERT_TRUE(fileExists(player().setup().profilePath()));
    EXPECT_EQ(profileOnDisk().stage, 3);

    // A new journey is kept at once.
    player().setJourneyPosition(6, 2);
    // Puts a journey far from its start on the disk, so the stage 0 read next shows that the new
    // journey replaced it.
    ASSERT_TRUE(player().writeProfile());
    ASSERT_TRUE(command(Command::ModeNewJourney));
    EXPECT_EQ(profileOnDisk().stage, 0);
    ASSERT_TRUE(command(Command::Hard));
    EXPECT_EQ(profileOnDisk().difficulty, Player::HARD);
}

// The position alone, stage 0 and level 0, would make Continue ask for the difficulty. A board
// already begun takes precedence: it comes back with the pair still gone, 144 - 2 = 142 tiles.
TEST_F(ScreenFlow, ContinueOnTheFirstLevelTakesItUpWithoutAskingTheDifficultyAgain)
{
    ASSERT_TRUE(command(Command::ModeNewJourney));
    ASSERT_TRUE(command(Command::Normal));
    ASSERT_TRUE(command(Command::CloseScreen));
    clock += 500;
    frame();
    takePair();
    ASSERT_TRUE(command(Command::GameSelect));
    ASSERT_TRUE(command(Command::ModeContinue));
    EXPECT_EQ(game.openScreen(), -1) << "straight back into the level";
    EXPECT_EQ(game.board()->tilesInPlay(), 142);
    EXPECT_EQ(player().journeyRecord().difficulty, Player::NORMAL);
}

}  // namespace

namespace {

TEST_F(ScreenFlow, ASaveThatFailsIsToldOnceInWordsThatNameItsCause)
{
    // Loads the texts, since this test checks the words of the notice and not just that one
    // opened.
    ASSERT_TRUE(resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str()));
    // The profile's folder is not there: the level's end cannot be kept.
    const std::string missing = folder.file("gone") + "/";
    player().setup().setSaveGamePath(missing);
    ASSERT_TRUE(game.newBoard());
    clock += 500;
    frame();
    {
        // The failed save is expected here, so its message is kept out of the test's output.
        Diagnostics::Silence quiet;
        endLevel();
    }
    EXPECT_EQ(game.openScreen(), SplashScreen::kLevelCompleted) << "the result first";
    ASSERT_TRUE(game.request(request::NextLevel{}));
    frame();
    ASSERT_EQ(game.openScreen(), SplashScreen::kNotice) << "then the news, over the next board";
    const std::string& told = game.splashScreen()->notice();
    EXPECT_NE(told.find("Could not save your progress to"), std::string::npos) << told;
    EXPECT_NE(told.find("gone/PlayerProfile.dat"), std::string::npos) << told;
    EXPECT_NE(told.find("the folder is not there"), std::string::npos) << told;
    ASSERT_TRUE(command(Command::ScreenClose));
    frame();
    EXPECT_EQ(game.openScreen(), -1);

    // Once is enough while saving keeps failing; a save that works makes
    // the next failure news again.
    {
        Diagnostics::Silence quiet;
        // A second failure with no successful save in between: going on must open no notice.
        endLevel();
        game.request(request::NextLevel{});
        frame();
    }
    EXPECT_NE(game.openScreen(), SplashScreen::kNotice);
    player().setup().setSaveGamePath(folder.path() + "/");
    {
        Diagnostics::Silence quiet;
        endLevel();
        game.request(request::NextLevel{});
        // The path is switched only after the win and the step to the next level have both run
        // with the good folder. The failure that follows then comes after a save that worked, and
        // so it is told again.
        player().setup().setSaveGamePath(missing);
        endLevel();
        game.request(request::NextLevel{});
        frame();
    }
    EXPECT_EQ(game.openScreen(), SplashScreen::kNotice);
}

TEST_F(ScreenFlow, AGameThatFindsItsFolderTakenShowsOnlyThatAndWritesNothing)
{
    ASSERT_TRUE(resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str()));
    game.anotherGameHoldsTheFolder(folder.path());
    // Requests left from the set-up are thrown away, so the quit counted further down can only
    // come from closing the notice.
    quitQueued();
    ASSERT_TRUE(game.showScreen(SplashScreen::kIntro));
    ASSERT_EQ(game.openScreen(), SplashScreen::kNotice) << "not the intro";
    EXPECT_NE(game.splashScreen()->notice().find("already running"), std::string::npos);
    // Fails only if the command is accepted and takes the notice away. The command may report
    // either result, as long as the notice stays up.
    EXPECT_FALSE(command(Command::ModeNewJourney) && game.openScreen() != SplashScreen::kNotice);
    ASSERT_TRUE(command(Command::ScreenClose));
    // The close comes as a request the next frame handles; the quit follows it.
    bool quit = false;
    for (int pass = 0; pass < 3; ++pass) {
        // Taken by hand instead of through frame(), which would drop the quit. The call stands on
        // the left of the `||` so that the queue is still emptied in each pass after a quit has
        // been seen.
        quit = game.takeRequests().quit || quit;
        game.tick();
    }
    EXPECT_TRUE(quit) << "closing the notice quits";
    {
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.shutdown());
    }
    EXPECT_FALSE(fileExists(player().setup().profilePath())) << "no profile written";
    EXPECT_FALSE(fileExists(player().setup().settingsFilePath())) << "no settings written";
    EXPECT_FALSE(fileExists(player().setup().savedBoardPath()));
}

// ------------------------------------------- a new game and the Single board kept

class NewGameFlow : public ScreenFlow {
protected:
    // A Single game on Normal, the backdrop and layout chosen, in play.
    void startSingle(int background = 3, int layoutSteps = 2)
    {
        ASSERT_TRUE(command(Command::ModeSingle));
        // A Single board kept from before brings up a question first. Declining it leads to the
        // difficulty screen, the same place as when nothing was kept, so the rest of the steps fit
        // both cases.
        if (game.openScreen() == SplashScreen::kQuestion) {
            ASSERT_TRUE(command(Command::QuestionNo));
        }
        ASSERT_EQ(game.openScreen(), SplashScreen::kDifficultySelect);
        ASSERT_TRUE(command(Command::Normal));
        ASSERT_TRUE(command(backgroundCommand(background)));
        ASSERT_TRUE(command(Command::ScreenNext));
        // The steps go on from the index where browsing last stood; in a fresh game that is 0, and
        // the default two steps choose the layout at (0, 2).
        for (int i = 0; i < layoutSteps; ++i)
            key(SDLK_PERIOD);
        ASSERT_TRUE(command(Command::ScreenStart));
        ASSERT_EQ(game.openScreen(), -1);
        // Lets the level clock count something, so the menu can be opened from here.
        clock += 500;
        frame();
    }
    // The quiet form of key(), for presses whose messages the test does not read. Inside a capture
    // key() itself has to be used.
    bool pressKey(SDLKey symbol)
    {
        Diagnostics::Silence quiet;
        return key(symbol);
    }
    // A click in the middle of the question's button `i` (0 yes, 1 no).
    bool clickAnswer(size_t i)
    {
        const SDL_Rect r = game.splashScreen()->drawnButton(i).rect();
        return click(r.x + r.w / 2, r.y + r.h / 2);
    }
    std::string singleBoard() const { return player().setup().singleBoardPath(); }
    SavedBoard keptBoard()
    {
        SavedBoard saved;
        std::string problem;
        EXPECT_EQ(BoardFile::read(singleBoard(), saved, problem), BoardFile::ReadResult::Loaded) << problem;
        return saved;
    }
    // singleBoard() is const and needs a const way to the player. Declaring it hides the base
    // class's player(), so the ordinary one is declared again beside it.
    const OpenPlayer& player() const { return openPlayer; }
    OpenPlayer& player() { return openPlayer; }
};

// Goes through six ways to answer the question, three of them no and three yes. A no must leave
// the board as it was, down to its undo list; a yes deals the same layout afresh with the
// background and difficulty kept.
TEST_F(NewGameFlow, NAsksBeforeASingleBoardInProgressIsLostAndEveryAnswerIsHeard)
{
    startSingle();
    const std::string layout = player().layoutPath(0, 2);
    // Nothing taken yet: a new deal at once.
    EXPECT_EQ(dealtLayout([&] { return key(SDLK_n); }), layout);
    EXPECT_EQ(game.openScreen(), -1);

    const struct {
        const char* what;
        std::function<bool()> answer;
        bool yes;
    } cases[] = {
        {"N", [&] { return key(SDLK_n); }, false},
        {"Escape", [&] { return key(SDLK_ESCAPE); }, false},
        {"the No button", [&] { return clickAnswer(1); }, false},
        {"Y", [&] { return key(SDLK_y); }, true},
        {"Enter", [&] { return key(SDLK_RETURN); }, true},
        {"the Yes button", [&] { return clickAnswer(0); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a pair taken, N would deal at once and no question would appear. The noes leave
        // the board standing, so the pairs add up: the fourth row, the first yes, starts with four
        // of them gone.
        takePair();
        const BrickGrid::SavedPlay before = game.board()->grid().save();
        const int tiles = game.board()->tilesInPlay();
        ASSERT_TRUE(pressKey(SDLK_n));
        ASSERT_EQ(game.openScreen(), SplashScreen::kQuestion);
        EXPECT_EQ(game.splashScreen()->question(), resourcestrings_get(483));
        EXPECT_EQ(game.splashScreen()->drawnButtonCount(), 2u);
        EXPECT_FALSE(game.boardInPlay());
        // Behind the question the board's keys wait.
        EXPECT_FALSE(pressKey(SDLK_u));
        EXPECT_FALSE(pressKey(SDLK_h));
        std::string said;
        {
            Diagnostics::Capture capture;
            ASSERT_TRUE(c.answer());
            // The text is copied out before the capture ends with its scope, because the checks
            // after the next frame still need it.
            said = capture.text();
        }
        frame();
        EXPECT_EQ(game.openScreen(), -1);
        EXPECT_TRUE(game.boardInPlay());
        const BrickGrid& grid = game.board()->grid();
        if (c.yes) {
            EXPECT_NE(said.find("LOADING layout - " + layout), std::string::npos) << "the same layout dealt afresh";
            EXPECT_EQ(grid.undoDepth(), 0u);
            EXPECT_EQ(grid.tilesInPlay(), int(grid.bricks().size()));
            EXPECT_EQ(game.selectedBackground(), 3);
            EXPECT_EQ(player().singleRecord().difficulty, Player::NORMAL);
            EXPECT_EQ(player().levelPoints(), 0);
            EXPECT_FALSE(fileExists(singleBoard())) << "the board kept went with the new deal";
        } else {
            EXPECT_EQ(said.find("LOADING layout"), std::string::npos) << "nothing dealt";
            EXPECT_EQ(grid.save().undo, before.undo);
            EXPECT_EQ(grid.tilesInPlay(), tiles);
        }
    }
}

// Leaving a journey by N costs nothing, since its board is saved to the journey's own file, with
// the one pair in its undo list. That is why no question is asked and no Single board appears on
// the disk.
TEST_F(NewGameFlow, NFromAJourneyLeadsToTheGameSelectWithItsBoardKeptAndWaitsBehindScreens)
{
    player().setJourneyPosition(1, 1);
    ASSERT_TRUE(game.newBoard());
    clock += 500;
    frame();
    takePair();
    // Behind a screen or the menu N does nothing.
    ASSERT_TRUE(command(Command::About));
    EXPECT_FALSE(pressKey(SDLK_n));
    EXPECT_EQ(game.openScreen(), SplashScreen::kAbout);
    game.request(request::CloseScreenIfOpen{});
    ASSERT_TRUE(key(SDLK_ESCAPE));
    frame();
    ASSERT_TRUE(game.menu()->active());
    EXPECT_FALSE(pressKey(SDLK_n));
    EXPECT_FALSE(command(Command::NewGame));
    key(SDLK_ESCAPE);
    frame();

    ASSERT_TRUE(pressKey(SDLK_n));
    EXPECT_EQ(game.openScreen(), SplashScreen::kGameSelect) << "no question: nothing is lost";
    SavedBoard saved;
    std::string problem;
    ASSERT_EQ(BoardFile::read(player().setup().savedBoardPath(), saved, problem), BoardFile::ReadResult::Loaded);
    EXPECT_EQ(saved.play.undo.size(), 1u);
    EXPECT_FALSE(fileExists(singleBoard()));
}

TEST_F(NewGameFlow, ASingleBoardIsKeptAsItMovesAndTakenUpWhenTheSingleGameIsChosenAgain)
{
    startSingle(5, 3);
    EXPECT_FALSE(fileExists(singleBoard())) << "nothing taken, nothing to keep";
    takePair();
    frame();
    ASSERT_TRUE(fileExists(singleBoard())) << "kept as soon as the board moved";
    EXPECT_EQ(keptBoard().play.undo.size(), 1u);
    // Two pairs taken and one put back: the undo list goes from 1 to 2 and back to 1, and the redo
    // list holds the pair put back. The frame then writes both lists to the file.
    takePair();
    ASSERT_TRUE(pressKey(SDLK_u));
    frame();
    const SavedBoard kept = keptBoard();
    EXPECT_EQ(kept.play.undo.size(), 1u);
    EXPECT_EQ(kept.play.redo.size(), 1u);
    EXPECT_EQ(kept.layout, 3);
    EXPECT_EQ(kept.backdrop, 5);
    EXPECT_EQ(kept.journey.difficulty, Player::NORMAL);
    // What the board, the points and the undo count were on leaving. The board taken up again is
    // measured against these and not just against the file.
    const BrickGrid::SavedPlay left = game.board()->grid().save();
    const int32_t points = player().levelPoints();
    const int32_t undos = player().undosUsed();

    // Away to a journey and back: the Single game asks first.
    ASSERT_TRUE(command(Command::GameSelect));
    ASSERT_TRUE(command(Command::ModeContinue));
    frame();
    ASSERT_TRUE(command(Command::GameSelect));
    ASSERT_TRUE(command(Command::ModeSingle));
    ASSERT_EQ(game.openScreen(), SplashScreen::kQuestion);
    EXPECT_EQ(game.splashScreen()->question(), resourcestrings_get(484));
    ASSERT_TRUE(pressKey(SDLK_y));
    frame();
    EXPECT_EQ(game.openScreen(), -1);
    ASSERT_TRUE(game.boardInPlay());
    const BrickGrid& grid = game.board()->grid();
    EXPECT_EQ(grid.save().tiles.size(), left.tiles.size());
    EXPECT_EQ(grid.save().undo, left.undo);
    EXPECT_EQ(grid.save().redo, left.redo);
    EXPECT_EQ(player().levelPoints(), points);
    EXPECT_EQ(player().undosUsed(), undos);
    EXPECT_EQ(player().singleRecord().difficulty, Player::NORMAL);
    EXPECT_EQ(game.selectedLayout(), 3);
    EXPECT_EQ(game.selectedBackground(), 5);
    EXPECT_TRUE(player().levelClock().running());
    // The question is gone, so Y now has its meaning in play and redoes the pair put back. The
    // undo count falls by one, as the redo cancels the undo.
    ASSERT_TRUE(pressKey(SDLK_y)) << "the redo list came back with it";
    EXPECT_EQ(player().undosUsed(), undos - 1);

    // Declined, it stays kept until play begins on another board.
    ASSERT_TRUE(command(Command::GameSelect));
    ASSERT_TRUE(command(Command::ModeSingle));
    ASSERT_EQ(game.openScreen(), SplashScreen::kQuestion);
    ASSERT_TRUE(pressKey(SDLK_n));
    EXPECT_EQ(game.openScreen(), SplashScreen::kDifficultySelect);
    ASSERT_TRUE(command(Command::Easy));
    ASSERT_TRUE(command(Command::ScreenNext));
    ASSERT_EQ(game.openScreen(), SplashScreen::kLayoutSelect);
    // Browsing has already dealt another layout behind the screen, and a tick has passed, yet the
    // kept board must survive. Only Start gives it up, so a player who turns back before that
    // loses nothing.
    frame();
    EXPECT_TRUE(fileExists(singleBoard()));
    ASSERT_TRUE(command(Command::ScreenStart));
    EXPECT_FALSE(fileExists(singleBoard()));

    // A board cleared is not kept either.
    takePair();
    frame();
    ASSERT_TRUE(fileExists(singleBoard()));
    endLevel();
    EXPECT_FALSE(fileExists(singleBoard()));
}

TEST_F(NewGameFlow, ADamagedKeptSingleBoardIsSaidOnceAndANewGameIsChosen)
{
    const struct {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* problem;
    } cases[] = {
        {"not a board", [](std::string& b) { b = "rubbish"; }, "is not a saved board"},
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }, "is cut short"},
    };
    startSingle();
    takePair();
    frame();
    ASSERT_TRUE(fileExists(singleBoard()));
    // The good bytes are read once and each row damages its own copy, because the game deletes the
    // file after refusing it and the rows must not build on each other.
    const std::string sound = readFile(singleBoard());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sent before the damaged bytes are written, so nothing saved on the way to this screen
        // can cover them.
        ASSERT_TRUE(command(Command::GameSelect));
        std::string bytes = sound;
        c.damage(bytes);
        writeFile(singleBoard(), bytes);
        std::string said;
        {
            Diagnostics::Capture capture;
            // Called on the game directly, as the fixture's command() would silence the warning
            // that the capture is there to read.
            ASSERT_TRUE(game.command(Command::ModeSingle));
            said = capture.text();
        }
        EXPECT_EQ(game.openScreen(), SplashScreen::kDifficultySelect) << "no question for a board that cannot be";
        const std::string warning =
            "WARNING: the kept Single board " + singleBoard() + " " + c.problem + "; a new game is chosen\n";
        EXPECT_NE(said.find(warning), std::string::npos) << said;
        // The first and the last place of the word are the same only if it occurs once.
        EXPECT_EQ(said.find("WARNING"), said.rfind("WARNING")) << "said once";
        EXPECT_FALSE(fileExists(singleBoard()));
    }
}

}  // namespace
