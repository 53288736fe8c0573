/*
 * Checks the rectangle arithmetic first, then the list of screen areas to repaint that is built on
 * it, and last the drawing that the list clips. The list cases feed rectangles to add(), which
 * drops, trims, merges or clips them, and then compare the slots in order. The fixtures open a
 * 1024 x 768 screen on SDL's dummy driver and clear the list's whole-screen flag, because a new
 * list starts with it set. Tests without a fixture rely on no screen being open, which holds
 * because every fixture ends with SDL_Quit.
 */
#include "ui/DirtyRectList.h"
#include "platform/RectOps.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// SDL_Rect is a plain C struct without a comparison. This one stands in the global namespace, as
// SDL_Rect does, so that the comparisons inside gtest and std::vector find it by argument lookup;
// in the unnamed namespace below they would not.
static bool operator==(const SDL_Rect& a, const SDL_Rect& b)
{
    return RectOps::equals(a, b);
}

// Lets gtest print rectangles in failure messages.
static void PrintTo(const SDL_Rect& r, std::ostream* os)
{
    *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

namespace {

// The warning says "Width" for heights too, so the top and bottom cases below expect this same
// text.
const char kWidthWarning0[] = "WARNING: Width is now a possibly invalid # (0)\n";
const char kFullMessage[] =
    "ERROR: too many dirty rects, rejecting the last one added... increase the size!\n";

// Narrows to the 16-bit fields of SDL_Rect: x and y are signed, w and h unsigned. A width up to
// 65535 fits, but a negative one would wrap to a large number.
SDL_Rect R(int x, int y, int w, int h)
{
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y),
                    static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

// Copies the slots in their order, so a comparison with the result checks positions as well as
// contents.
std::vector<SDL_Rect> listed(const DirtyRectList& list)
{
    std::vector<SDL_Rect> out;
    for (unsigned i = 0; i < list.count(); ++i)
        out.push_back(list.rect(i));
    return out;
}

// ---------------------------------------------------------------------------
// Rectangle operations

TEST(RectOps, PointTestExcludesRightAndBottomEdges)
{
    // The rectangle covers x 10 to 14 and y 20 to 23: 10 + 5 = 15 and 20 + 4 = 24 are the first
    // values outside.
    const SDL_Rect r = R(10, 20, 5, 4);
    EXPECT_TRUE(RectOps::containsPoint(r, 10, 20));
    EXPECT_TRUE(RectOps::containsPoint(r, 14, 23));
    EXPECT_FALSE(RectOps::containsPoint(r, 15, 23));
    EXPECT_FALSE(RectOps::containsPoint(r, 14, 24));
    EXPECT_FALSE(RectOps::containsPoint(r, 9, 20));
    EXPECT_FALSE(RectOps::containsPoint(r, 10, 19));
}

TEST(RectOps, CornerTestSeesCornersButNotACrossing)
{
    const SDL_Rect r = R(0, 0, 100, 100);
    EXPECT_TRUE(RectOps::cornerInside(r, R(99, 99, 10, 10)));    // last pixel of r
    EXPECT_FALSE(RectOps::cornerInside(r, R(100, 0, 10, 10)));   // touching, beside
    EXPECT_TRUE(RectOps::cornerInside(r, R(-10, 90, 20, 20)));   // only its top-right corner
    EXPECT_FALSE(RectOps::cornerInside(r, R(40, -10, 20, 200))); // crosses r, no corner in it
}

// One call of an edge setter: `op` moves an edge of `before` to the coordinate `v`, which must
// give `after` and print exactly `output`. An empty `output` means that no warning may appear.
struct EdgeCase {
    const char* name;
    void (*op)(SDL_Rect&, int);
    SDL_Rect before;
    int v;
    SDL_Rect after;
    const char* output;
};

class RectEdges : public testing::TestWithParam<EdgeCase> {};

// The printed text is compared whole, so a warning too many fails a case just as a missing one
// does.
TEST_P(RectEdges, MovesOneEdgeAndWarnsOnSuspiciousSize)
{
    const EdgeCase& c = GetParam();
    SDL_Rect r = c.before;
    testing::internal::CaptureStdout();
    c.op(r, c.v);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
    EXPECT_EQ(r, c.after);
}

// Each setter moves one edge and leaves the opposite one where it was. With x 10 and width 50 the
// right edge is 60, so a left edge of 30 leaves a width of 30. An edge moved onto or past its
// opposite gives size 0 and a warning. Sizes of 10240 and more are kept but warned about, and what
// exceeds the 16-bit field is held at its maximum: 40000 - (-30000) = 70000 becomes 65535.
INSTANTIATE_TEST_SUITE_P(
    RectOps, RectEdges,
    testing::Values(
        EdgeCase{"LeftKeepsRightEdge", RectOps::setLeft, R(10, 0, 50, 5), 30, R(30, 0, 30, 5), ""},
        EdgeCase{"LeftOutwards", RectOps::setLeft, R(10, 0, 50, 5), -10, R(-10, 0, 70, 5), ""},
        EdgeCase{"TopKeepsBottomEdge", RectOps::setTop, R(0, 10, 5, 50), 20, R(0, 20, 5, 40), ""},
        EdgeCase{"RightKeepsLeftEdge", RectOps::setRight, R(10, 0, 50, 5), 40, R(10, 0, 30, 5), ""},
        EdgeCase{"BottomKeepsTopEdge", RectOps::setBottom, R(0, 10, 5, 50), 30, R(0, 10, 5, 20), ""},
        EdgeCase{"LeftOntoRightEdge", RectOps::setLeft, R(10, 0, 50, 5), 60, R(60, 0, 0, 5), kWidthWarning0},
        // A negative width must not wrap round to 65000-odd.
        EdgeCase{"LeftPastRightEdge", RectOps::setLeft, R(-100, 0, 50, 5), 0, R(0, 0, 0, 5), kWidthWarning0},
        EdgeCase{"TopPastBottomEdge", RectOps::setTop, R(0, -100, 5, 50), 0, R(0, 0, 5, 0), kWidthWarning0},
        EdgeCase{"RightPastLeftEdge", RectOps::setRight, R(2000, 0, 50, 5), 1024, R(2000, 0, 0, 5), kWidthWarning0},
        EdgeCase{"BottomPastTopEdge", RectOps::setBottom, R(0, 900, 5, 50), 768, R(0, 900, 5, 0), kWidthWarning0},
        EdgeCase{"JustBelowLimit", RectOps::setRight, R(0, 0, 5, 5), 10239, R(0, 0, 10239, 5), ""},
        EdgeCase{"AtLimit", RectOps::setRight, R(0, 0, 5, 5), 10240, R(0, 0, 10240, 5),
                 "WARNING: Width is now a possibly invalid # (10240)\n"},
        EdgeCase{"HeightUsesSameText", RectOps::setBottom, R(0, 0, 5, 5), 20000, R(0, 0, 5, 20000),
                 "WARNING: Width is now a possibly invalid # (20000)\n"},
        EdgeCase{"TooWideSaturates", RectOps::setRight, R(-30000, 0, 5, 5), 40000, R(-30000, 0, 65535, 5),
                 "WARNING: Width is now a possibly invalid # (65535)\n"}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

// The left edge is min(10, -5) = -5 and the right one max(40, 5) = 40, so the width is 45. The top
// is 20 and the bottom max(60, 150) = 150, so the height is 130.
TEST(RectOps, UnionIsTheBoundingBox)
{
    SDL_Rect r = R(10, 20, 30, 40);
    RectOps::unite(r, R(-5, 50, 10, 100));
    EXPECT_EQ(r, R(-5, 20, 45, 130));
}

TEST(RectOps, UnionWarnsForEachSuspiciousSide)
{
    SDL_Rect r = R(0, 0, 10, 10);
    testing::internal::CaptureStdout();
    // The right edge becomes 10000 + 300 = 10300 and the bottom 10 + 20000 = 20010. Both pass the
    // limit, and the width is reported before the height.
    RectOps::unite(r, R(10000, 10, 300, 20000));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Width is now a possibly invalid # (10300)\n"
              "WARNING: Width is now a possibly invalid # (20010)\n");
    EXPECT_EQ(r, R(0, 0, 10300, 20010));
}

// ---------------------------------------------------------------------------
// Adding rectangles

// The list works against a 1024 x 768 screen, as in the game.
class DirtyRectListScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // The last argument 0 keeps a driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The depth of 32 bits matters: the drawing tests read the screen's pixels as Uint32.
        screen_ = SDL_SetVideoMode(1024, 768, 32, 0);
        ASSERT_NE(screen_, nullptr) << SDL_GetError();
        // Clears the whole-screen flag that a new list starts with. Left set, it would make blit()
        // ignore the rectangles.
        list_.reset();
    }
    // Also closes the screen, which the tests without a fixture depend on: they assert that
    // SDL_GetVideoSurface() is null.
    void TearDown() override { SDL_Quit(); }

    // Lists each rectangle as given; the test relies on none of them
    // touching another.
    void fill(const std::vector<SDL_Rect>& rects)
    {
        for (const SDL_Rect& r : rects)
            ASSERT_TRUE(list_.add(r));
        // A starting set that merged or was clipped on the way in would make the case test
        // something other than what it states, so this stops it at once.
        ASSERT_EQ(listed(list_), rects) << "the starting rectangles were changed on the way in";
    }

    // Belongs to SDL and goes with SDL_Quit, so no test frees it.
    SDL_Surface* screen_ = nullptr;
    DirtyRectList list_;
};

TEST(DirtyRectList, StartsEmptyWithTheWholeScreenToSend)
{
    DirtyRectList list;
    EXPECT_TRUE(list.wholeScreen());
    EXPECT_EQ(list.count(), 0u);
    list.reset();
    EXPECT_FALSE(list.wholeScreen());
    list.setWholeScreen();
    EXPECT_TRUE(list.wholeScreen());
}

// One call of add(): `before` fills the list, `added` goes in, and `after` is the whole list in
// slot order.
struct AddCase {
    const char* name;
    std::vector<SDL_Rect> before;
    SDL_Rect added;
    std::vector<SDL_Rect> after;
};

// The screen fixture is already a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DirtyRectAdd : public DirtyRectListScreen, public testing::WithParamInterface<AddCase> {};

TEST_P(DirtyRectAdd, LeavesTheExpectedList)
{
    const AddCase& c = GetParam();
    fill(c.before);
    // Capturing starts after the list is filled, so only the output of the add() under test
    // counts.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(list_.add(c.added));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(listed(list_), c.after);
}

// In the slot case, (5, 5, 10, 10) joins slot 0 into (0, 0, 15, 15); the last rectangle moves down
// into slot 0 and the merged one goes to the end. In the rescan case, joining the second rectangle
// gives x 90 to 200 and y 50 to 160. That box has its corner (90, 50) inside the first rectangle,
// so the two join to (0, 0, 200, 160). The last case joins to a width of 2050 before the screen
// cuts it to 1024.
INSTANTIATE_TEST_SUITE_P(
    DirtyRectList, DirtyRectAdd,
    testing::Values(
        AddCase{"Disjoint", {R(0, 0, 10, 10)}, R(20, 0, 10, 10), {R(0, 0, 10, 10), R(20, 0, 10, 10)}},
        AddCase{"InsideListedIsAlreadyCovered", {R(0, 0, 100, 100)}, R(10, 10, 20, 20), {R(0, 0, 100, 100)}},
        AddCase{"EqualToListed", {R(5, 5, 10, 10)}, R(5, 5, 10, 10), {R(5, 5, 10, 10)}},
        // Same column or same row: merged even though only one side overhangs.
        AddCase{"SameColumnMerges", {R(0, 50, 50, 100)}, R(0, 0, 50, 100), {R(0, 0, 50, 150)}},
        AddCase{"SameRowMerges", {R(50, 0, 100, 50)}, R(0, 0, 100, 50), {R(0, 0, 150, 50)}},
        AddCase{"ContainingSharingACornerMerges", {R(0, 0, 10, 10)}, R(0, 0, 20, 20), {R(0, 0, 20, 20)}},
        // One side overhanging: only the overhang is added.
        AddCase{"OverhangLeftIsTrimmed", {R(20, 0, 100, 100)}, R(10, 10, 40, 20),
                {R(20, 0, 100, 100), R(10, 10, 10, 20)}},
        AddCase{"OverhangRightIsTrimmed", {R(100, 100, 100, 100)}, R(150, 120, 100, 20),
                {R(100, 100, 100, 100), R(200, 120, 50, 20)}},
        AddCase{"OverhangAboveIsTrimmed", {R(100, 100, 100, 100)}, R(120, 50, 20, 100),
                {R(100, 100, 100, 100), R(120, 50, 20, 50)}},
        AddCase{"OverhangBelowIsTrimmed", {R(100, 100, 100, 100)}, R(120, 150, 20, 100),
                {R(100, 100, 100, 100), R(120, 200, 20, 50)}},
        // Two sides overhanging (a corner overlap): the bounding box.
        AddCase{"CornerOverlapMerges", {R(0, 0, 100, 100)}, R(50, 50, 100, 100), {R(0, 0, 150, 150)}},
        AddCase{"TopLeftCornerOverlapMerges", {R(50, 50, 100, 100)}, R(0, 0, 60, 60), {R(0, 0, 150, 150)}},
        // The merged rectangle leaves the last one in its slot.
        AddCase{"MergeMovesTheLastIntoTheFreedSlot",
                {R(0, 0, 10, 10), R(100, 0, 10, 10), R(200, 0, 10, 10)}, R(5, 5, 10, 10),
                {R(200, 0, 10, 10), R(100, 0, 10, 10), R(0, 0, 15, 15)}},
        // The merge with the second grows a box that now has a corner in
        // the first, passed over already: the scan starts again from it.
        AddCase{"MergeRescansFromTheFirst", {R(0, 0, 100, 100), R(150, 50, 50, 100)}, R(90, 120, 80, 40),
                {R(0, 0, 200, 160)}},
        // Clipped to the screen, after merging.
        AddCase{"ClippedLeftAndTop", {}, R(-10, -20, 100, 100), {R(0, 0, 90, 80)}},
        AddCase{"ClippedRightAndBottom", {}, R(1000, 700, 100, 100), {R(1000, 700, 24, 68)}},
        AddCase{"MergedThenClippedToScreenWidth", {R(0, 0, 100, 100)}, R(50, 50, 2000, 100),
                {R(0, 0, 1024, 150)}}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// A rectangle wholly off the screen has nothing to repaint: the clip empties
// it (with the width warning) and it takes no slot.
class DirtyRectOffScreen : public DirtyRectListScreen, public testing::WithParamInterface<SDL_Rect> {};

TEST_P(DirtyRectOffScreen, IsDroppedAfterTheWarning)
{
    testing::internal::CaptureStdout();
    // Being dropped still counts as success: false is for a full list, not for an area with
    // nothing to show.
    EXPECT_TRUE(list_.add(GetParam()));
    // Searched for rather than compared whole, so a case that prints more than one warning passes
    // too.
    EXPECT_NE(testing::internal::GetCapturedStdout().find(kWidthWarning0), std::string::npos);
    EXPECT_EQ(list_.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(DirtyRectList, DirtyRectOffScreen,
                         testing::Values(R(-100, 10, 50, 50), R(10, -100, 50, 50), R(1024, 10, 50, 50),
                                         R(10, 768, 50, 50), R(-100, -100, 50, 50)));

// The clip takes its limits from the open screen. With none, a negative x and a width beyond 1024
// are stored as given.
TEST(DirtyRectList, WithoutAScreenNothingIsClipped)
{
    ASSERT_EQ(SDL_GetVideoSurface(), nullptr);
    DirtyRectList list;
    EXPECT_TRUE(list.add(R(-10, 2000, 3000, 50)));
    EXPECT_EQ(listed(list), std::vector<SDL_Rect>{R(-10, 2000, 3000, 50)});
}

// 64 separate tiles fill the list.
class DirtyRectFullList : public DirtyRectListScreen {
protected:
    void SetUp() override
    {
        DirtyRectListScreen::SetUp();
        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE(list_.add(tile(i)));
        ASSERT_EQ(list_.count(), 64u);
    }
    // Lays the tiles out eight to a row, 100 apart across and 90 down. At 60 x 80 they leave gaps
    // of 40 and 10, so none merge, and the last one ends at (760, 710), inside the screen, so none
    // are clipped. Tile 9, for example, is at (100, 90).
    static SDL_Rect tile(int i) { return R((i % 8) * 100, (i / 8) * 90, 60, 80); }
};

TEST_F(DirtyRectFullList, RejectsANewAreaWithTheMessage)
{
    testing::internal::CaptureStdout();
    // The tiles end at x 760, so this area overlaps none of them and would need a 65th slot. The
    // slots are compared afterwards because a refused add() must leave the list as it was.
    EXPECT_FALSE(list_.add(R(900, 0, 60, 80)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kFullMessage);
    EXPECT_EQ(list_.count(), 64u);
    for (unsigned i = 0; i < 64; ++i)
        EXPECT_EQ(list_.rect(i), tile(static_cast<int>(i))) << "slot " << i;
}

TEST_F(DirtyRectFullList, AcceptsAnAreaAlreadyCovered)
{
    testing::internal::CaptureStdout();
    // Lies inside tile 9, which covers x 100 to 159 and y 90 to 169, so it needs no slot.
    EXPECT_TRUE(list_.add(R(110, 100, 10, 10)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(list_.count(), 64u);
}

TEST_F(DirtyRectFullList, AcceptsAnAreaThatMergesIntoTheFreedSlot)
{
    testing::internal::CaptureStdout();
    // Tile 0 ends at (60, 80) and this area at (70, 90), which makes the box (0, 0, 70, 90). Its
    // bottom edge only touches tile 8, which starts at y 90, so there is no second merge. Joining
    // frees a slot first, so the full list can take the result, at the end in slot 63.
    EXPECT_TRUE(list_.add(R(50, 70, 20, 20)));  // corner overlap with tile 0
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(list_.count(), 64u);
    EXPECT_EQ(list_.rect(63), R(0, 0, 70, 90));
}

// A refused area is not lost when the whole screen is to be sent anyway: the flag must survive the
// failed add(). The flush at the end has to cope with a full list and the flag together.
TEST_F(DirtyRectFullList, StillSendsEverythingWithTheWholeScreenFlag)
{
    list_.setWholeScreen();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(list_.add(R(900, 0, 60, 80)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), kFullMessage);
    EXPECT_TRUE(list_.wholeScreen());
    list_.flush();
}

// ---------------------------------------------------------------------------
// Drawing through the list

class DirtyRectBlit : public DirtyRectListScreen {
protected:
    void SetUp() override
    {
        DirtyRectListScreen::SetUp();
        ASSERT_EQ(SDL_FillRect(screen_, nullptr, kBlack), 0);
        const SDL_PixelFormat* f = screen_->format;
        // Takes the screen's own colour masks, so a blit copies pixel values unchanged and
        // expectScreen() can compare them directly. The screen must therefore be open before this
        // surface is made.
        source_ = SDL_CreateRGBSurface(SDL_SWSURFACE, 400, 300, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
        ASSERT_NE(source_, nullptr) << SDL_GetError();
        // Every source pixel differs from its neighbours, so a picture drawn
        // from the wrong place shows.
        ASSERT_EQ(SDL_LockSurface(source_), 0);
        // Red and green hold the low eight bits of x and y, and blue holds the bits above them,
        // since the picture is larger than 256 both ways. Pixel (300, 260) gets red 44, green 4
        // and blue 0x80 | 1 | 4 = 0x85. The constant 0x80 keeps every source pixel different from
        // the black of the untouched screen.
        for (int y = 0; y < source_->h; ++y)
            for (int x = 0; x < source_->w; ++x)
                pixelRow(source_, y)[x] = SDL_MapRGB(source_->format, x & 0xff, y & 0xff, 0x80 | (x >> 8) | ((y >> 8) << 2));
        SDL_UnlockSurface(source_);
    }
    // The surface is the test's own and is freed before the base class shuts SDL down.
    void TearDown() override
    {
        SDL_FreeSurface(source_);
        DirtyRectListScreen::TearDown();
    }

    static Uint32* pixelRow(SDL_Surface* s, int y)
    {
        // The pitch counts bytes and may include padding, so the row is found with a byte pointer
        // before the cast to pixels.
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    }

    // Checks every screen pixel: inside `shown` it must be the source pixel
    // that the blit of `from` at (at.x, at.y) puts there, elsewhere black.
    void expectScreen(const SDL_Rect& from, const SDL_Rect& at, const std::vector<SDL_Rect>& shown)
    {
        ASSERT_EQ(SDL_LockSurface(screen_), 0);
        ASSERT_EQ(SDL_LockSurface(source_), 0);
        int wrong = 0;
        // Stops after five wrong pixels: a misplaced picture would otherwise report hundreds of
        // thousands.
        for (int y = 0; y < screen_->h && wrong < 5; ++y) {
            for (int x = 0; x < screen_->w && wrong < 5; ++x) {
                bool inside = false;
                for (const SDL_Rect& r : shown)
                    inside = inside || RectOps::containsPoint(r, x, y);
                // Undoes the blit's offset: with `from` at (30, 20) and `at` at (60, 50), screen
                // pixel (100, 100) comes from source pixel (70, 70). The source is read only
                // inside `shown`, so each rectangle there must lie within the drawn picture, or
                // the index leaves the surface.
                const Uint32 want = inside ? pixelRow(source_, y - at.y + from.y)[x - at.x + from.x] : kBlack;
                const Uint32 got = pixelRow(screen_, y)[x];
                if (got != want) {
                    ++wrong;
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", expected "
                                  << want << (inside ? " from the source" : " (untouched)");
                }
            }
        }
        SDL_UnlockSurface(source_);
        SDL_UnlockSurface(screen_);
    }

    static constexpr Uint32 kBlack = 0;
    SDL_Surface* source_ = nullptr;
};

TEST_F(DirtyRectBlit, DrawsOnlyInsideTheListedRectangles)
{
    // The picture covers [50, 450) x [60, 360): the first rectangle lies
    // inside it, the second only partly, the third not at all.
    fill({R(100, 100, 50, 40), R(400, 300, 100, 100), R(600, 600, 30, 30)});
    const SDL_Rect at = R(50, 60, 0, 0);
    // A null source part means the whole 400 x 300 picture. The second rectangle is cut at the
    // picture's right edge 450 and bottom edge 360, which leaves 50 x 60.
    EXPECT_TRUE(list_.blit(source_, nullptr, at));
    expectScreen(R(0, 0, 400, 300), at, {R(100, 100, 50, 40), R(400, 300, 50, 60)});
}

TEST_F(DirtyRectBlit, ClipsAPartOfTheSourceAtItsOffset)
{
    // The picture starts at (60, 50) and the second rectangle ends at (70, 70), so only 10 x 20
    // pixels of it are drawn.
    fill({R(100, 100, 50, 40), R(0, 0, 70, 70)});
    const SDL_Rect from = R(30, 20, 200, 100);
    const SDL_Rect at = R(60, 50, 200, 100);
    EXPECT_TRUE(list_.blit(source_, &from, at));
    expectScreen(from, at, {R(100, 100, 50, 40), R(60, 50, 10, 20)});
}

TEST_F(DirtyRectBlit, DrawsTheSourceSizeWhateverTheDestinationSize)
{
    // The destination is larger than the source part and only partly
    // listed: the rest of the source (the next frame of a strip, say) must
    // not be drawn.
    fill({R(0, 0, 1024, 200)});
    const SDL_Rect from = R(0, 100, 400, 50);
    // Only 50 source rows are given for 300 destination rows, so drawing must stop at y 60
    // although the listed area goes down to 200.
    const SDL_Rect at = R(10, 10, 400, 300);
    EXPECT_TRUE(list_.blit(source_, &from, at));
    expectScreen(from, at, {R(10, 10, 400, 50)});
}

TEST_F(DirtyRectBlit, DrawsNothingWithAnEmptyList)
{
    EXPECT_TRUE(list_.blit(source_, nullptr, R(0, 0, 400, 300)));
    expectScreen(R(0, 0, 0, 0), R(0, 0, 0, 0), {});
}

TEST_F(DirtyRectBlit, DrawsEverythingUnclippedWithTheWholeScreenFlag)
{
    // This rectangle lies away from the picture, so whatever appears can only come from the flag.
    // The screen's edges still cut the picture: 1024 - 700 = 324 wide and 768 - 500 = 268 high.
    fill({R(100, 100, 50, 40)});
    list_.setWholeScreen();
    const SDL_Rect at = R(700, 500, 0, 0);  // runs off the screen's corner
    EXPECT_TRUE(list_.blit(source_, nullptr, at));
    expectScreen(R(0, 0, 400, 300), at, {R(700, 500, 324, 268)});
}

TEST(DirtyRectList, BlitFailsWithoutAScreen)
{
    ASSERT_EQ(SDL_GetVideoSurface(), nullptr);
    // The masks are written out because there is no screen whose format could be copied.
    SDL_Surface* source = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0);
    ASSERT_NE(source, nullptr);
    DirtyRectList list;
    EXPECT_FALSE(list.blit(source, nullptr, R(0, 0, 8, 8)));
    SDL_FreeSurface(source);
}

}  // namespace
