// The splash screen on its own: which numbers are screens, what each page
// action sends, the popups' time-outs, the values of the result pages, and
// what bad data gets. Its commands and messages go to a recording target.
#include "ui/Billboard.h"
#include "ui/DirtyRectList.h"
#include "DummyScreen.h"
#include "files/BagWriter.h"
#include "ui/CommandTarget.h"
#include "app/Player.h"
#include "app/PlayerShown.h"
#include "screens/SplashScreen.h"
#include "ui/Sprite.h"
#include "ui/TextButton.h"
#include "ui/TextLabel.h"
#include "files/HighScores.h"
#include "files/resourcestrings.h"
#include "files/Diagnostics.h"

#include "ImageWriter.h"
#include "HandClock.h"
#include "OpenPlayer.h"
#include "RecordingTarget.h"
#include "ScreenShot.h"
#include "TestSupport.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixture for the splash screen. SetUp writes a bag of plain pictures and two page files into a
// scratch folder, and points the player's data directory there. The tests then open screens by
// number through open(), act on them, and read what was sent from the recording target's three
// lists: commands, requests and posted requests.
class SplashScreenTest : public DummyScreenTest {
protected:
    void SetUp() override
    {
        // Pictures of one flat colour. Only their sizes matter here, because they decide where a
        // backdrop lands on the 1024 x 768 screen.
        auto picture = [](int w, int h, uint32_t c) { return ImageWriter::Picture(w, h, c); };
        BagWriter writer;
        writer.add("Menu\\Menu_backdrop_00.JPG", ImageWriter::jpeg(picture(800, 600, 0x303A36)));
        writer.add("Menu\\Menu_backdrop_01.JPG", ImageWriter::jpeg(picture(1024, 768, 0x203020)));
        writer.add("Menu\\popupbox_00.PNG", ImageWriter::png(picture(480, 200, 0x2C343C)));
        writer.add("Splash\\Splash_intro_00.JPG", ImageWriter::jpeg(picture(1024, 768, 0x302050)));
        writer.add("Menu\\menubuttons.PNG", ImageWriter::png(picture(356, 49 * 6, 0xE0D0A0)));
        writer.add("Menu\\ButtonMiddle.PNG", ImageWriter::png(picture(64, 64 * 6, 0x808080)));
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // bag that was not written or not opened.
        ASSERT_TRUE(writer.write(folder.file("Data.bag")));
        Diagnostics::Silence quiet;
        ASSERT_TRUE(bags.init(folder.file("Data.bag")));
        // Only two page files are written, for screens 6 and 20. The billboard expectations
        // further down rest on this, so another file here changes what those tests should expect.
        mkdir(folder.file("Splash").c_str(), 0755);
        // A help page with a close button in the middle of the backdrop.
        writeFile(folder.file("Splash/Splash_Help_00.txt"), "<Button x=\"368\" y=\"504\" w=\"64\" h=\"64\" "
                                                            "n=\"BUTTON_CLOSE\">\n");
        // A page without a single button still counts as a page: screen 20 gets a billboard from
        // it.
        writeFile(folder.file("Splash/Splash_Popup_00.txt"), "# words only\n");
        // The screen looks for its files under this directory, so it must be set before the first
        // open(). The high-score test also puts its fonts and score file there.
        player.setup().settings().dataDirectory = folder.path();
    }
    // googletest calls TearDown before it destroys the fixture's members, so the screen has to let
    // go of its parts here, before the base class takes down what they were made with.
    void TearDown() override
    {
        screen.end();
        DummyScreenTest::TearDown();
    }

    // Opens screen n as the controller would; what it said goes to `said`.
    bool open(int n, std::string* said = nullptr)
    {
        // Whatever an earlier call left open is closed first, so a test can call open() in a loop
        // without cleaning up between rounds.
        screen.end();
        screen.disable();
        // The capture must start before start() and last until its text is read below, because the
        // complaints about missing files are printed while the screen starts.
        Diagnostics::Capture capture;
        const bool opened = screen.start(dirty, n);
        // A screen that failed to start stays disabled, so a refused number leaves nothing active.
        if (opened)
            screen.enable();
        if (said)
            *said = capture.text();
        return opened;
    }

