// The HUD panel and the tooltip over it: the clock as it reads, the lunar
// calendar by stage and level, the tooltip texts per difficulty, and the
// tooltip's rest, placement and removal. Small pictures of the test's own.
#include "Button.h"
#include "DirtyRectList.h"
#include "DummyScreen.h"
#include "Glue/BagWriter.h"
#include "Glue/GameMessage.h"
#include "Mahjongg/Panel.h"
#include "Mahjongg/PanelLayout.h"
#include "Player.h"
#include "ScreenShot.h"
#include "TextLabel.h"
#include "ToolTip.h"
#include "Util/Diagnostics.h"
#include "Util/RectOps.h"
#include "Util/resourcestrings.h"

#include "ImageWriter.h"
#include "HandClock.h"
#include "OpenPlayer.h"
#include "RecordingTarget.h"
#include "TestSupport.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kPanelY = 600;
constexpr int kMoon = 20;   // small moons, one square frame a phase
constexpr int kPiece = 40;  // level pieces, one square frame a level

uint32_t moonColour(int phase)
{
    return 0x400000u + uint32_t(phase) * 0x000C08u;
}

uint32_t pieceColour(int frame)
{
    return 0x004000u + uint32_t(frame) * 0x100004u;
}

class PanelTest : public DummyScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(TTF_Init(), 0);
        // The tooltip texts come from the string table, read when the
        // panel's layout is first built.
        resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str());
        BagWriter writer;
        using Picture = ImageWriter::Picture;
        writer.add("Backgrounds\\Backdrop_Panel_00.PNG", ImageWriter::png(Picture(1024, 168, 0x202830)));
        for (const char* n : {"01", "02", "03", "05", "06", "07"})
            writer.add(std::string("Backgrounds\\Backdrop_Panel_") + n + ".PNG",
                       ImageWriter::png(Picture(65, 65 * 6, 0x508050)));
        Picture moons(kMoon, kMoon * 12);
        for (int p = 0; p < 12; ++p)
            for (int y = 0; y < kMoon; ++y)
                for (int x = 0; x < kMoon; ++x)
                    moons.at(x, p * kMoon + y) = moonColour(p);
        writer.add("Backgrounds\\Backdrop_Moon_01.PNG", ImageWriter::png(moons));
        writer.add("Backgrounds\\Backdrop_Moon_00.PNG", ImageWriter::png(Picture(70, 70, 0xF0F0D0)));
        Picture pieces(kPiece, kPiece * 4);
        for (int f = 0; f < 4; ++f)
            for (int y = 0; y < kPiece; ++y)
                for (int x = 0; x < kPiece; ++x)
                    pieces.at(x, f * kPiece + y) = pieceColour(f);
        writer.add("Backgrounds\\Backdrop_LevelProgression_00.PNG", ImageWriter::png(pieces));
        ASSERT_TRUE(writer.write(folder.file("Data.bag")));
        Diagnostics::Silence quiet;
        ASSERT_TRUE(StructuredStorage::instance().init(folder.file("Data.bag")));
        player().setMode(MODE_JOURNEY);
        saved = player().journeyRecord_;
        panel = std::make_unique<Panel>(0, kPanelY, 1024, 168, &target);
        ASSERT_TRUE(panel->load(dirty, std::string(TESSARK_TEST_DATA_OUT)));
    }
    void TearDown() override
    {
        panel.reset();
        player().journeyRecord_ = saved;
        player().levelClock_ = std::make_unique<Timer>();
        DummyScreenTest::TearDown();
        TTF_Quit();
        resourcestrings_destroy();
    }

    static OpenPlayer& player() { return static_cast<OpenPlayer&>(Player::instance()); }

    // The panel's own elements drawn on a black screen.
    void draw()
    {
        SDL_Surface* s = SDL_GetVideoSurface();
        SDL_FillRect(s, nullptr, 0);
        dirty.setWholeScreen();
        ASSERT_TRUE(panel->render(dirty));
        dirty.reset();
    }

    ScratchFolder folder;
    ProgressRecord saved;
    RecordingTarget target;
    DirtyRectList dirty;
    std::unique_ptr<Panel> panel;
};

