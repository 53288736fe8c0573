// Every screen the game ships, opened through the controller on the built
// data: each opens with its billboard and says nothing, every text line
// stays inside its box and its backdrop and clear of the buttons, and each
// is saved in the build folder (screens/) for people to judge.
#include "ui/Billboard.h"
#include "ui/Button.h"
#include "DummyScreen.h"
#include "app/Game.h"
#include "app/ScreenFlow.h"
#include "ui/CommandTarget.h"
#include "screens/Board.h"
#include "app/Player.h"
#include "ScreenShot.h"
#include "ui/Sprite.h"
#include "screens/SplashScreen.h"
#include "ui/TextBox.h"
#include "ui/TextLabel.h"
#include "ui/TextSheet.h"
#include "files/Diagnostics.h"
#include "ui/DisplayText.h"
#include "files/Format.h"
#include "files/FileSystem.h"
#include "rules/Random.h"
#include "platform/RectOps.h"
#include "files/resourcestrings.h"

#include "OpenPlayer.h"
#include "TestSupport.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// All four comparisons must hold, and they are strict: a rectangle that begins exactly at the
// other's right or bottom edge does not overlap it, so text may touch a button without failing.
bool overlaps(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < RectOps::right(b) && b.x < RectOps::right(a) && a.y < RectOps::bottom(b) && b.y < RectOps::bottom(a);
}

// Only for failure messages: x 10, y 20, width 30 and height 40 read "(10, 20) 30 x 40".
std::string describe(const SDL_Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) + " x " +
           std::to_string(r.h);
}

// The player and the game are built with the fixture, but the game is initialised only in SetUp,
// once SDL_ttf, the strings and the player's settings are ready. TearDown takes things apart in
// the opposite order.
class ShippedScreens : public DummyScreenTest {
protected:
    void SetUp() override
    {
        const std::string data = TESSARK_TEST_DATA_OUT;
        // Both files must be there; if either is missing the skip returns from SetUp at once, and
        // the test body does not run.
        if (!fileExists(data + "/Data.bag") || !fileExists(data + "/Splash/Splash_Help_00.txt"))
            GTEST_SKIP() << "the game's data is not built here";
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_TRUE(resourcestrings_init((data + "/strings.dat").c_str()));
        // The data directory, the emptied layout and the mode are all set before game.init, so
        // that the game starts from them.
        player.setup().settings().dataDirectory = data;
        player.setup().settings().layout.clear();
        player.setMode(MODE_JOURNEY);
        player.resetJourney();
        player.setDifficulty(Player::EASY);
        Diagnostics::Silence quiet;
        game.init(SDL_GetVideoSurface());
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skipped SetUp as well. The skip comes before TTF_Init
        // and the strings, so there is nothing of them to undo.
        if (IsSkipped())
            return;
        {
            Diagnostics::Silence quiet;
            // The request is followed by a tick while the game still exists, so that an open
            // screen can close before the game is destroyed.
            game.request(request::CloseScreenIfOpen{});
            game.tick();
        }
        // From here on the reference game dangles, so nothing below may use it. The strings and
        // SDL_ttf go last, after everything that may still hold text or fonts.
        owned.reset();
        DummyScreenTest::TearDown();
        resourcestrings_destroy();
        TTF_Quit();
    }

    void frame()
    {
        game.tick();
        game.render();
    }

    // Declared before the game that is built on it: members are made in this order and destroyed
    // in reverse, so the player outlives the game.
    OpenPlayer player;
    // Goes before SDL_ttf does, so that its labels close their fonts.
    std::unique_ptr<CGame> owned = std::make_unique<CGame>(player, sprites);
    // Bound to the object owned holds, so it must stay declared after it, and owned must not be
    // given another game during a test.
    CGame& game = *owned;
};