    // The order of these members matters. C++ builds them from top to bottom and destroys them in
    // reverse: shown refers to player, and screen is given shown and the address of target, so
    // screen must come last.
    ScratchFolder folder;
    RecordingTarget target;
    DirtyRectList dirty;
    OpenPlayer player;
    PlayerShown shown{player};
    SplashScreen screen{0, 0, 1024, 768, shown, sprites, &target};
};

TEST_F(SplashScreenTest, OnlyTheTablesNumbersAreScreens)
{
    // 22 is no screen: the number a splash screen holds before its first.
    EXPECT_EQ(SplashScreen(0, 0, 1024, 768, shown, sprites, &target).screenId(), SplashScreen::kNone);
    // The loop begins one below the first number and runs past the statistics, so the gaps and
    // both ends are tried as well as the real screens.
    for (int n = -1; n <= 27; ++n) {
        // The two ranges leave out 12 and 13. The later screens are named by their constants, so
        // 22 counts as a gap like any other number not listed.
        const bool isScreen = (n >= 0 && n <= 11) || (n >= 14 && n <= 21) || n == SplashScreen::kNotice ||
                              n == SplashScreen::kNoMovesWayBack || n == SplashScreen::kQuestion ||
                              n == SplashScreen::kStatistics;
        EXPECT_EQ(SplashScreen::page(n) != nullptr, isScreen) << n;
        // A refused number must also leave the time-out at 0, the value that a screen which never
        // runs out has.
        if (!isScreen) {
            EXPECT_FALSE(open(n)) << n;
            EXPECT_EQ(screen.timeout(), 0u);
        }
    }
}

TEST_F(SplashScreenTest, OpensCentredWithItsOwnPartsAndLetsThemGo)
{
    // A backdrop is centred, so its corner is half of what is left over. The 800 x 600 one lands
    // at (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84, the 480 x 200 popup at 272 and 284, and
    // a full-size one at 0, 0.
    const struct {
        int n;
        int x, y;        // where the backdrop lands
        uint32_t timeout;
        bool billboard;  // only the screens whose file is here have one
    } cases[] = {
        {0, 0, 0, 0, false},   {6, 112, 84, 0, true},     {16, 0, 0, 0, false},
        {18, 272, 284, 3000, false}, {20, 272, 284, 3000, true}, {21, 272, 284, 2500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.n));
        std::string said;
        ASSERT_TRUE(open(c.n, &said));
        EXPECT_EQ(screen.screenId(), c.n);
        EXPECT_EQ(screen.backdrop()->rect().x, c.x);
        EXPECT_EQ(screen.backdrop()->rect().y, c.y);
        EXPECT_EQ(screen.timeout(), c.timeout);
        EXPECT_EQ(screen.billboard() != nullptr, c.billboard);
        // A missing page file is reported but does not stop the screen from opening. Screen 0 has
        // no billboard either, but this check leaves it out.
        if (!c.billboard && c.n != 0) {
            EXPECT_NE(said.find("ERROR: couldn't find layout list file"), std::string::npos) << said;
        }
        // Only the intro has a button of its own: Start, sending game select.
        TextButton* start = screen.button(0);
        // The check works both ways: screen 0 must have button 0 and the others must not. It is
        // fatal because the lines below use the pointer.
        ASSERT_EQ(start != nullptr, c.n == 0);
        if (start) {
            EXPECT_EQ(start->rect().x, 76);
            EXPECT_EQ(start->rect().y, 483);
            EXPECT_EQ(start->command(), Command::GameSelect);
            // The click lands 24 pixels right of the button's corner and 17 below it, and its
            // command must have arrived by the time click() returns.
            EXPECT_TRUE(screen.click(100, 500));
            EXPECT_EQ(target.commands, std::vector<Command>{Command::GameSelect});
            target.commands.clear();
        }
        // Ending gives up the backdrop, the billboard and the button, so pointers taken from the
        // screen before this, such as start, must not be used afterwards.
        EXPECT_TRUE(screen.end());
        EXPECT_EQ(screen.backdrop(), nullptr);
        EXPECT_EQ(screen.billboard(), nullptr);
        EXPECT_EQ(screen.button(0), nullptr);
        EXPECT_EQ(screen.screenId(), c.n) << "the number stays after the end";
    }
}

