// The HUD panel and the tooltip over it: the clock as it reads, the lunar
// calendar by stage and level, the tooltip texts per difficulty, and the
// tooltip's rest, placement and removal. Small pictures of the test's own.
#include "ui/Button.h"
#include "ui/DirtyRectList.h"
#include "DummyScreen.h"
#include "files/BagWriter.h"
#include "ui/CommandTarget.h"
#include "screens/Panel.h"
#include "screens/PanelLayout.h"
#include "app/Player.h"
#include "app/PlayerShown.h"
#include "ScreenShot.h"
#include "ui/TextLabel.h"
#include "ui/ToolTip.h"
#include "files/Diagnostics.h"
#include "platform/RectOps.h"
#include "files/resourcestrings.h"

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
    // A tooltip on the hand clock, started on the real font; false when
    // there is no font to draw it with.
    bool startTip(ToolTip& tip, uint32_t& clock)
    {
        tip.useTimer(std::make_unique<HandTimer>(&clock));
        tip.start(dirty, std::string(TESSARK_TEST_DATA_OUT));
        tip.setSource(panel.get());
        return tip.label() && tip.label()->hasFont();
    }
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
        ASSERT_TRUE(bags.init(folder.file("Data.bag")));
        player().setMode(MODE_JOURNEY);
        panel = std::make_unique<Panel>(0, kPanelY, 1024, 168, shown, sprites, &target);
        ASSERT_TRUE(panel->load(dirty, std::string(TESSARK_TEST_DATA_OUT)));
    }
    void TearDown() override
    {
        panel.reset();
        DummyScreenTest::TearDown();
        TTF_Quit();
        resourcestrings_destroy();
    }

    OpenPlayer& player() { return openPlayer; }
    OpenPlayer openPlayer;
    PlayerShown shown{openPlayer};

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
    RecordingTarget target;
    DirtyRectList dirty;
    std::unique_ptr<Panel> panel;
};

// The clock reads minutes and seconds up to 99:59 and stays there: a
// longer game never wraps round to a small figure.
TEST(PanelClock, ReadsTheTimePlayedUpTo9959)
{
    const struct {
        unsigned ms;
        const char* reads;
    } cases[] = {
        {0, "00:00"},
        {999, "00:00"},
        {61000, "01:01"},
        {(59 * 60 + 59) * 1000u, "59:59"},
        {(99 * 60 + 59) * 1000u + 999, "99:59"},
        {100 * 60 * 1000u, "99:59"},
        {101 * 60 * 1000u, "99:59"},
        {(201 * 60 + 7) * 1000u, "99:59"},
        {4294967295u, "99:59"},  // the longest a millisecond clock counts
    };
    for (const auto& c : cases)
        EXPECT_EQ(Panel::clockText(c.ms), c.reads) << c.ms;
}

