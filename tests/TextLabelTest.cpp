/*
 * Checks a text label on a black in-memory SDL screen: when it renders its text again, which
 * pixels each kind of rendering leaves, where it draws, and how it behaves without a usable font.
 * A test renders, draws through the fixture's list of dirty rectangles, then reads the result back
 * from the screen's pixels. SDL and SDL_ttf start before each test and stop after it, so labels
 * are locals of the test bodies and are destroyed before the libraries shut down. Suites with a
 * parameter run one body over a table of cases.
 */
#include "ui/DirtyRectList.h"
#include "TestSupport.h"
#include "platform/FontCache.h"
#include "ui/TextLabel.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

// An absolute path, so the machine running the tests needs this font installed; without it the
// labels have no font and the rendering checks fail.
const char kFont[] = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";

// A pixel's visible colour without the fourth byte, so that comparisons depend on red, green and
// blue alone.
struct Rgb {
    Uint8 r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// GoogleTest finds this by the argument's namespace, so it must stay beside Rgb. The casts to int
// matter: a Uint8 would be streamed as a character, not as a number.
void PrintTo(const Rgb& c, std::ostream* os)
{
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

// Must match the colour clear() fills with, since touched() takes any other pixel as drawn. Text
// drawn in black would therefore go unnoticed.
const Rgb kScreen = {0, 0, 0};

// A 1024 x 768 screen, black, with SDL_ttf running.
class TextScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // The last argument, 0, keeps a driver already named in the environment; the dummy one is
        // only the default and needs no display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // A failed ASSERT here leaves SetUp at once, and GoogleTest then skips the test body but
        // still runs TearDown.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The depth of 32 bits is what lets pixel() read each pixel as one Uint32. SDL owns this
        // surface and frees it in SDL_Quit, so no test may free it.
        screen_ = SDL_SetVideoMode(1024, 768, 32, 0);
        ASSERT_NE(screen_, nullptr) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        clear();
        // Drawing is clipped to the dirty rectangles, so the whole screen is marked here; a test
        // about clipping resets the list itself.
        list_.setWholeScreen();
    }
    // Stops the libraries in the reverse order of their start.
    void TearDown() override
    {
        TTF_Quit();
        SDL_Quit();
    }

    void clear() { ASSERT_EQ(SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0, 0, 0)), 0); }

    // Reads one pixel straight from the surface. There is no range check: x and y must lie on the
    // screen.
    Rgb pixel(int x, int y) const
    {
        // The pitch counts bytes and may exceed the width times four, so the row is found in bytes
        // first and only then indexed in pixels.
        const Uint8* row = static_cast<const Uint8*>(screen_->pixels) + y * screen_->pitch;
        Rgb c;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[x], screen_->format, &c.r, &c.g, &c.b);
        return c;
    }

    // The smallest rectangle holding every pixel that is no longer black;
    // empty when the screen is untouched.
    SDL_Rect touched() const
    {
        // Left and top start at the far edges and shrink; right and bottom start at 0, grow, and
        // lie one past the last pixel. A lone pixel at (10, 20) gives left 10 and right 11, hence
        // a width of 1.
        int left = screen_->w, top = screen_->h, right = 0, bottom = 0;
        for (int y = 0; y < screen_->h; ++y) {
            for (int x = 0; x < screen_->w; ++x) {
                if (pixel(x, y) == kScreen)
                    continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
        // One pixel found makes right at least 1, so 0 can only mean that nothing was drawn.
        if (right == 0)
            return SDL_Rect{0, 0, 0, 0};
        return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top), static_cast<Uint16>(right - left),
                        static_cast<Uint16>(bottom - top)};
    }

    // Shared edges count as inside. An empty rectangle at (0, 0) also lies inside one that starts
    // there, so callers check separately that something was drawn.
    static bool inside(const SDL_Rect& inner, const SDL_Rect& outer)
    {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }

    SDL_Surface* screen_ = nullptr;
    DirtyRectList list_;
};