TEST_F(SplashScreenTest, AMissingBackdropKeepsTheScreenShut)
{
    // The page file for screen 6 is still on disk, only its picture is gone. That the billboard is
    // null afterwards shows that the backdrop is settled before the page is read.
    bags.release();
    std::string said;
    EXPECT_FALSE(open(6, &said));
    EXPECT_EQ(screen.billboard(), nullptr) << "nothing else is set up";
    EXPECT_FALSE(screen.render(dirty));
}

TEST_F(SplashScreenTest, EveryPageActionSendsWhatItsScreenSays)
{
    using Action = SplashScreen::PageAction;
    // What the action sends: a request ("ShowScreen 3") or a command.
    const std::string none;
    // Each row expects at most one thing sent, a request or a command. A false result means the
    // page does not offer that action. A true result with nothing sent means the screen took it
    // without telling the target, as with Start on screen 0 or turning the statistics' pages.
    const struct {
        int n;
        Action action;
        std::string request;
        Command command;
        bool result;
    } cases[] = {
        {0, Action::Start, none, Command::None, true},
        {0, Action::Close, none, Command::None, false},
        {1, Action::Close, "NextLevel", Command::None, true},
        {1, Action::Next, none, Command::None, false},
        {2, Action::Close, "ShowScreen 3", Command::None, true},
        {3, Action::Close, describe(request::ShowHighScores{request::HighScoresFrom::JourneyEnd}), Command::None, true},
        {4, Action::Close, "LeaveHighScores", Command::None, true},
        {5, Action::Close, "CloseScreenIfOpen", Command::None, true},
        {6, Action::Previous, none, Command::None, false},
        {6, Action::Next, "ShowScreen 7", Command::None, true},
        {8, Action::Previous, "ShowScreen 7", Command::None, true},
        {8, Action::Next, "ShowScreen 9", Command::None, true},
        {11, Action::Previous, "ShowScreen 10", Command::None, true},
        {11, Action::Next, none, Command::None, false},
        {14, Action::Close, none, Command::Quit, true},
        {14, Action::Previous, none, Command::None, false},
        {15, Action::Previous, "MainMenu", Command::None, true},
        {15, Action::Close, none, Command::Quit, true},
        {16, Action::Previous, none, Command::GameSelect, true},
        {16, Action::Next, "LayoutSelect", Command::None, true},
        {16, Action::Close, none, Command::None, false},
        {17, Action::Start, "StartPlay", Command::None, true},
        {17, Action::Previous, none, Command::PrevLayout, true},
        {17, Action::Next, none, Command::NextLayout, true},
        {17, Action::Close, none, Command::BackgroundSelect, true},
        {18, Action::Close, none, Command::None, false},
        {21, Action::Start, none, Command::None, false},
        {23, Action::Close, "CloseScreenIfOpen", Command::None, true},
        {23, Action::Start, none, Command::None, false},
        // The statistics turn their own pages.
        {26, Action::Previous, none, Command::None, true},
        {26, Action::Next, none, Command::None, true},
        {26, Action::Close, none, Command::CloseStatistics, true},
        {26, Action::Start, none, Command::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.n) + " action " + std::to_string(int(c.action)));
        ASSERT_TRUE(open(c.n));
        // Both lists are emptied after the screen has opened, so neither an earlier row nor the
        // opening itself can be mistaken for what the action sends.
        target.commands.clear();
        target.requests.clear();
        EXPECT_EQ(screen.pageAction(c.action), c.result);
        // Whole lists are compared, so an action that sends its request twice, or a command
        // besides it, fails too. For screen 16 and Previous, requests must be empty and commands
        // must hold GameSelect alone.
        EXPECT_EQ(target.requests, c.request.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.request});
        EXPECT_EQ(target.commands,
                  c.command == Command::None ? std::vector<Command>{} : std::vector<Command>{c.command});
        // These actions reach the target at once. Closing a help page is the one that is posted
        // instead, which is why it is not in the table and has a test of its own.
        EXPECT_TRUE(target.posted.empty());
    }
}