TEST_F(PanelTest, StartsWithItsLabelsButtonsAndCommands)
{
    // Before the first deal the clock reads as it will in play.
    const char* initial[] = {"00:00", "144", "    0"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->label(size_t(i)).text(), initial[i]);
    const Command commands[] = {Command::Reshuffle,  Command::Hint, Command::Undo,
                                Command::ToggleMenu, Command::Help, Command::Quit};
    ASSERT_EQ(panel->buttonCount(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(panel->button(i).command(), commands[i]);
        // Reshuffle and hint overlap by a few pixels (round pictures);
        // the middle of each top edge is the button's own.
        const SDL_Rect& r = panel->button(i).rect();
        EXPECT_TRUE(panel->click(r.x + r.w / 2, r.y)) << "button " << i;
    }
    EXPECT_EQ(target.commands, std::vector<Command>(std::begin(commands), std::end(commands)));
    EXPECT_FALSE(panel->click(100, kPanelY + 20)) << "no button there";
    EXPECT_EQ(target.commands.size(), 6u);

    // The clock is the pause: a click on it or its caption, and its tip says so.
    const SDL_Rect clock = panel->clockArea();
    ASSERT_TRUE(RectOps::contains(panel->rect(), clock));
    for (const Point& at : {Point(clock.x, clock.y), Point(clock.x + clock.w - 1, clock.y + clock.h - 1)}) {
        EXPECT_TRUE(panel->click(at.x, at.y));
        EXPECT_EQ(target.commands.back(), Command::Pause);
        std::string text;
        ASSERT_TRUE(panel->getToolTipText(text, at, 300));
        EXPECT_EQ(text, "Time on this level: click here or press P to pause");
    }
    EXPECT_EQ(target.commands.size(), 8u);
}

TEST_F(PanelTest, TheCalendarShowsStagesAndLevels)
{
    const PanelLayout& layout = panel->layout();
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
        {Player::EASY, PanelLayout::kReshuffle, 1500, "Reshuffle: mixes the tiles left (R)"},
        {Player::EASY, PanelLayout::kHint, 1500, "Hint: shows a pair you can take (H)"},
        {Player::NORMAL, PanelLayout::kReshuffle, 300, "Reshuffle: mixes the tiles left (R)"},
        {Player::NORMAL, PanelLayout::kReshuffle, 1000, "Reshuffles left: 3"},
        {Player::NORMAL, PanelLayout::kHint, 1999, "Hints left: 5"},
        {Player::HARD, PanelLayout::kHint, 2000, "Hint: shows a pair you can take (H)"},
        {Player::HARD, PanelLayout::kHint, 4500, "Hints left: 5"},
        {Player::HARD, PanelLayout::kUndo, 1500, "Undo: takes back the last pair (U); Y takes it again"},
        {Player::HARD, PanelLayout::kMenu, 1500, "Menu: opens the menu (Escape)"},
        {Player::HARD, PanelLayout::kHelp, 1500, "Help: how to play, in six pages"},
        {Player::HARD, PanelLayout::kQuit, 1500, "Quit: ends the game; your Journey is kept (Q)"},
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
    const Point corner(panel->layout().levelPiecesPoint.x, kPanelY + panel->layout().levelPiecesPoint.y);
    std::string text = "untouched";
    EXPECT_FALSE(panel->getToolTipText(text, corner, 300)) << "the edge is outside";
    EXPECT_FALSE(panel->getToolTipText(text, Point(corner.x + 5, corner.y), 300));
    EXPECT_EQ(text, "untouched");
    ASSERT_TRUE(panel->getToolTipText(text, Point(corner.x + 1, corner.y + 1), 300));
    EXPECT_EQ(text, "Journey: stage 1 of 13, level 1 of 5");
    player().journeyRecord_.stage = 12;
    player().journeyRecord_.level = 4;
    ASSERT_TRUE(panel->getToolTipText(text, Point(corner.x + 1, corner.y + 1), 300));
    EXPECT_EQ(text, "Journey: stage 13 of 13, level 5 of 5");
    EXPECT_FALSE(panel->getToolTipText(text, Point(5, kPanelY + 5), 300)) << "over nothing";
}

// The tiles box, caption included, tells the tiles left and the pairs that
// can be taken now, as the board last counted them.
TEST_F(PanelTest, TheTilesBoxTellsThePairsThatCanBeTaken)
{
    const PanelArea& box = panel->layout().tilesBox;
    const Point inside(box.x + box.w / 2, kPanelY + box.y + 2);
    std::string text;
    ASSERT_TRUE(panel->update(dirty, 88, 4));
    ASSERT_TRUE(panel->getToolTipText(text, inside, 300));
    EXPECT_EQ(text, "Tiles left: 88, pairs you can take now: 4");
    ASSERT_TRUE(panel->update(dirty, 2, 0));
    ASSERT_TRUE(panel->getToolTipText(text, Point(box.x, kPanelY + box.y + box.h - 1), 300));
    EXPECT_EQ(text, "Tiles left: 2, pairs you can take now: 0");
    ASSERT_TRUE(panel->update(dirty, 144));
    ASSERT_TRUE(panel->getToolTipText(text, inside, 300));
    EXPECT_EQ(text, "Tiles left: 144") << "no count handed in";
    text = "untouched";
    EXPECT_FALSE(panel->getToolTipText(text, Point(box.x + box.w, kPanelY + box.y + 2), 300)) << "right of the box";
    EXPECT_EQ(text, "untouched");
}

TEST_F(PanelTest, ATooltipAppearsAfterARestAndGoesWithTheNextMovement)
{
    uint32_t clock = 1000;
    ToolTip tip;
    if (!startTip(tip, clock))
        GTEST_SKIP() << "no font here";
    const SDL_Rect hint = panel->button(PanelLayout::kHint).rect();
    const Point at(hint.x + 10, hint.y + 10);
    tip.hover(at.x, at.y);
    clock += ToolTip::kRestMs;
    dirty.reset();
    tip.tick(dirty);
    tip.render(dirty);
    EXPECT_TRUE(tip.text().empty()) << "a quarter of a second exactly is not yet a rest";
    clock += 1;
    tip.tick(dirty);
    ASSERT_TRUE(tip.render(dirty));
    EXPECT_EQ(tip.text(), "Hint: shows a pair you can take (H)");
    EXPECT_TRUE(tip.shown());
    EXPECT_GT(dirty.count() + (dirty.wholeScreen() ? 1u : 0u), 0u);
    // Any movement takes it away at the next tick.
    tip.hover(at.x + 1, at.y);
    tip.tick(dirty);
    tip.render(dirty);
    EXPECT_TRUE(tip.text().empty());
    EXPECT_FALSE(tip.shown());
    // Resting outside the panel shows nothing.
    tip.hover(500, 300);
    clock += 5000;
    tip.tick(dirty);
    EXPECT_TRUE(tip.text().empty());
}

// A tooltip stands above what it tells of, inside the window, and never
// over the clock, the tiles or the score with their captions, a button or
// the calendar's moons: for every button, the tiles box and the calendar,
// with the pointer at their corners and in their middle, and for the
// counting tooltips in both their phases.
TEST_F(PanelTest, NoTooltipLeavesTheWindowOrCoversAReadout)
{
    uint32_t clock = 1000;
    ToolTip tip;
    if (!startTip(tip, clock))
        GTEST_SKIP() << "no font here";
    player().journeyRecord_.difficulty = Player::NORMAL;
    ASSERT_TRUE(panel->update(dirty, 88, 12));
    struct Part {
        const char* name;
        SDL_Rect area;
    };
    std::vector<Part> parts;
    const char* names[] = {"reshuffle", "hint", "undo", "menu", "help", "quit"};
    for (size_t i = 0; i < panel->buttonCount(); ++i)
        parts.push_back({names[i], panel->button(i).rect()});
    const PanelArea& box = panel->layout().tilesBox;
    parts.push_back({"clock", panel->clockArea()});
    parts.push_back({"tiles", SDL_Rect{Sint16(box.x), Sint16(kPanelY + box.y), Uint16(box.w), Uint16(box.h)}});
    const Point pieces = panel->layout().levelPiecesPoint;
    // The calendar's square is open on its edges: one pixel in.
    parts.push_back({"calendar", SDL_Rect{Sint16(pieces.x + 1), Sint16(kPanelY + pieces.y + 1), kPiece - 2, kPiece - 2}});
    const SDL_Rect window = {0, 0, 1024, 768};
    const std::vector<SDL_Rect> readouts = panel->labelAreas();
    ASSERT_EQ(readouts.size(), 3u);
    // The moons as the game's pictures draw them, 24 pixels, and the full moon.
    std::vector<SDL_Rect> moons;
    for (const Point& at : panel->layout().moonPoints)
        moons.push_back(SDL_Rect{Sint16(at.x), Sint16(kPanelY + at.y), 24, 24});
    const Point full = panel->layout().fullMoonPoint;
    moons.push_back(SDL_Rect{Sint16(full.x), Sint16(kPanelY + full.y), 76, 76});
    for (const Part& part : parts) {
        const SDL_Rect& r = part.area;
        const Point points[] = {Point(r.x, r.y), Point(r.x + r.w - 1, r.y), Point(r.x, r.y + r.h - 1),
                                Point(r.x + r.w - 1, std::min(r.y + r.h - 1, 767)), Point(r.x + r.w / 2, r.y + r.h / 2)};
        for (const Point& at : points)
            for (unsigned rest : {300u, 1300u}) {
                SCOPED_TRACE(std::string(part.name) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y) +
                             " after " + std::to_string(rest) + " ms");
                tip.hover(at.x, at.y);
                clock += rest;
                tip.tick(dirty);
                ASSERT_TRUE(tip.render(dirty));
                ASSERT_TRUE(tip.shown()) << "no tooltip";
                const SDL_Rect shown = tip.label()->rect();
                SCOPED_TRACE("\"" + tip.text() + "\" at " + std::to_string(shown.x) + ", " + std::to_string(shown.y) +
                             " " + std::to_string(shown.w) + " x " + std::to_string(shown.h));
                EXPECT_TRUE(RectOps::contains(window, shown)) << "leaves the window";
                for (const SDL_Rect& readout : readouts)
                    EXPECT_FALSE(RectOps::overlaps(shown, readout)) << "covers a readout or its caption";
                for (size_t b = 0; b < panel->buttonCount(); ++b)
                    EXPECT_FALSE(RectOps::overlaps(shown, panel->button(b).rect())) << "covers button " << b;
                for (const SDL_Rect& moon : moons)
                    EXPECT_FALSE(RectOps::overlaps(shown, moon)) << "covers a moon at " << moon.x << ", " << moon.y;
                EXPECT_LE(shown.y + shown.h, r.y) << "does not stand above what it tells of";
                tip.hover(at.x, at.y);
                tip.tick(dirty);
                tip.render(dirty);
            }
    }
}

