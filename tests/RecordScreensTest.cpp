// The player's records where the game shows them, on the built data: the
// layouts' names, the layout choice's banner and record line, what the
// level-completed page says a clear beat, and the statistics screen, its
// pages, difficulties and its way back. The book is filled by each test.
#include "DummyScreen.h"
#include "HandClock.h"
#include "OpenPlayer.h"
#include "ScreenShot.h"
#include "TestSupport.h"

#include "app/Game.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"
#include "files/resourcestrings.h"
#include "platform/RectOps.h"
#include "rules/Journey.h"
#include "screens/Menu.h"
#include "screens/MenuLayout.h"
#include "screens/RecordTexts.h"
#include "screens/SplashScreen.h"
#include "screens/StatisticsPage.h"
#include "ui/Billboard.h"
#include "ui/Button.h"
#include "ui/Sprite.h"
#include "ui/TextBox.h"
#include "ui/TextLabel.h"
#include "ui/TextSheet.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A player whose last clear the test may set.
class BookPlayer : public OpenPlayer {
public:
    using Player::lastBeaten_;
    using Player::lastClearedLayout_;
};

bool overlaps(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < RectOps::right(b) && b.x < RectOps::right(a) && a.y < RectOps::bottom(b) && b.y < RectOps::bottom(a);
}

std::string describe(const SDL_Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) + " x " +
           std::to_string(r.h);
}

LayoutRecord clears(uint32_t played, uint32_t cleared, uint32_t bestMs, int32_t score)
{
    LayoutRecord r;
    r.played = played;
    r.cleared = cleared;
    r.bestTimeMs = bestMs;
    r.bestScore = score;
    return r;
}