TEST_F(SplashScreenTest, AHelpPageClosesAtTheNextFrameNotInsideTheClick)
{
    // All six help pages are tried, since each has its own entry among the screens.
    for (int n = 6; n <= 11; ++n) {
        ASSERT_TRUE(open(n));
        target.posted.clear();
        EXPECT_TRUE(screen.pageAction(SplashScreen::PageAction::Close));
        // The request must be in posted and not in requests. Sent at once, it would close the page
        // while the click on its button was still being handled.
        EXPECT_EQ(target.posted, std::vector<std::string>{"CloseScreenIfOpen"});
        EXPECT_TRUE(target.requests.empty());
        EXPECT_TRUE(screen.active()) << "still open until the request is taken";
    }
}

TEST_F(SplashScreenTest, PopupsRunOutAfterTheirTimeOthersStay)
{
    // The timer reads this variable through a pointer, so the test moves time by assigning to it
    // and never has to wait.
    uint32_t clock = 5000;
    const struct {
        int n;
        uint32_t lasts;  // 0: never runs out
    } cases[] = {{18, 3000}, {19, 3000}, {20, 3000}, {21, 2500}, {6, 0}, {0, 0}, {23, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("screen " + std::to_string(c.n));
        // The timer is replaced before the screen opens, so that the opening time is taken from
        // the hand-set clock too.
        screen.useTimer(std::make_unique<HandTimer>(&clock));
        ASSERT_TRUE(open(c.n));
        const uint32_t opened = clock;
        // Screen 18 opens at 5000 and lasts 3000: a tick at 8000 still returns true, one at 8001
        // returns false. Screens without a time-out are moved on by 100000 instead and must return
        // true both times.
        clock = opened + (c.lasts ? c.lasts : 100000);
        EXPECT_TRUE(screen.tick(dirty)) << "exactly the time-out is not yet past it";
        clock += 1;
        EXPECT_EQ(screen.tick(dirty), c.lasts == 0);
    }
}

TEST_F(SplashScreenTest, ClicksOnAPopupAreNotTaken)
{
    ASSERT_TRUE(open(20));
    // The point is the middle of the screen and lies on the popup, which covers 272 to 752 across
    // and 284 to 484 down. It is refused because of the kind of screen, not because it misses.
    EXPECT_FALSE(screen.click(512, 384));
    ASSERT_TRUE(open(6));
    // The button's place in the page file counts from the backdrop's corner, so 112 and 84 are
    // added. The extra 10 moves the point inside the 64 x 64 button.
    EXPECT_TRUE(screen.click(112 + 368 + 10, 84 + 504 + 10)) << "the help page's close button";
    // The list holds this one command only, so the click on the popup before it sent nothing.
    EXPECT_EQ(target.commands, std::vector<Command>{Command::ScreenClose});
    // This point is on the help page but off its button: a click on the bare backdrop is not
    // taken.
    EXPECT_FALSE(screen.click(200, 200));
}

TEST_F(SplashScreenTest, TheResultPagesShowTheRecordsValues)
{
    player.mode_ = MODE_JOURNEY;
    // The record counts levels from 0 and the page from 1, so level 4 shows as " 5"; level and
    // stage are padded to two places. Stage 3 at level 4 shows " 4", but stage 12 at level 2 stays
    // "12". With no stage completed the row says "none". Screen 3 shows only the bonus, the score
    // and the rank.
    const struct {
        int n;
        int32_t stage, level, bonus, score;
        std::vector<std::string> rows;  // the last: the rank title, whatever the string table says
    } cases[] = {
        {1, 0, 0, 0, 0, {" 1", "none", "0", "0", "rank"}},
        // The record still holds the level just played: after a stage's
        // last level, that stage is completed already, as it is at the
        // next level.
        {1, 0, 4, 500, 800, {" 5", " 1", "500", "800", "rank"}},
        {1, 1, 0, 0, 800, {" 1", " 1", "0", "800", "rank"}},
        {1, 3, 4, 1200, 98765, {" 5", " 4", "1200", "98765", "rank"}},
        {1, 12, 2, 9999, 5, {" 3", "12", "9999", "5", "rank"}},
        {3, 12, 4, 4780, 456789, {"4780", "456789", "rank"}},
    };
    for (const auto& c : cases) {
        player.journeyRecord_.stage = c.stage;
        player.journeyRecord_.level = c.level;
        player.journeyRecord_.bonus = c.bonus;
        player.journeyRecord_.score = c.score;
        ASSERT_TRUE(open(c.n));
        std::vector<std::string> rows = screen.resultTexts();
        // Fatal, because the loop indexes both lists by the same number and back() needs at least
        // one row.
        ASSERT_EQ(rows.size(), c.rows.size());
        // Adding 1 to i leaves out the last row, the rank title. That one is compared with the
        // player's own answer, since its words come from the string table.
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            EXPECT_EQ(rows[i], c.rows[i]) << "row " << i;
        EXPECT_EQ(rows.back(), player.rankTitle());
        EXPECT_TRUE(screen.render(dirty)) << "no font here: the values are simply not drawn";
    }
}

}  // namespace