// A screen or the menu opening over the board takes the tooltip away: the
// game hides it, and a frame drawn without the tooltip's tick (the game
// skips it while a screen or the menu is up) never draws it, and has its
// place drawn again once play goes on.
TEST_F(PanelTest, ATooltipGoesWhenAScreenOrTheMenuOpens)
{
    uint32_t clock = 1000;
    ToolTip tip;
    if (!startTip(tip, clock))
        GTEST_SKIP() << "no font here";
    const SDL_Rect undo = panel->button(PanelLayout::kUndo).rect();
    auto showIt = [&] {
        tip.hover(undo.x + 20, undo.y + 20);
        clock += 400;
        tip.tick(dirty);
        ASSERT_TRUE(tip.render(dirty));
        ASSERT_TRUE(tip.shown());
    };
    auto dirtied = [&](const SDL_Rect& area) {
        for (size_t i = 0; i < dirty.count(); ++i)
            if (RectOps::contains(dirty.rect(i), area))
                return true;
        return dirty.wholeScreen();
    };

    showIt();
    SDL_Rect was = tip.label()->rect();
    dirty.reset();
    tip.hide(dirty);
    EXPECT_TRUE(tip.text().empty());
    EXPECT_TRUE(dirtied(was)) << "its place is drawn again in this frame";
    tip.render(dirty);
    EXPECT_FALSE(tip.shown());
    // The pointer still rests there: it stays away until it moves.
    clock += 1000;
    tip.tick(dirty);
    tip.render(dirty);
    EXPECT_FALSE(tip.shown());

    showIt();
    was = tip.label()->rect();
    dirty.reset();
    tip.render(dirty);  // a frame without the tooltip's tick
    EXPECT_FALSE(tip.shown()) << "drawn over the screen or the menu";
    EXPECT_TRUE(tip.text().empty());
    tip.render(dirty);
    EXPECT_FALSE(tip.shown());
    dirty.reset();
    tip.tick(dirty);  // play goes on
    EXPECT_TRUE(dirtied(was)) << "what was left of it is drawn over";
}

}  // namespace