class RecordScreens : public DummyScreenTest {
protected:
    void SetUp() override
    {
        const std::string data = TESSARK_TEST_DATA_OUT;
        if (!fileExists(data + "/Data.bag") || !fileExists(data + "/Splash/Splash_Statistics_00.txt"))
            GTEST_SKIP() << "the game's data is not built here";
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_TRUE(resourcestrings_init((data + "/strings.dat").c_str()));
        player.levelClock_ = std::make_unique<HandTimer>(&clock);
        player.setup().useInstalledFolders(data, home.path());
        player.setup().settings().layout.clear();
        player.setMode(MODE_JOURNEY);
        player.resetJourney();
        player.setDifficulty(Player::NORMAL);
        Diagnostics::Silence quiet;
        game.init(SDL_GetVideoSurface());
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        {
            Diagnostics::Silence quiet;
            game.request(request::CloseScreenIfOpen{});
            game.tick();
        }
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
    bool show(int n)
    {
        const bool shown = game.request(request::ShowScreen{n});
        game.markWholeScreen();
        frame();
        return shown;
    }
    bool command(Command code)
    {
        const bool done = game.command(code);
        frame();
        return done;
    }
    const TextSheet& sheet() const
    {
        const TextSheet* shown = game.splashScreen()->sheet();
        EXPECT_NE(shown, nullptr);
        static const TextSheet kNone("");
        return shown ? *shown : kNone;
    }
    // The texts of the sheet on the open screen that stand for `tag`.
    std::vector<std::string> tagged(int tag) const { return sheet().tagged(tag); }
    void savePicture(const std::string& name)
    {
        const std::string folder = std::string(TESSARK_TEST_BUILD_DIR) + "/screens";
        FileSystem::makeFolder(folder);
        saveScreen(folder + "/" + name);
    }

    // Every text of the open screen's sheet lies inside its box, the box
    // inside the backdrop, clear of the buttons and of the other texts.
    void expectSheetFits()
    {
        const SplashScreen& screen = *game.splashScreen();
        const SDL_Rect backdrop = screen.backdrop()->rect();
        const TextSheet& texts = sheet();
        for (size_t i = 0; i < texts.count(); ++i) {
            const SDL_Rect drawn = texts.label(i).rect();
            SCOPED_TRACE("\"" + texts.label(i).text() + "\" at " + describe(drawn));
            ASSERT_NE(texts.label(i).surface(), nullptr) << "not drawn";
            EXPECT_TRUE(RectOps::contains(texts.box(i), drawn)) << "leaves its box " << describe(texts.box(i));
            EXPECT_TRUE(RectOps::contains(backdrop, texts.box(i))) << "its box leaves the backdrop";
            if (Billboard* billboard = screen.billboard()) {
                for (size_t k = 0; k < billboard->buttonCount(); ++k)
                    EXPECT_FALSE(overlaps(drawn, billboard->button(k).rect())) << "runs into button " << k;
            }
            for (size_t j = i + 1; j < texts.count(); ++j)
                EXPECT_FALSE(overlaps(drawn, texts.label(j).rect())) << "runs into \"" << texts.label(j).text() << "\"";
        }
    }

    ScratchFolder home;
    uint32_t clock = 1000;
    BookPlayer player;
    // Goes before SDL_ttf does, so that its labels close their fonts.
    std::unique_ptr<CGame> owned = std::make_unique<CGame>(player, sprites);
    CGame& game = *owned;
};

TEST_F(RecordScreens, EveryLayoutHasANameOfItsOwnThatFitsWhereverItIsShown)
{
    {
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.newBoard());
    }
    std::set<std::string> names;
    for (int layout = 0; layout < Journey::kLevels; ++layout) {
        const std::string name = RecordTexts::layoutName(layout);
        EXPECT_FALSE(name.empty()) << "layout " << layout + 1 << " has no name";
        EXPECT_TRUE(names.insert(name).second) << "two layouts are called " << name;
    }
    // Each name whole in its own size in each place: the layout choice's
    // banner, the level-completed page's row, the statistics' table.
    const auto expectWhole = [this](const std::string& name) {
        bool found = false;
        for (size_t i = 0; i < sheet().count(); ++i)
            if (sheet().label(i).text().find(name) != std::string::npos) {
                found = true;
                EXPECT_TRUE(sheet().whole(i)) << "\"" << sheet().label(i).text() << "\" had to be set smaller";
            }
        EXPECT_TRUE(found) << name << " is not shown";
    };
    ASSERT_TRUE(game.request(request::LayoutSelect{}));
    for (int layout = 0; layout < Journey::kLevels; ++layout) {
        SCOPED_TRACE("layout choice, layout " + std::to_string(layout + 1));
        ASSERT_EQ(game.selectedLayout(), layout);
        frame();
        expectWhole(RecordTexts::layoutName(layout));
        ASSERT_TRUE(command(Command::NextLayout));
    }
    for (int layout = 0; layout < Journey::kLevels; ++layout) {
        SCOPED_TRACE("level completed, layout " + std::to_string(layout + 1));
        player.lastClearedLayout_ = layout;
        ASSERT_TRUE(show(SplashScreen::kLevelCompleted));
        expectWhole(RecordTexts::layoutName(layout));
    }
    ASSERT_TRUE(show(SplashScreen::kStatistics));
    for (int layout = 0; layout < Journey::kLevels; ++layout) {
        SCOPED_TRACE("statistics, layout " + std::to_string(layout + 1));
        ASSERT_EQ(game.splashScreen()->statisticsPage(), layout / StatisticsPage::kRowsPerPage);
        expectWhole(RecordTexts::layoutName(layout));
        if (layout % StatisticsPage::kRowsPerPage == StatisticsPage::kRowsPerPage - 1) {
            ASSERT_TRUE(command(Command::ScreenNext));
        }
    }
}