namespace {

// The high-score table: the places 1. to 10., each name, each score with
// its thousands marked and right-aligned, all inside the table's box and
// clear of one another, even for the longest name and the largest score a
// table file can hold.
TEST_F(SplashScreenTest, TheHighScoreTableKeepsEveryRowInsideItsBox)
{
    const std::string fonts = std::string(TESSARK_TEST_DATA_OUT) + "/Fonts";
    if (!fileExists(fonts + "/times.ttf"))
        GTEST_SKIP() << "the game's fonts are not built here";
    // The data directory is the scratch folder, so the built fonts are linked into it where the
    // screen will look for them.
    ASSERT_EQ(symlink(fonts.c_str(), folder.file("Fonts").c_str()), 0);
    ASSERT_EQ(TTF_Init(), 0);
    resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str());
    // W is among the widest letters, so a name of 300 of them is certain to need cutting.
    const std::string longest(300, 'W');
    std::string accented;
    for (int i = 0; i < 120; ++i)
        accented += "\xC3\x89";  // É, two bytes: never cut in half
    // Scores beyond 64 bits are held at the largest value, as the row of 23 nines shows. The
    // smallest value is there because it has no positive counterpart in 64 bits, and with its sign
    // it is the longest text a score can become. An empty score stays empty, while "0" is shown as
    // 0.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> lines;  // name and score as the file has them
        std::vector<std::string> scores;                          // as shown
    } cases[] = {
        {"an ordinary table",
         {{"Ann", "1234567"}, {"Bo", "12345"}, {"Cy", "1000"}, {"Di", "999"}, {"Ed", "0"}, {"Flo", "-5000"},
          {"", ""}, {"", ""}, {"", ""}, {"", ""}},
         {"1,234,567", "12,345", "1,000", "999", "0", "-5,000", "", "", "", ""}},
        {"the longest names and the largest scores",
         {{longest, "9223372036854775807"}, {accented, "-9223372036854775808"},
          {longest, "99999999999999999999999"}, {longest, "9223372036854775807"}, {accented, "9223372036854775807"},
          {longest, "9223372036854775807"}, {longest, "-9223372036854775808"}, {longest, "9223372036854775807"},
          {longest, "9223372036854775807"}, {longest, "-9223372036854775808"}},
         {"9,223,372,036,854,775,807", "-9,223,372,036,854,775,808", "9,223,372,036,854,775,807",
          "9,223,372,036,854,775,807", "9,223,372,036,854,775,807", "9,223,372,036,854,775,807",
          "-9,223,372,036,854,775,808", "9,223,372,036,854,775,807", "9,223,372,036,854,775,807",
          "-9,223,372,036,854,775,808"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file;
        for (const auto& line : c.lines)
            file += line.first + "\n" + line.second + "\n";
        // The file is written before the screen opens and replaces the one from the case before.
        writeFile(folder.file("scores.dat"), file);
        ASSERT_TRUE(open(SplashScreen::kHighScores));
        // Three labels to a row, in the order place, name, score: row 2 has labels 6, 7 and 8. The
        // size is checked first because the loop below indexes by this rule.
        ASSERT_EQ(screen.valueLabelCount(), size_t(3 * HighScores::kEntries));
        const SDL_Rect box = screen.highScoreBox();
        const SDL_Rect backdrop = screen.backdrop()->rect();
        EXPECT_TRUE(box.x >= backdrop.x && box.y >= backdrop.y && box.x + box.w <= backdrop.x + backdrop.w &&
                    box.y + box.h <= backdrop.y + backdrop.h);
        // Holds the lowest edge of the rows checked so far. It starts at the top of the box, so
        // the first row is held to the box itself.
        int lastBottom = box.y;
        for (int row = 0; row < HighScores::kEntries; ++row) {
            SCOPED_TRACE("row " + std::to_string(row + 1));
            const TextLabel& place = screen.valueLabel(size_t(3 * row));
            const TextLabel& name = screen.valueLabel(size_t(3 * row + 1));
            const TextLabel& score = screen.valueLabel(size_t(3 * row + 2));
            EXPECT_EQ(place.text(), std::to_string(row + 1) + ".");
            EXPECT_EQ(score.text(), c.scores[size_t(row)]);
            const std::string& written = c.lines[size_t(row)].first;
            // 20 only has to tell the two kinds of name apart: the ordinary ones have at most 3
            // bytes, the long ones 300 or 240.
            if (written.size() < 20) {
                EXPECT_EQ(name.text(), written) << "a short name whole";
            } else {
                EXPECT_LT(name.text().size(), written.size()) << "a long name cut";
                const std::string ellipsis = "\xE2\x80\xA6";
                // Fatal, because the sizes are unsigned: with a text shorter than the three-byte
                // ellipsis the subtraction below would wrap round.
                ASSERT_GE(name.text().size(), ellipsis.size());
                EXPECT_EQ(name.text().substr(name.text().size() - ellipsis.size()), ellipsis);
                EXPECT_EQ(written.compare(0, name.text().size() - ellipsis.size(), name.text(), 0,
                                          name.text().size() - ellipsis.size()),
                          0)
                    << "cut between whole characters";
            }
            for (const TextLabel* label : {&place, &name, &score}) {
                // A label without text draws nothing, so where it lies does not matter.
                if (label->text().empty())
                    continue;
                const SDL_Rect r = label->rect();
                EXPECT_GE(r.x, box.x) << label->text();
                EXPECT_GE(r.y, lastBottom) << label->text() << ": below the row above";
                EXPECT_LE(r.x + r.w, box.x + box.w) << label->text();
                EXPECT_LE(r.y + r.h, box.y + box.h) << label->text();
            }
            if (!name.text().empty()) {
                EXPECT_LT(place.rect().x + place.rect().w, name.rect().x) << "the place before the name";
            }
            if (!score.text().empty()) {
                // Exactly equal, not just inside: the scores share the box's right edge whatever
                // their length.
                EXPECT_EQ(score.rect().x + score.rect().w, box.x + box.w) << "right-aligned";
                if (!name.text().empty()) {
                    EXPECT_LT(name.rect().x + name.rect().w, score.rect().x) << "the name clear of the score";
                }
            }
            // Compared with the first row, so the wider "10." has to begin further left than "1."
            // does.
            EXPECT_EQ(place.rect().x + place.rect().w, screen.valueLabel(0).rect().x + screen.valueLabel(0).rect().w)
                << "the places right-aligned";
            // Done only after the whole row is checked, so labels side by side are not measured
            // against each other. The lowest one counts, as their heights may differ.
            for (const TextLabel* label : {&place, &name, &score})
                if (!label->text().empty())
                    lastBottom = std::max(lastBottom, label->rect().y + label->rect().h);
        }
        // Marks everything for drawing, so the picture saved below shows the whole table and not
        // just what changed.
        dirty.setWholeScreen();
        EXPECT_TRUE(screen.render(dirty));
        // For people to judge: the worst a table can hold.
        if (c.scores[0].size() > 12) {
            // The first score of the ordinary table, "1,234,567", has 9 characters and the largest
            // has 25, so only the second case is saved.
            EXPECT_TRUE(saveScreen(std::string(TESSARK_TEST_BUILD_DIR) + "/high-scores-largest.png"));
        }
    }
    // The screen ends while SDL_ttf is still running, because fonts have to be closed before
    // TTF_Quit. The end() in TearDown would come too late for that.
    screen.end();
    resourcestrings_destroy();
    TTF_Quit();
}

}  // namespace