// One loop opens, draws, checks and saves each screen. An EXPECT that fails lets the loop go on to
// the next screen; an ASSERT ends the whole test, so it is kept for what the later checks depend
// on.
TEST_F(ShippedScreens, EveryScreenOpensCleanlyAndItsTextsFit)
{
    const std::string folder = std::string(TESSARK_TEST_BUILD_DIR) + "/screens";
    FileSystem::makeFolder(folder);
    // A fixed seed, set before the board is dealt, so that what is drawn from this generator
    // repeats from run to run.
    game.random().seed(2026);
    {
        // The block ends the silence before the loop starts its own captures.
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.newBoard());
    }
    // Something worth showing on the result pages.
    player.journeyRecord_.stage = 3;
    player.journeyRecord_.level = 2;
    player.journeyRecord_.bonus = 4780;
    player.journeyRecord_.score = 123456;

    // The notice and the question are set before the loop, because the requests below carry only a
    // screen number and no text.
    game.splashScreen()->setNotice("Tessark could not save your progress: the disk is full.");
    game.splashScreen()->setQuestion(resourcestrings_get(ScreenFlow::kNewDealText));
    // The numbers 12, 13 and 22 are not opened. A number added here must have a page, since the
    // loop reads through SplashScreen::page(n) unchecked, and its buttons belong in the conditions
    // further down.
    const int screens[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26};
    for (int n : screens) {
        SCOPED_TRACE("screen " + std::to_string(n));
        // Made anew for each screen and before the request, so that it covers both the opening and
        // the first frame, and one screen's complaints are not blamed on the next.
        Diagnostics::Capture said;
        // The layout choice is opened by a request of its own, yet must report the same screen
        // number as the others.
        if (n == SplashScreen::kLayoutSelect)
            ASSERT_TRUE(game.request(request::LayoutSelect{}));
        else
            ASSERT_TRUE(game.request(request::ShowScreen{n}));
        game.markWholeScreen();
        frame();
        SplashScreen& screen = *game.splashScreen();
        ASSERT_TRUE(screen.active());
        EXPECT_EQ(screen.screenId(), n);
        // The search minds case, which is why two spellings of the first word are listed; "FAIL"
        // also finds "FAILED".
        for (const char* complaint : {"ERROR", "Error", "WARNING", "FAIL"})
            EXPECT_EQ(said.text().find(complaint), std::string::npos) << said.text();

        // A page has a billboard exactly when it names a layout file. Pages without one are
        // legitimate, so the checks below test the pointer first.
        const bool hasFile = SplashScreen::page(n)->layoutFile != nullptr;
        ASSERT_EQ(screen.billboard() != nullptr, hasFile);
        const SDL_Rect backdrop = screen.backdrop()->rect();
        if (Billboard* billboard = screen.billboard()) {
            for (size_t b = 0; b < billboard->textBoxCount(); ++b) {
                const TextBox& box = billboard->textBox(b);
                for (size_t l = 0; l < box.lineCount(); ++l) {
                    const TextLabel& line = box.line(l);
                    SCOPED_TRACE("text box " + std::to_string(b) + " line " + std::to_string(l) + " \"" +
                                 line.text() + "\"");
                    ASSERT_NE(line.surface(), nullptr) << "the line was not drawn";
                    const SDL_Rect drawn = line.rect();
                    // A line showing the text kept for a missing key could fit its box perfectly,
                    // so only its wording gives it away.
                    EXPECT_NE(line.text(), resourcestrings_get(RESOURCESTRINGS_MISSING_KEY_ID));
                    // Only the width is held against the box. Height is covered by the backdrop
                    // check and by comparing the lines with each other below.
                    EXPECT_LE(drawn.w, box.rect().w) << "wider than its box";
                    EXPECT_TRUE(RectOps::contains(backdrop, drawn)) << describe(drawn) << " leaves the backdrop";
                    for (size_t k = 0; k < billboard->buttonCount(); ++k)
                        EXPECT_FALSE(overlaps(drawn, billboard->button(k).rect()))
                            << describe(drawn) << " runs into button " << k;
                }
            }
            // Lines follow one another by 0.9 of their height: more overlap
            // than that means two lines were set over each other.
            std::vector<const TextLabel*> lines;
            // Lines of all boxes go into one list, so that neighbouring boxes are compared as well
            // as lines within a box. The pointers lead into the billboard and are good only while
            // this screen stays open.
            for (size_t b = 0; b < billboard->textBoxCount(); ++b)
                for (size_t l = 0; l < billboard->textBox(b).lineCount(); ++l)
                    lines.push_back(&billboard->textBox(b).line(l));
            // Starting j after i compares each pair once and never a line with itself.
            for (size_t i = 0; i < lines.size(); ++i)
                for (size_t j = i + 1; j < lines.size(); ++j) {
                    const SDL_Rect a = lines[i]->rect();
                    const SDL_Rect b = lines[j]->rect();
                    // Pairs that do not meet are left out here, which keeps the shared height
                    // below above zero.
                    if (!overlaps(a, b))
                        continue;
                    // The rows both lines cover: with tops at 100 and 118 and heights of 20, the
                    // bottoms are 120 and 138, so 120 - 118 = 2 rows are shared.
                    const int shared = std::min(RectOps::bottom(a), RectOps::bottom(b)) - std::max(a.y, b.y);
                    // At most 15 percent of the lower line height, in whole numbers to avoid
                    // rounding. For heights of 20 the limit is 300: 2 shared rows give 200 and
                    // pass, 4 give 400 and fail. Spacing of 0.9 shares about 10 percent, which
                    // leaves some room.
                    EXPECT_LE(shared * 100, std::min(a.h, b.h) * 15)
                        << "\"" << lines[i]->text() << "\" and \"" << lines[j]->text() << "\" are set over each other";
                }
            for (size_t k = 0; k < billboard->buttonCount(); ++k) {
                const SDL_Rect& area = billboard->button(k).rect();
                EXPECT_NE(billboard->button(k).sprite(), nullptr) << "button " << k << " has no pictures";
                EXPECT_TRUE(RectOps::contains(backdrop, area)) << "button " << k << " leaves the backdrop";
            }
        }
        // What the code sets in boxes of its own (the layout choice's banner,
        // the layout cleared, the statistics) stays in them, clear of the
        // buttons.
        if (const TextSheet* sheet = screen.sheet())
            for (size_t i = 0; i < sheet->count(); ++i) {
                const SDL_Rect drawn = sheet->label(i).rect();
                SCOPED_TRACE("\"" + sheet->label(i).text() + "\" at " + describe(drawn));
                // Together with the next check this also keeps the text inside the backdrop: the
                // text lies in its box and the box in the backdrop.
                EXPECT_TRUE(RectOps::contains(sheet->box(i), drawn)) << "leaves its box";
                EXPECT_TRUE(RectOps::contains(backdrop, sheet->box(i))) << "its box leaves the backdrop";
                // A sheet does not imply a billboard, so the buttons are compared only where there
                // are some.
                if (Billboard* billboard = screen.billboard()) {
                    for (size_t k = 0; k < billboard->buttonCount(); ++k)
                        EXPECT_FALSE(overlaps(drawn, billboard->button(k).rect())) << "runs into button " << k;
                }
            }
        // Every screen offers the buttons its page actions need.
        std::set<Command> offered;
        // Without a billboard the set stays empty, and any command needed below is then reported
        // as missing.
        if (Billboard* billboard = screen.billboard())
            for (size_t k = 0; k < billboard->buttonCount(); ++k)
                offered.insert(billboard->button(k).command());
        std::set<Command> needed;
        // The conditions add up: page 17 needs close, previous, next and start, while page 16 is
        // not asked for a close button.
        if ((n >= 1 && n <= 11) || n == 14 || n == 15 || n == 17 || n == SplashScreen::kNotice ||
            n == SplashScreen::kStatistics)
            needed.insert(Command::ScreenClose);
        if ((n >= 7 && n <= 11) || (n >= 15 && n <= 17) || n == SplashScreen::kStatistics)
            needed.insert(Command::ScreenPrevious);
        // Pages 6 to 11 form a run: 6 needs next but no previous, 7 to 10 need both, and 11 needs
        // previous but no next.
        if ((n >= 6 && n <= 10) || n == 16 || n == 17 || n == SplashScreen::kStatistics)
            needed.insert(Command::ScreenNext);
        if (n == 17)
            needed.insert(Command::ScreenStart);
        if (n == 14)
            needed.insert({Command::ModeNewJourney, Command::ModeContinue, Command::ModeSingle,
                           Command::ShowStatistics});
        if (n == SplashScreen::kStatistics)
            needed.insert({Command::StatisticsEasier, Command::StatisticsHarder});
        if (n == 15)
            needed.insert({Command::Easy, Command::Normal, Command::Hard});
        // Page 16 needs one button for each of the backgrounds 0 to 12.
        if (n == 16)
            for (int b = 0; b < 13; ++b)
                needed.insert(backgroundCommand(b));
        // This works in one direction only: a button beyond those needed is no failure, and two
        // buttons with the same command count once, since offered is a set.
        for (Command command : needed)
            EXPECT_EQ(offered.count(command), 1u) << "no button sends command " << int(command);

        char name[64];
        // Two digits keep the files in screen order: 7 gives "/screen-07.png". The leading slash
        // joins the name to the folder.
        std::snprintf(name, sizeof name, "/screen-%02d.png", n);
        saveScreen(folder + name);
    }
}