TEST_F(RecordScreens, TimesReadAsMinutesAndSecondsAndHoursWhenThereAreAny)
{
    const struct {
        uint32_t ms;
        std::string shown;
    } cases[] = {
        {0, "\xE2\x80\x93"},     {999, "0:00"},          {7000, "0:07"},        {221900, "3:41"},
        {3599999, "59:59"},      {3600000, "1:00:00"},   {3729000, "1:02:09"},
        {std::numeric_limits<uint32_t>::max(), "1193:02:47"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordTexts::time(c.ms), c.shown) << c.ms << " ms";
}

// The banner between the arrows names the layout shown, "7 of 65" and its
// name, as the player browses; under it, whether it was cleared (on any
// difficulty) with the best time: on the difficulty chosen when it was
// cleared there, else the fastest of the others, named.
TEST_F(RecordScreens, TheLayoutChoiceNamesTheLayoutAndTellsItsRecord)
{
    player.setMode(MODE_SINGLE);
    player.setDifficulty(Player::NORMAL);
    RecordBook& book = player.records();
    const int kLattice = 6;  // the seventh layout
    const struct {
        const char* what;
        LayoutRecord easy, normal, hard;
        std::string line;
    } cases[] = {
        {"never played", {}, {}, {}, "Not cleared yet"},
        {"played, never cleared", clears(3, 0, 0, 0), clears(2, 0, 0, 0), {}, "Not cleared yet"},
        {"cleared on the difficulty chosen", clears(1, 1, 61000, 900), clears(4, 2, 221000, 1500), {},
         "Cleared: best time 3:41 on Normal"},
        {"cleared on two others", clears(1, 1, 95000, 900), clears(2, 0, 0, 0), clears(1, 1, 83000, 700),
         "Cleared: best time 1:23 on Hard"},
    };
    ASSERT_TRUE(game.request(request::LayoutSelect{}));
    for (int i = 0; i < kLattice; ++i)
        ASSERT_TRUE(command(Command::NextLayout));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        book.set(kLattice, Player::EASY, c.easy);
        book.set(kLattice, Player::NORMAL, c.normal);
        book.set(kLattice, Player::HARD, c.hard);
        // Browsing away and back shows the book as it is now.
        ASSERT_TRUE(command(Command::NextLayout));
        ASSERT_TRUE(command(Command::PrevLayout));
        ASSERT_EQ(game.openScreen(), SplashScreen::kLayoutSelect);
        EXPECT_EQ(sheet().texts(), (std::vector<std::string>{"7 of 65: Lattice", c.line}));
        expectSheetFits();
    }
    savePicture("screen-17-layout-record.png");
    // Round the ends: before the first is the last.
    for (int i = 0; i <= kLattice; ++i)
        ASSERT_TRUE(command(Command::PrevLayout));
    EXPECT_EQ(sheet().texts()[0], "65 of 65: " + RecordTexts::layoutName(64));
}