TEST(PanelClock, ReadsTheTimePlayed)
{
    const struct {
        unsigned ms;
        const char* reads;
    } cases[] = {
        {0, "00:00"},
        {999, "00:00"},
        {61000, "01:01"},
        {(59 * 60 + 59) * 1000u, "59:59"},
        {100 * 60 * 1000u, "100:00"},
        {101 * 60 * 1000u, "101:00"},  // not 01:00: the minutes never start again
        {(201 * 60 + 7) * 1000u, "201:07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Panel::clockText(c.ms), c.reads) << c.ms;
}

TEST_F(PanelTest, StartsWithItsLabelsButtonsAndCommands)
{
    const char* initial[] = {"3:00", "144", "    0"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->label(size_t(i)).text(), initial[i]);
    const int commands[] = {CMD_RESHUFFLE, CMD_HINT, CMD_UNDO, CMD_TOGGLE_MENU, CMD_HELP, CMD_QUIT};
    ASSERT_EQ(panel->buttonCount(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(panel->button(i).command(), commands[i]);
        // Reshuffle and hint overlap by a few pixels (round pictures);
        // the middle of each top edge is the button's own.
        const SDL_Rect& r = panel->button(i).rect();
        EXPECT_TRUE(panel->click(r.x + r.w / 2, r.y)) << "button " << i;
    }
    EXPECT_EQ(target.commands, std::vector<int>(std::begin(commands), std::end(commands)));
    EXPECT_FALSE(panel->click(100, kPanelY + 20)) << "no button there";
    EXPECT_EQ(target.commands.size(), 6u);
}

TEST_F(PanelTest, TheCalendarShowsStagesAndLevels)
{
    const PanelLayout& layout = PanelLayout::instance();
    const struct {
        int stage, level;
        int moons;       // lit small moons
        bool fullMoon;
        int piece;       // level-piece frame, -1 none
    } cases[] = {
        {0, 0, 1, false, -1}, {0, 4, 1, false, 3}, {3, 1, 4, false, 0},
        {11, 2, 12, false, 1}, {12, 0, 12, true, -1}, {12, 4, 12, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " level " + std::to_string(c.level));
        player().journeyRecord_.stage = c.stage;
        player().journeyRecord_.level = c.level;
        draw();
        const SDL_Rect fullArea = {Sint16(layout.fullMoonPoint.x), Sint16(kPanelY + layout.fullMoonPoint.y), 70, 70};
        for (int i = 0; i < 12; ++i) {
            const Point& at = layout.moonPoints[size_t(i)];
            const Point centre(at.x + kMoon / 2, kPanelY + at.y + kMoon / 2);
            if (c.fullMoon && RectOps::containsPoint(fullArea, centre.x, centre.y))
                continue;  // under the full moon
            EXPECT_EQ(screenRgb(centre.x, centre.y) == moonColour(i), i < c.moons) << "moon " << i;
        }
        const Point full(layout.fullMoonPoint.x + 35, kPanelY + layout.fullMoonPoint.y + 35);
        EXPECT_EQ(screenRgb(full.x, full.y) == 0xF0F0D0u, c.fullMoon);
        const uint32_t piece = screenRgb(layout.levelPiecesPoint.x + 2, kPanelY + layout.levelPiecesPoint.y + 2);
        EXPECT_EQ(piece, c.piece < 0 ? 0u : pieceColour(c.piece));
    }
}

TEST_F(PanelTest, ToolTipTextsFollowTheButtonDifficultyAndRestingTime)
{
    player().journeyRecord_.hints = 3;
    player().journeyRecord_.reshuffles = 2;
    player().journeyRecord_.score = 12000;  // two more hints, one more reshuffle
    auto over = [&](int button) {
        const SDL_Rect& r = panel->button(size_t(button)).rect();
        return Point(r.x + r.w / 2, r.y + r.h / 2);
    };
    const struct {
        int difficulty;
        int button;
        unsigned restedMs;
        std::string text;  // the button's own text, or the count in it
    } cases[] = {
        {Player::EASY, PanelLayout::kReshuffle, 1500, "Reshuffle: shuffles tiles without resetting the board"},
        {Player::EASY, PanelLayout::kHint, 1500, "Hint: reveals valid matches, if any"},
        {Player::NORMAL, PanelLayout::kReshuffle, 300, "Reshuffle: shuffles tiles without resetting the board"},
        {Player::NORMAL, PanelLayout::kReshuffle, 1000, "Shuffles remaining: 3"},
        {Player::NORMAL, PanelLayout::kHint, 1999, "Hints remaining: 5"},
        {Player::HARD, PanelLayout::kHint, 2000, "Hint: reveals valid matches, if any"},
        {Player::HARD, PanelLayout::kHint, 4500, "Hints remaining: 5"},
        {Player::HARD, PanelLayout::kUndo, 1500, "Undo: undo last match or move"},
        {Player::HARD, PanelLayout::kQuit, 1500, "Quit: exit the game"},
    };
    for (const auto& c : cases) {
        player().journeyRecord_.difficulty = c.difficulty;
        std::string text = "untouched";
        ASSERT_TRUE(panel->getToolTipText(text, over(c.button), c.restedMs));
        EXPECT_EQ(text, c.text)
            << "button " << c.button << " after " << c.restedMs << " ms, difficulty " << c.difficulty;
    }
}

TEST_F(PanelTest, TheLevelPiecesTellStageAndLevelInsideTheirSquareOnly)
{
    player().journeyRecord_.stage = 0;
    player().journeyRecord_.level = 0;
    const Point corner(PanelLayout::instance().levelPiecesPoint.x, kPanelY + PanelLayout::instance().levelPiecesPoint.y);
    std::string text = "untouched";
    EXPECT_FALSE(panel->getToolTipText(text, corner, 300)) << "the edge is outside";
    EXPECT_FALSE(panel->getToolTipText(text, Point(corner.x + 5, corner.y), 300));
    EXPECT_EQ(text, "untouched");
    ASSERT_TRUE(panel->getToolTipText(text, Point(corner.x + 1, corner.y + 1), 300));
    EXPECT_NE(text.find("Stage:  1 Level: 1"), std::string::npos) << text;
    EXPECT_FALSE(panel->getToolTipText(text, Point(5, kPanelY + 5), 300)) << "over nothing";
}

// The tiles box, caption included, tells the tiles left and the pairs that
// can be taken now, as the board last counted them.
TEST_F(PanelTest, TheTilesBoxTellsThePairsThatCanBeTaken)
{
    const PanelArea& box = PanelLayout::instance().tilesBox;
    const Point inside(box.x + box.w / 2, kPanelY + box.y + 2);
    std::string text;
    ASSERT_TRUE(panel->update(dirty, 88, 4));
    ASSERT_TRUE(panel->getToolTipText(text, inside, 300));
    EXPECT_EQ(text, "Tiles left: 88 - pairs you can take: 4");
    ASSERT_TRUE(panel->update(dirty, 2, 0));
    ASSERT_TRUE(panel->getToolTipText(text, Point(box.x, kPanelY + box.y + box.h - 1), 300));
    EXPECT_EQ(text, "Tiles left: 2 - pairs you can take: 0");
    ASSERT_TRUE(panel->update(dirty, 144));
    ASSERT_TRUE(panel->getToolTipText(text, inside, 300));
    EXPECT_EQ(text, "Tiles left: 144") << "no count handed in";
    text = "untouched";
    EXPECT_FALSE(panel->getToolTipText(text, Point(box.x + box.w, kPanelY + box.y + 2), 300)) << "right of the box";
    EXPECT_EQ(text, "untouched");
}

TEST_F(PanelTest, ATooltipAppearsAfterARestAboveThePointerInsideTheScreen)
{
    uint32_t clock = 1000;
    ToolTip tip;
    tip.useTimer(std::make_unique<HandTimer>(&clock));
    tip.start(dirty, std::string(TESSARK_TEST_DATA_OUT));
    if (!tip.label() || !tip.label()->hasFont())
        GTEST_SKIP() << "no font here";
    const SDL_Rect hint = panel->button(PanelLayout::kHint).rect();
    const SDL_Rect quit = panel->button(PanelLayout::kQuit).rect();
    const SDL_Rect help = panel->button(PanelLayout::kHelp).rect();
    const struct {
        const char* where;
        Point at;
        bool clampRight, clampBottom;
    } cases[] = {
        {"over the hint button", Point(hint.x + 10, hint.y + 10), false, false},
        {"over quit, at its top-left corner", Point(quit.x, quit.y), false, false},
        {"over help, at the right edge", Point(help.x + 30, help.y + 10), true, false},
        {"over help, at the bottom corner", Point(help.x + 30, 767), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        tip.hover(c.at.x, c.at.y, true);
        clock += ToolTip::kRestMs;
        dirty.reset();
        tip.tick(dirty, *panel);
        tip.render(dirty);
        EXPECT_TRUE(tip.text().empty()) << "a quarter of a second exactly is not yet a rest";
        clock += 1;
        tip.tick(dirty, *panel);
        ASSERT_TRUE(tip.render(dirty));
        ASSERT_FALSE(tip.text().empty());
        EXPECT_TRUE(tip.shown());
        const SDL_Rect r = tip.label()->rect();
        EXPECT_EQ(r.x, c.clampRight ? 1024 - r.w : c.at.x);
        EXPECT_EQ(r.y, c.clampBottom ? 768 - r.h : c.at.y - tip.label()->fontHeight());
        EXPECT_LE(r.x + r.w, 1024);
        EXPECT_LE(r.y + r.h, 768);
        EXPECT_GT(dirty.count() + (dirty.wholeScreen() ? 1u : 0u), 0u);
        // Any movement takes it away at the next tick.
        tip.hover(c.at.x + 1, c.at.y, true);
        tip.tick(dirty, *panel);
        tip.render(dirty);
        EXPECT_TRUE(tip.text().empty());
        EXPECT_FALSE(tip.shown());
    }
    // Resting outside the panel shows nothing.
    tip.hover(500, 300, false);
    clock += 5000;
    tip.tick(dirty, *panel);
    EXPECT_TRUE(tip.text().empty());
}

}  // namespace

namespace {

// Long games: the clock reads the real minutes and still fits its field
// (the panel's picture frames it from x 128 to 216; the text starts at 146).
TEST_F(PanelTest, TheClockOfALongGameFitsItsField)
{
    uint32_t clock = 5000;
    player().levelClock_ = std::make_unique<HandTimer>(&clock);
    player().startLevel();
    clock += (999 * 60 + 59) * 1000u;
    player().tickClock();
    ASSERT_TRUE(panel->update(dirty, 144));
    const TextLabel& shown = panel->label(PanelLayout::kClock);
    EXPECT_EQ(shown.text(), "999:59");
    if (!shown.hasFont())
        GTEST_SKIP() << "no font here";
    EXPECT_LE(shown.rect().x + shown.rect().w, 216 - 2);
    EXPECT_EQ(shown.rect().y, kPanelY + 132);
}

}  // namespace

namespace {

TEST_F(PanelTest, WithoutItsFontThePanelSaysSoOnceAndDrawsTheRest)
{
    Panel fontless(0, kPanelY, 1024, 168, &target);
    Diagnostics::Capture said;
    ASSERT_TRUE(fontless.load(dirty, folder.path()));
    EXPECT_NE(said.text().find("ERROR: loading the panel's font"), std::string::npos) << said.text();
    Diagnostics::Capture drawing;
    for (int frame = 0; frame < 3; ++frame) {
        fontless.update(dirty, 100);
        dirty.setWholeScreen();
        EXPECT_TRUE(fontless.render(dirty));
        dirty.reset();
    }
    EXPECT_EQ(drawing.text(), "");
    EXPECT_EQ(screenRgb(PanelLayout::instance().moonPoints[0].x + 5, kPanelY + PanelLayout::instance().moonPoints[0].y + 5),
              moonColour(0))
        << "the calendar is still drawn";
}

}  // namespace