// Builds a rectangle from plain ints, narrowing them to SDL's 16-bit fields; width and height are
// unsigned there, so a negative one would wrap round.
SDL_Rect R(int x, int y, int w, int h)
{
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

// SDL_Rect has no equality operator, so the tests compare rectangles as text, which also makes a
// failure readable.
std::string str(const SDL_Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
           std::to_string(r.h) + ")";
}

// ---------------------------------------------------------------------------
// Rendering only on a change

enum class Mode { Solid, Blended, Shaded };

// Passes the label's own answer through: true when it made a new picture, false when it kept the
// old one or has nothing to show.
bool render(TextLabel& label, Mode mode, const std::string& text)
{
    // Without a default branch the compiler can warn when a new Mode is not handled; the return
    // below serves only values outside the enum.
    switch (mode) {
    case Mode::Solid: return label.renderSolid(text);
    case Mode::Blended: return label.renderBlended(text);
    case Mode::Shaded: return label.renderShaded(text);
    }
    return false;
}

// Supplies the suffix of each test's name. GoogleTest needs these to be unique within a suite and
// made of letters, digits or underscores.
const char* modeName(const testing::TestParamInfo<Mode>& info)
{
    switch (info.param) {
    case Mode::Solid: return "Solid";
    case Mode::Blended: return "Blended";
    case Mode::Shaded: return "Shaded";
    }
    return "Unknown";
}

class TextLabelCache : public TextScreen, public testing::WithParamInterface<Mode> {};

// Each real change must give exactly one true, and the same call repeated must give false. The
// steps build on each other, because every render is compared with the state the one before left
// behind.
TEST_P(TextLabelCache, RendersAgainOnlyWhenTheTextOrAColourChanged)
{
    const Mode mode = GetParam();
    TextLabel label(kFont, 24);

    EXPECT_TRUE(render(label, mode, "Score"));
    SDL_Surface* first = label.surface();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(render(label, mode, "Score")) << "nothing changed";
    // Comparing pointers shows that the surface itself was kept, not replaced by an equal one.
    EXPECT_EQ(label.surface(), first) << "the kept picture must stay";

    EXPECT_TRUE(render(label, mode, "Score!"));
    EXPECT_EQ(label.text(), "Score!");
    EXPECT_FALSE(render(label, mode, "Score!"));

    label.setForeground(255, 255, 255, 0);  // the colour it already has
    EXPECT_FALSE(label.colourChanged());
    EXPECT_FALSE(render(label, mode, "Score!"));

    label.setForeground(255, 0, 0, 0);
    EXPECT_TRUE(render(label, mode, "Score!"));
    EXPECT_FALSE(render(label, mode, "Score!"));

    // This holds for solid and blended text too, although neither shows the background: any colour
    // change leads to a new render, whatever the mode.
    label.setBackground(0, 0, 255, 0);
    EXPECT_TRUE(render(label, mode, "Score!"));
    EXPECT_FALSE(render(label, mode, "Score!"));
}

INSTANTIATE_TEST_SUITE_P(Modes, TextLabelCache, testing::Values(Mode::Solid, Mode::Blended, Mode::Shaded),
                         modeName);

// Text and colours stay the same throughout, so only the kind of rendering can cause a new
// picture. The order makes five different switches, such as solid to blended and shaded back to
// solid.
TEST_F(TextScreen, ChangingTheKindOfRenderingRendersAgain)
{
    TextLabel label(kFont, 24);
    const Mode order[] = {Mode::Solid, Mode::Blended, Mode::Shaded, Mode::Solid, Mode::Shaded, Mode::Blended};
    for (Mode mode : order) {
        EXPECT_TRUE(render(label, mode, "Tiles")) << "mode " << int(mode);
        EXPECT_FALSE(render(label, mode, "Tiles")) << "mode " << int(mode);
    }
}

TEST_F(TextScreen, AColourChangeIsNotForgottenByALaterSetterThatChangesNothing)
{
    // An owner sets both colours every tick; the background staying the
    // same must not hide that the text colour changed.
    TextLabel label(kFont, 48);
    // This render, in the initial white, clears the mark for changed colours, so whatever
    // colourChanged() reports later comes from the setters below.
    label.renderBlended("H");
    label.setForeground(255, 0, 0, 0);
    label.setBackground(0, 0, 0, 0);
    EXPECT_TRUE(label.colourChanged());
    EXPECT_TRUE(label.renderBlended("H"));

    ASSERT_TRUE(label.draw(list_, 10, 10));
    const SDL_Rect r = touched();
    ASSERT_GT(r.w, 0);
    // Blended edges mix red with the black screen, so the search is for one pixel of pure red, as
    // found inside a letter's stroke. Had the old picture been kept, its white pixels would give
    // none.
    bool red = false;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            red = red || pixel(x, y) == Rgb{255, 0, 0};
    EXPECT_TRUE(red) << "the label still shows the old colour";
}

// One call of a colour setter: background picks which setter, fourth ends up in the unused byte of
// SDL_Color, and changed says whether the call differs from a new label's colours.
struct ColourCase {
    const char* name;
    bool background;
    Uint8 r, g, b, fourth;
    bool changed;
};

void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLabelColour : public TextScreen, public testing::WithParamInterface<ColourCase> {};

// The first render clears the mark, so the setter alone decides the outcome. NewRed moves one
// channel by a single step, 255 to 254, and that must already count; so must a change in the
// fourth byte alone.
TEST_P(TextLabelColour, MarksOnlyARealChangeUntilTheNextRender)
{
    const ColourCase& c = GetParam();
    TextLabel label(kFont, 24);
    ASSERT_TRUE(label.renderShaded("Hint"));
    if (c.background)
        label.setBackground(c.r, c.g, c.b, c.fourth);
    else
        label.setForeground(c.r, c.g, c.b, c.fourth);
    const SDL_Color held = c.background ? label.background() : label.foreground();
    EXPECT_EQ(held.r, c.r);
    EXPECT_EQ(held.g, c.g);
    EXPECT_EQ(held.b, c.b);
    EXPECT_EQ(held.unused, c.fourth);
    // The mark has to be read before the render in the next line, which clears it.
    EXPECT_EQ(label.colourChanged(), c.changed);
    EXPECT_EQ(label.renderShaded("Hint"), c.changed);
    EXPECT_FALSE(label.colourChanged()) << "a render clears the mark";
}

// A new label is white on black, with a zero fourth byte.
INSTANTIATE_TEST_SUITE_P(Setters, TextLabelColour,
                         testing::Values(ColourCase{"SameForeground", false, 255, 255, 255, 0, false},
                                         ColourCase{"NewRed", false, 254, 255, 255, 0, true},
                                         ColourCase{"NewBlue", false, 255, 255, 0, 0, true},
                                         ColourCase{"NewFourthByte", false, 255, 255, 255, 255, true},
                                         ColourCase{"SameBackground", true, 0, 0, 0, 0, false},
                                         ColourCase{"NewBackground", true, 0, 1, 0, 0, true},
                                         ColourCase{"NewBackgroundFourth", true, 0, 0, 0, 9, true}),
                         [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// Covers both ways to an empty label: one that never had a text, and one whose text is taken away.
// Rendering an empty text returns false in both, yet in the second it still drops the picture.
TEST_F(TextScreen, AnEmptyTextLeavesNothingToDraw)
{
    TextLabel label(kFont, 24);
    EXPECT_FALSE(label.renderBlended(""));
    EXPECT_EQ(label.surface(), nullptr);

    label.x = 40;
    label.y = 50;
    ASSERT_TRUE(label.renderBlended("Undo"));
    EXPECT_FALSE(label.renderBlended(""));
    EXPECT_EQ(label.surface(), nullptr) << "the old text must not stay on show";
    // Without a picture the position is zero as well, although x and y still hold 40 and 50.
    EXPECT_EQ(str(label.rect()), str(R(0, 0, 0, 0)));
    EXPECT_FALSE(label.draw(list_));
    EXPECT_EQ(str(touched()), str(R(0, 0, 0, 0)));
}

// ---------------------------------------------------------------------------
// What each kind of rendering puts on the screen

struct ModeCase {
    Mode mode;
    bool smoothEdges;  // shades between the text colour and what lies below
    bool box;          // fills the whole rectangle with the background colour
};

void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << "mode " << int(c.mode);
}

class TextLabelMode : public TextScreen, public testing::WithParamInterface<ModeCase> {};

// Sorts every pixel of the label's rectangle into four groups: pure text colour, pure background,
// untouched screen, and shades in between. Which groups are empty tells the three kinds of
// rendering apart.
TEST_P(TextLabelMode, DrawsTheTextColourOverTheScreenOrABox)
{
    const ModeCase& c = GetParam();
    TextLabel label(kFont, 48);
    // Red on blue over a black screen keeps the groups distinct: blended edges are dark reds,
    // shaded ones are purples, and neither equals a pure colour.
    label.setForeground(255, 0, 0, 0);
    label.setBackground(0, 0, 255, 0);
    ASSERT_TRUE(render(label, c.mode, "Wag"));
    label.x = 200;
    label.y = 100;
    ASSERT_TRUE(label.draw(list_));

    const SDL_Rect r = label.rect();
    int text = 0, between = 0, background = 0, untouched = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const Rgb p = pixel(x, y);
            if (p == Rgb{255, 0, 0})
                ++text;
            else if (p == Rgb{0, 0, 255})
                ++background;
            else if (p == kScreen)
                ++untouched;
            else
                ++between;
        }
    }
    EXPECT_GT(text, 0);
    EXPECT_EQ(between > 0, c.smoothEdges) << between << " pixels between the colours";
    EXPECT_EQ(background > 0, c.box) << background << " background pixels";
    // Exactly one of box and untouched pixels may appear: a filled box leaves no black in the
    // rectangle, and text without a box must leave some.
    EXPECT_EQ(untouched > 0, !c.box) << untouched << " untouched pixels";
    // The line's top row lies above the letters.
    EXPECT_EQ(pixel(r.x, r.y), c.box ? (Rgb{0, 0, 255}) : kScreen);
    const SDL_Rect drawn = touched();
    EXPECT_TRUE(inside(drawn, r)) << "drawn in " << str(drawn) << ", outside " << str(r);
    // Only a box reaches all four edges, so only then must the drawn area equal the rectangle;
    // bare letters may cover less.
    if (c.box) {
        EXPECT_EQ(str(drawn), str(r));
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, TextLabelMode,
                         testing::Values(ModeCase{Mode::Solid, false, false}, ModeCase{Mode::Blended, true, false},
                                         ModeCase{Mode::Shaded, true, true}),
                         [](const testing::TestParamInfo<ModeCase>& info) {
                             // Wraps the mode in a parameter info of the type modeName() takes, so
                             // both suites share the same names.
                             return std::string(modeName(testing::TestParamInfo<Mode>(info.param.mode, info.index)));
                         });

// ---------------------------------------------------------------------------
// Position, rectangle and drawing

struct PlaceCase {
    // In draw, -1 stands for the label's own coordinate, on each axis separately: (-1, 400) on a
    // label at (100, 120) lands at (100, 400). Zero is a real place and must not be taken for "not
    // given".
    const char* name;
    int drawX, drawY;  // as handed to draw
    int atX, atY;      // where the text must land
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLabelPlace : public TextScreen, public testing::WithParamInterface<PlaceCase> {};

TEST_P(TextLabelPlace, DrawsAtItsOwnPositionOrTheOneGiven)
{
    const PlaceCase& c = GetParam();
    TextLabel label(kFont, 32);
    label.x = 100;
    label.y = 120;
    ASSERT_TRUE(label.renderSolid("Journey"));
    const SDL_Rect own = label.rect();
    EXPECT_EQ(own.x, 100);
    EXPECT_EQ(own.y, 120);
    EXPECT_GT(own.w, 0);
    // The picture may be one row lower than the font's height.
    EXPECT_GE(own.h, label.fontHeight() - 1);

    ASSERT_TRUE(label.draw(list_, c.drawX, c.drawY));
    const SDL_Rect expected = R(c.atX, c.atY, own.w, own.h);
    const SDL_Rect drawn = touched();
    // Guards the next check, which an empty result would pass for the case drawn at (0, 0).
    EXPECT_GT(drawn.w, own.w / 2) << "too little drawn: " << str(drawn);
    EXPECT_TRUE(inside(drawn, expected)) << "drawn in " << str(drawn) << ", expected within " << str(expected);
    EXPECT_EQ(str(label.rect()), str(own)) << "drawing elsewhere does not move the label";
}

INSTANTIATE_TEST_SUITE_P(Places, TextLabelPlace,
                         testing::Values(PlaceCase{"Own", -1, -1, 100, 120},
                                         PlaceCase{"Given", 300, 400, 300, 400},
                                         PlaceCase{"OwnXGivenY", -1, 400, 100, 400},
                                         PlaceCase{"GivenXOwnY", 300, -1, 300, 120},
                                         PlaceCase{"ZeroIsAPlaceToo", 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Even x and y, set beforehand, do not show in the rectangle until there is a picture to place.
TEST_F(TextScreen, RectIsZeroUntilSomethingWasRendered)
{
    TextLabel label(kFont, 24);
    label.x = 30;
    label.y = 40;
    EXPECT_EQ(str(label.rect()), str(R(0, 0, 0, 0)));
    EXPECT_FALSE(label.draw(list_));
    EXPECT_EQ(str(touched()), str(R(0, 0, 0, 0)));
}

// Only the left half of the label is marked dirty, so the letters in the right half must not reach
// the screen even though draw() reports success.
TEST_F(TextScreen, DrawsOnlyInsideTheDirtyRectangles)
{
    TextLabel label(kFont, 48);
    label.x = 100;
    label.y = 100;
    ASSERT_TRUE(label.renderSolid("MMMM"));
    const SDL_Rect r = label.rect();

    list_.reset();
    const SDL_Rect leftHalf = R(r.x, r.y, r.w / 2, r.h);
    ASSERT_TRUE(list_.add(leftHalf));
    ASSERT_TRUE(label.draw(list_));
    const SDL_Rect drawn = touched();
    EXPECT_GT(drawn.w, 0);
    EXPECT_TRUE(inside(drawn, leftHalf)) << "drawn in " << str(drawn);
}

// ---------------------------------------------------------------------------
// Fonts

TEST_F(TextScreen, OpensFontsWithEitherSeparator)
{
    // The same file as kFont. On Linux a backslash is an ordinary character in a file name, so
    // this opens only if the separators are converted first.
    TextLabel label("\\usr\\share/fonts\\truetype\\liberation\\LiberationSerif-Regular.ttf", 24);
    EXPECT_TRUE(label.hasFont());
    EXPECT_GT(label.fontHeight(), 0);
    EXPECT_TRUE(label.renderBlended("Stage 1"));
}

// The path is a function because the scratch folder exists only while a test runs, long after the
// table is built; lambdas without captures convert to this pointer.
struct BadFont {
    const char* name;
    std::string (*path)(const ScratchFolder&);
};

void PrintTo(const BadFont& c, std::ostream* os)
{
    *os << c.name;
}

class TextLabelBadFont : public TextScreen, public testing::WithParamInterface<BadFont> {};

TEST_P(TextLabelBadFont, LeavesALabelThatDrawsNothing)
{
    ScratchFolder folder;
    // Written for every case, though only NotAFont points at it.
    writeFile(folder.file("broken.ttf"), "this is no font at all");
    const std::string path = GetParam().path(folder);

    testing::internal::CaptureStdout();
    {
        // The inner scope destroys the label before the captured output is read, so anything its
        // destructor printed would count too.
        TextLabel label(path, 24);
        EXPECT_FALSE(label.hasFont());
        EXPECT_EQ(label.fontHeight(), 0);
        EXPECT_FALSE(label.renderSolid("Hint"));
        EXPECT_FALSE(label.renderBlended("Hint"));
        // A changed colour normally forces a render; without a font it must not make the next call
        // succeed.
        label.setBackground(1, 2, 3, 4);
        EXPECT_FALSE(label.renderShaded("Hint"));
        EXPECT_EQ(label.surface(), nullptr);
        EXPECT_EQ(str(label.rect()), str(R(0, 0, 0, 0)));
        EXPECT_FALSE(label.draw(list_));
        EXPECT_FALSE(label.draw(list_, 10, 10));
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the label itself reports nothing";
    EXPECT_EQ(str(touched()), str(R(0, 0, 0, 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, TextLabelBadFont,
    testing::Values(BadFont{"Missing", [](const ScratchFolder& f) { return f.file("Fonts/times.ttf"); }},
                    BadFont{"NotAFont", [](const ScratchFolder& f) { return f.file("broken.ttf"); }},
                    BadFont{"AFolder", [](const ScratchFolder& f) { return f.path(); }},
                    BadFont{"EmptyPath", [](const ScratchFolder&) { return std::string(); }}),
    [](const testing::TestParamInfo<BadFont>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Labels of one font file and size share the open font; it stays while any
// of them is left, and a size of its own is a font of its own.
TEST_F(TextScreen, LabelsShareTheirFontWhileAnyOfThemIsLeft)
{
    // Held by pointer so that it can be destroyed in mid-test, while the second label lives on.
    auto first = std::make_unique<TextLabel>(kFont, 20);
    ASSERT_TRUE(first->hasFont());
    // Keeping this reference means no other font can take over the address, so the pointer
    // comparisons below are reliable.
    const std::shared_ptr<TTF_Font> held = FontCache::open(kFont, 20);
    TextLabel second(kFont, 20);
    EXPECT_EQ(FontCache::open(kFont, 20), held);
    EXPECT_NE(FontCache::open(kFont, 21), held);
    EXPECT_EQ(second.fontHeight(), first->fontHeight());
    first.reset();
    EXPECT_TRUE(second.renderBlended("still drawn")) << "the first label's going left the font open";
    EXPECT_TRUE(second.draw(list_, 10, 10));
    EXPECT_EQ(FontCache::open("/no/such/font.ttf", 20), nullptr);
}

// A screen file may name any path as its font: what is not a plain file of
// a font's size is no font, and is never read to its (endless) end.
TEST_F(TextScreen, OnlyAPlainFileOfAFontsSizeOpensAsAFont)
{
    // The first two are devices that deliver bytes without end, the other two lead to folders;
    // none is a plain file, so each must give null.
    for (const char* path : {"/dev/zero", "/dev/urandom", "/proc/self", "/"})
        EXPECT_EQ(FontCache::open(path, 20), nullptr) << path;
}

}  // namespace