// The level-completed page names the layout cleared, and says what the
// clear beat, a line for each record, between the title and the rows; a
// clear that beat nothing (a first clear among them) says nothing of it.
TEST_F(RecordScreens, TheLevelCompletedPageSaysWhatTheClearBeatAndNothingElse)
{
    {
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.newBoard());
    }
    const int kHelios = 5;
    LayoutRecord run = clears(5, 4, 100000, 3000);
    run.streak = 4;
    run.bestStreak = 4;
    player.records().set(kHelios, Player::NORMAL, run);
    const struct {
        const char* what;
        int layout;
        bool time, score, streak;
        int32_t stage, level;  // the journey's level, which is the stage's last for a stage won
        std::vector<std::string> lines;
    } cases[] = {
        {"nothing beaten", kHelios, false, false, false, 1, 0, {}},
        {"no clear yet", -1, true, true, false, 1, 0, {}},
        {"the time", kHelios, true, false, false, 1, 0, {"New best time for Helios!"}},
        {"the score", kHelios, false, true, false, 1, 0, {"New best score for Helios!"}},
        {"all three", kHelios, true, true, true, 1, 0,
         {"New best time for Helios!", "New best score for Helios!",
          "New longest run of clears on Helios: 4 in a row!"}},
        {"the time, at a stage's end", 4, true, false, false, 0, 4,
         {"Stage 1 of 13 is complete!", "*", "New best time for Walled Garden!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.journeyRecord_.stage = c.stage;
        player.journeyRecord_.level = c.level;
        player.lastClearedLayout_ = c.layout;
        player.lastBeaten_ = RecordBook::Beaten{c.time, c.score, c.streak};
        ASSERT_TRUE(show(SplashScreen::kLevelCompleted));
        const SplashScreen& screen = *game.splashScreen();
        std::vector<std::string> lines;
        for (size_t i = 0; i < screen.paragraphLineCount(); ++i)
            lines.push_back(screen.paragraphLine(i).text());
        // The wallpaper's folder may take more than a line: "*" stands for
        // whatever lies between the stage's line and the records'.
        if (c.lines.size() > 1 && c.lines[1] == "*") {
            ASSERT_GE(lines.size(), 3u);
            EXPECT_EQ(lines.front(), c.lines.front());
            EXPECT_EQ(lines.back(), c.lines.back());
        } else {
            EXPECT_EQ(lines, c.lines);
        }
        // The layout's own row: the one just cleared, or on the journey
        // before any clear the record's level.
        const int named = c.layout >= 0 ? c.layout : Journey::index(c.stage, c.level);
        EXPECT_EQ(sheet().texts(), (std::vector<std::string>{"Layout:", RecordTexts::layoutCaption(named)}));
        expectSheetFits();
        // The lines stand between the title and the first row.
        const SDL_Rect title = screen.billboard()->textBox(0).line(0).rect();
        for (size_t i = 0; i < screen.paragraphLineCount(); ++i) {
            const SDL_Rect line = screen.paragraphLine(i).rect();
            EXPECT_GE(line.y, RectOps::bottom(title)) << screen.paragraphLine(i).text();
            EXPECT_LE(RectOps::bottom(line), SplashScreen::kResultRows[0]) << screen.paragraphLine(i).text();
        }
        if (c.time && c.score && c.streak)
            savePicture("screen-01-records-beaten.png");
    }
    // A Single game before any clear has no layout to name.
    player.mode_ = MODE_SINGLE;
    player.lastClearedLayout_ = -1;
    ASSERT_TRUE(show(SplashScreen::kLevelCompleted));
    EXPECT_TRUE(sheet().texts().empty());
    player.mode_ = MODE_JOURNEY;
}

// The biggest figures a book can hold, on every page and difficulty, stay
// inside their boxes, set smaller where they must.
TEST_F(RecordScreens, AFullBookFitsTheStatisticsOnEveryPageAndDifficulty)
{
    constexpr uint32_t kMost = std::numeric_limits<uint32_t>::max();
    for (int layout = 0; layout < RecordBook::kLayouts; ++layout)
        for (int d = 0; d < RecordBook::kDifficulties; ++d) {
            LayoutRecord r = clears(kMost, kMost, kMost,
                                    layout % 2 ? std::numeric_limits<int32_t>::min()
                                               : std::numeric_limits<int32_t>::max());
            r.streak = kMost;
            r.bestStreak = kMost;
            player.records().set(layout, d, r);
        }
    ASSERT_TRUE(show(SplashScreen::kStatistics));
    EXPECT_EQ(tagged(StatisticsPage::kTotals),
              (std::vector<std::string>{"Boards played", "4294967295", "Boards cleared", "4294967295",
                                        "Layouts cleared", "65 of 65", "Best run of clears", "4294967295"}));
    for (int d = 0; d < RecordBook::kDifficulties; ++d) {
        for (int page = 0; page < StatisticsPage::kPages; ++page) {
            SCOPED_TRACE("difficulty " + std::to_string(d) + " page " + std::to_string(page));
            ASSERT_EQ(game.splashScreen()->statisticsPage(), page);
            const std::vector<std::string> row = tagged(0);
            ASSERT_EQ(row.size(), 5u);
            EXPECT_EQ(row[2], "4294967295 / 4294967295");
            EXPECT_EQ(row[3], "1193:02:47");
            expectSheetFits();
            if (d == 0 && page == 0)
                savePicture("screen-26-full-book.png");
            ASSERT_TRUE(command(Command::ScreenNext));
        }
        ASSERT_TRUE(command(Command::StatisticsHarder));
    }
}

// Opened from the game select, the statistics show the totals and the
// table for the difficulty in play, turn their pages and difficulties
// round, and close back to the game select; opened from the menu's Game
// page, they close back to the menu over the board.
TEST_F(RecordScreens, TheStatisticsShowTheBookAndGoBackWhereTheyWereOpened)
{
    RecordBook& book = player.records();
    book.set(0, Player::NORMAL, clears(3, 2, 154000, 5120));  // Clover
    book.set(15, Player::NORMAL, clears(1, 1, 3725000, 880));  // Totem
    book.set(15, Player::EASY, clears(2, 0, 0, 0));
    LayoutRecord streak = book.record(0, Player::NORMAL);
    streak.bestStreak = 2;
    book.set(0, Player::NORMAL, streak);

    ASSERT_TRUE(game.request(request::MainMenu{}));
    ASSERT_EQ(game.openScreen(), SplashScreen::kGameSelect);
    game.markWholeScreen();
    frame();
    // The game select's own button.
    Billboard& choices = *game.splashScreen()->billboard();
    const Button* button = nullptr;
    for (size_t k = 0; k < choices.buttonCount(); ++k)
        if (choices.button(k).command() == Command::ShowStatistics)
            button = &choices.button(k);
    ASSERT_NE(button, nullptr) << "the game select offers the statistics";
    savePicture("screen-14-with-statistics.png");
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = Uint16(button->rect().x + button->rect().w / 2);
    click.button.y = Uint16(button->rect().y + button->rect().h / 2);
    ASSERT_TRUE(game.mouseDown(click));
    game.markWholeScreen();
    frame();
    ASSERT_EQ(game.openScreen(), SplashScreen::kStatistics);

    EXPECT_EQ(tagged(StatisticsPage::kTotals),
              (std::vector<std::string>{"Boards played", "6", "Boards cleared", "3", "Layouts cleared", "2 of 65",
                                        "Best run of clears", "2"}));
    EXPECT_EQ(tagged(StatisticsPage::kDifficulty), std::vector<std::string>{"Normal"});
    EXPECT_EQ(tagged(StatisticsPage::kPageLine), std::vector<std::string>{"Layouts 1 to 13 of 65"});
    EXPECT_EQ(tagged(0), (std::vector<std::string>{"1", "Clover", "2 / 3", "2:34", "5120"}));
    EXPECT_EQ(tagged(1), (std::vector<std::string>{"2", "The Door", "\xE2\x80\x93", "\xE2\x80\x93", "\xE2\x80\x93"}));
    expectSheetFits();
    savePicture("screen-26-statistics.png");

    const struct {
        Command step;
        int page;
        const char* difficulty;
        int row;                        // of Totem, the sixteenth layout
        std::vector<std::string> shown;  // empty: not on this page
    } steps[] = {
        {Command::ScreenNext, 1, "Normal", 2, {"16", "Totem", "1 / 1", "1:02:05", "880"}},
        {Command::StatisticsEasier, 1, "Easy", 2, {"16", "Totem", "0 / 2", "\xE2\x80\x93", "\xE2\x80\x93"}},
        {Command::StatisticsEasier, 1, "Hard", 2, {"16", "Totem", "\xE2\x80\x93", "\xE2\x80\x93", "\xE2\x80\x93"}},
        {Command::StatisticsHarder, 1, "Easy", 2, {"16", "Totem", "0 / 2", "\xE2\x80\x93", "\xE2\x80\x93"}},
        {Command::ScreenPrevious, 0, "Easy", 0, {"1", "Clover", "\xE2\x80\x93", "\xE2\x80\x93", "\xE2\x80\x93"}},
        {Command::ScreenPrevious, 4, "Easy", 0, {"53", "Arrow", "\xE2\x80\x93", "\xE2\x80\x93", "\xE2\x80\x93"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE("to page " + std::to_string(s.page) + " on " + s.difficulty);
        ASSERT_TRUE(command(s.step));
        ASSERT_EQ(game.openScreen(), SplashScreen::kStatistics);
        EXPECT_EQ(game.splashScreen()->statisticsPage(), s.page);
        EXPECT_EQ(tagged(StatisticsPage::kDifficulty), std::vector<std::string>{s.difficulty});
        EXPECT_EQ(tagged(s.row), s.shown);
    }
    EXPECT_EQ(tagged(StatisticsPage::kPageLine), std::vector<std::string>{"Layouts 53 to 65 of 65"});
    EXPECT_EQ(tagged(StatisticsPage::kRowsPerPage - 1)[1], "Pirate Ship") << "the last page ends with the last";

    ASSERT_TRUE(command(Command::ScreenClose));
    EXPECT_EQ(game.openScreen(), SplashScreen::kGameSelect) << "back to the game select";

    // In play, from the menu's Game page.
    player.setJourneyPosition(2, 3);
    ASSERT_TRUE(command(Command::ModeContinue));
    ASSERT_TRUE(game.boardActive());
    ASSERT_EQ(game.openScreen(), -1);
    clock += 5000;
    frame();
    ASSERT_TRUE(command(Command::ToggleMenu));
    frame();
    Menu& menu = *game.menu();
    ASSERT_TRUE(menu.active());
    const int menuX = menu.rect().x;
    const int menuY = menu.rect().y;
    // The Game page, then its third row.
    ASSERT_TRUE(menu.click(menuX + 400, menuY + 243 + 24));
    ASSERT_EQ(menu.page(), MenuLayout::kGame);
    ASSERT_TRUE(menu.click(menuX + 400, menuY + 243 + 24));
    frame();
    ASSERT_EQ(game.openScreen(), SplashScreen::kStatistics);
    EXPECT_FALSE(menu.active());
    EXPECT_EQ(game.splashScreen()->statisticsPage(), 0) << "each opening starts at the first page";
    EXPECT_EQ(tagged(StatisticsPage::kDifficulty), std::vector<std::string>{"Normal"})
        << "on the difficulty in play";
    EXPECT_FALSE(player.levelClock().running()) << "the level's clock waits";
    ASSERT_TRUE(command(Command::ScreenClose));
    frame();
    EXPECT_EQ(game.openScreen(), -1);
    EXPECT_TRUE(menu.active()) << "back to the menu";
    EXPECT_FALSE(player.levelClock().running());
}

}  // namespace