// The lines the screen sets itself, as one text without blanks: a line
// broken inside a folder joins up again.
std::string joined(const SplashScreen& screen, size_t from)
{
    std::string text;
    // Lines before from are left out; if there are none from there on, the result is empty. Lines
    // ending in "/sh" and starting with "are" give "/share".
    for (size_t i = from; i < screen.paragraphLineCount(); ++i)
        for (char c : screen.paragraphLine(i).text())
            if (c != ' ')
                text += c;
    return text;
}

std::string withoutBlanks(std::string text)
{
    // Takes out the same character that joined leaves out, and no other. The two must stay alike,
    // or equal texts would compare as different.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The level-completed page after a stage's last level names that stage
// (the record still holds the level just played) and says where its
// backdrop went, even for a long folder, between the title and the rows;
// other levels, and Single games, say nothing of stages won.
TEST_F(ShippedScreens, AStagesLastLevelNamesTheStageAndWhereItsWallpaperWent)
{
    {
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.newBoard());
    }
    // A copy, put back at the start of each case, so that one case's user folder does not carry
    // over into the next.
    const PlayerSetup kept = player.setup();
    const std::string home = FileSystem::homeFolder();
    const struct {
        const char* what;
        GameMode mode;
        // Both count from 0, while the page counts from 1: stage 6, level 4 is shown as stage 7,
        // level 5.
        int32_t stage, level;
        std::string userFolder;  // empty: the build folder's Data
        // The stages finished so far: stage 3, level 2 gives " 3", and level 4, the last of a
        // stage, adds one, so stage 6 gives " 7". With no stage finished, and in a Single game, it
        // is "none".
        std::string completedRow;
        // The first case gets its expected text from DisplayText, because the build folder varies.
        // The long folder is written out, which pins down the "~" for the home folder and the
        // forward slashes.
        std::string folder;      // the wallpapers' folder as the page writes it; empty: no stage's end
    } cases[] = {
        {"stage 1's last level", MODE_JOURNEY, 0, 4, "", " 1",
         DisplayText::readableFolder(std::string(TESSARK_TEST_DATA_OUT) + "\\Backgrounds", home)},
        {"stage 7's last level, installed in a long folder", MODE_JOURNEY, 6, 4,
         home + "/.local/share/tessark-kept-by-a-player-with-a-great-many-folders/and-one-more-level", " 7",
         "~/.local/share/tessark-kept-by-a-player-with-a-great-many-folders/and-one-more-level/Backgrounds"},
        {"the next level", MODE_JOURNEY, 1, 0, "", " 1", ""},
        {"the middle of a stage", MODE_JOURNEY, 3, 2, "", " 3", ""},
        {"the first stage", MODE_JOURNEY, 0, 3, "", "none", ""},
        {"a Single game", MODE_SINGLE, 0, 0, "", "none", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The mode and the record are set directly instead of being played. Only the record of the
        // case's mode is changed; the other keeps its values from earlier cases.
        player.mode_ = c.mode;
        (c.mode == MODE_SINGLE ? player.singleRecord_ : player.journeyRecord_).stage = c.stage;
        (c.mode == MODE_SINGLE ? player.singleRecord_ : player.journeyRecord_).level = c.level;
        player.setup() = kept;
        if (!c.userFolder.empty())
            player.setup().useInstalledFolders(kept.settings().dataDirectory, c.userFolder);
        ASSERT_TRUE(game.request(request::ShowScreen{SplashScreen::kLevelCompleted}));
        game.markWholeScreen();
        frame();
        const SplashScreen& screen = *game.splashScreen();
        // Has to stop the test on failure, since the rows are then read by index.
        ASSERT_EQ(screen.resultTexts().size(), 5u);
        // Padded to two characters: level 4 is expected as " 5".
        EXPECT_EQ(screen.resultTexts()[0], Format::str("%2d", c.level + 1));
        EXPECT_EQ(screen.resultTexts()[1], c.completedRow);
        // Cases without a folder must show no paragraph at all, and they leave here, so the
        // placement checks and pictures are for stage ends only.
        if (c.folder.empty()) {
            EXPECT_EQ(screen.paragraphLineCount(), 0u);
            continue;
        }
        EXPECT_EQ(screen.wallpaperFolderText(), c.folder);
        // One line for the stage and at least one for the folder; the reads by index rely on it.
        ASSERT_GE(screen.paragraphLineCount(), 2u);
        EXPECT_EQ(screen.paragraphLine(0).text(), Format::str("Stage %d of 13 is complete!", c.stage + 1));
        EXPECT_EQ(joined(screen, 1), withoutBlanks("Its backdrop is now a wallpaper in " + c.folder));
        // Between the title's line and the first row, inside the backdrop.
        const TextLabel& title = screen.billboard()->textBox(0).line(0);
        for (size_t i = 0; i < screen.paragraphLineCount(); ++i) {
            const SDL_Rect line = screen.paragraphLine(i).rect();
            SCOPED_TRACE(screen.paragraphLine(i).text());
            // This and the next check give the band the paragraph may use: from the bottom of the
            // title down to the first result row, touching allowed at both ends.
            EXPECT_GE(line.y, RectOps::bottom(title.rect()));
            EXPECT_LE(RectOps::bottom(line), SplashScreen::kResultRows[0]);
            EXPECT_TRUE(RectOps::contains(screen.backdrop()->rect(), line)) << describe(line);
            // Starts at box 1, because box 0 holds the title, which the band has already dealt
            // with.
            for (size_t b = 1; b < screen.billboard()->textBoxCount(); ++b)
                EXPECT_FALSE(overlaps(line, screen.billboard()->textBox(b).line(0).rect()));
        }
        // Of the cases that get this far, only the long folder has a user folder, so each picture
        // gets its own name.
        if (c.userFolder.empty())
            saveScreen(std::string(TESSARK_TEST_BUILD_DIR) + "/screens/screen-01-stage-won.png");
        else
            saveScreen(std::string(TESSARK_TEST_BUILD_DIR) + "/screens/screen-01-stage-won-long-folder.png");
    }
    // Puts back the settings and the mode from SetUp, so that TearDown closes the screen with the
    // player as it was at the start.
    player.setup() = kept;
    player.mode_ = MODE_JOURNEY;
}

// The notice holds any message the game has for the player: a long one
// wraps over as many lines as it needs, smaller if it must, inside the
// popup's box and clear of its OK button; one longer than the box can hold
// is cut short there, never drawn outside. OK closes it.
TEST_F(ShippedScreens, TheNoticeWrapsItsMessageInsideItsBoxAndOkClosesIt)
{
    {
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.newBoard());
    }
    const std::string saveFailed = "could not save your progress to "
                                   "/home/someone/.local/share/tessark/PlayerProfile.dat: the disk is full";
    const std::string running = "Tessark is already running for this player's folder "
                                "/home/someone-with-a-long-name/.local/share/tessark; close this window and use "
                                "the one already open";
    // 40 times 31 characters, 1240 in all, meant to be more than the box can hold.
    std::string endless;
    for (int i = 0; i < 40; ++i)
        endless += "the same words again and again ";
    // The folder without a break is 153 characters with no blank in it, so it can only wrap by
    // being split inside the name.
    const struct {
        const char* what;
        std::string text;
        bool whole;  // all of it shown
    } cases[] = {
        {"a short message", "The disk is full.", true},
        {"a failed save", saveFailed, true},
        {"a second copy", running, true},
        {"a folder without a break", "/" + std::string(150, 'x') + "/y", true},
        {"more than the box holds", endless, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is set before the page is requested, as the request carries only the screen
        // number.
        game.splashScreen()->setNotice(c.text);
        ASSERT_TRUE(game.request(request::ShowScreen{SplashScreen::kNotice}));
        game.markWholeScreen();
        frame();
        const SplashScreen& screen = *game.splashScreen();
        ASSERT_EQ(game.openScreen(), SplashScreen::kNotice);
        ASSERT_GT(screen.paragraphLineCount(), 0u);
        const SDL_Rect box = screen.backdrop()->rect();
        const SDL_Rect area = screen.noticeArea();
        EXPECT_TRUE(RectOps::contains(box, area));
        // With exactly one button, button 0 can be taken as OK, both for the overlap check and for
        // the click.
        ASSERT_EQ(screen.billboard()->buttonCount(), 1u);
        const SDL_Rect ok = screen.billboard()->button(0).rect();
        for (size_t i = 0; i < screen.paragraphLineCount(); ++i) {
            const SDL_Rect line = screen.paragraphLine(i).rect();
            SCOPED_TRACE(screen.paragraphLine(i).text());
            // The area was found to lie inside the backdrop, so a line inside the area cannot
            // leave the popup either.
            EXPECT_TRUE(RectOps::contains(area, line)) << describe(line) << " leaves " << describe(area);
            EXPECT_FALSE(overlaps(line, ok)) << "runs into the OK button";
        }
        // A message that fits must come back complete, whatever its line breaks. A cut one is only
        // asked to have an ellipsis, given here as its three UTF-8 bytes, in its last line.
        if (c.whole)
            EXPECT_EQ(joined(screen, 0), withoutBlanks(c.text));
        else
            EXPECT_NE(screen.paragraphLine(screen.paragraphLineCount() - 1).text().find("\xE2\x80\xA6"),
                      std::string::npos)
                << "a message cut short says so";
        if (c.text == running)
            saveScreen(std::string(TESSARK_TEST_BUILD_DIR) + "/screens/screen-23-notice.png");

        // OK, as the player clicks it, closes the notice.
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        // The middle of the button: with x 100 and width 60 the click lands at 130. The
        // coordinates are narrowed to the type SDL's button event uses.
        click.button.x = Uint16(ok.x + ok.w / 2);
        click.button.y = Uint16(ok.y + ok.h / 2);
        // The event is handed straight to the game, without passing through SDL's queue.
        EXPECT_TRUE(game.mouseDown(click));
        frame();
        // With no screen open the number is -1. Each case therefore ends with the notice closed,
        // and the next one opens it afresh.
        EXPECT_EQ(game.openScreen(), -1);
    }
}

}  // namespace