namespace {

// Long games: the clock stays at 99:59 and fits its field (the panel's
// picture frames it from x 128 to 216; the text starts at 146).
TEST_F(PanelTest, TheClockOfALongGameFitsItsField)
{
    uint32_t clock = 5000;
    player().levelClock_ = std::make_unique<HandTimer>(&clock);
    player().startLevel();
    clock += (999 * 60 + 59) * 1000u;
    player().tickClock();
    ASSERT_TRUE(panel->update(dirty, 144));
    const TextLabel& shown = panel->label(PanelLayout::kClock);
    EXPECT_EQ(shown.text(), "99:59");
    if (!shown.hasFont())
        GTEST_SKIP() << "no font here";
    EXPECT_LE(shown.rect().x + shown.rect().w, 216 - 2);
    EXPECT_EQ(shown.rect().y, kPanelY + 132);
}

}  // namespace

namespace {

TEST_F(PanelTest, WithoutItsFontThePanelSaysSoOnceAndDrawsTheRest)
{
    Panel fontless(0, kPanelY, 1024, 168, shown, sprites, &target);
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
    EXPECT_EQ(screenRgb(panel->layout().moonPoints[0].x + 5, kPanelY + panel->layout().moonPoints[0].y + 5),
              moonColour(0))
        << "the calendar is still drawn";
}

}  // namespace
