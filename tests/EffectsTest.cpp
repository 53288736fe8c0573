/*
 * Drives single flying texts and the manager that owns them on a 1024 x 768 SDL screen, checking
 * positions, repaint marks, lifetimes and real pixels. No test waits for real time: each timer
 * reads the fixture's clock, which moves only when a test or the frame helper adds milliseconds to
 * it. A tick moves a text and marks areas in the dirty rectangle list, and drawing then works
 * through that same list, so the tests reset the list wherever they need to see one tick's marks
 * alone. Pixel checks compare the screen with a plain backdrop colour, so whatever differs from it
 * was drawn by an effect.
 */
#include "ui/DirtyRectList.h"
#include "ui/EffectsManager.h"
#include "ui/TextFlying.h"
#include "ui/TextLabel.h"
#include "rules/Point.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An absolute path, so the tests that look at glyph pixels need this font installed on the machine
// that runs them.
const char kFont[] = "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf";
const char kMissingFont[] = "/nonexistent/Fonts/times.ttf";
// Milliseconds per tick. One second is not a whole number of these: 24 steps make 984 ms and 25
// make 1025 ms, which is where the frame counts below come from.
const uint32_t kTick = 41;

// A timer on a clock the test moves by hand; it tells when it is deleted,
// which happens together with the flying text that owns it.
class ManualTimer : public Timer {
public:
    // The clock is taken by reference, so a timer handed over to an effect still sees every later
    // change to the test's counter. A null flag means that nobody asks about the deletion.
    ManualTimer(const uint32_t& clock, bool* gone) : clock_(clock), gone_(gone) {}
    ~ManualTimer() override
    {
        if (gone_)
            *gone_ = true;
    }

protected:
    uint32_t _now() const override { return clock_; }

private:
    const uint32_t& clock_;
    bool* gone_;
};

// SDL_Rect has 16-bit fields, and brace initialisation refuses to narrow an int without a cast.
// Values must fit those fields: a negative x or y is kept, a negative width would wrap to a large
// one.
SDL_Rect R(int x, int y, int w, int h)
{
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

// SDL_Rect has no equality operator; comparing these strings checks all four fields at once and
// prints both rectangles when they differ.
std::string str(const SDL_Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + ", " +
           std::to_string(r.h) + ")";
}

// Whether every pixel of `area` that is on the 1024 x 768 screen lies in
// one of the listed rectangles.
bool covers(const DirtyRectList& list, const SDL_Rect& area)
{
    // The area is clipped to the screen first, so the parts beyond an edge need no mark, and an
    // area that is empty or wholly off the screen counts as covered. The sums are done in int,
    // wider than the 16-bit fields.
    for (int y = std::max<int>(area.y, 0); y < std::min(area.y + area.h, 768); ++y) {
        for (int x = std::max<int>(area.x, 0); x < std::min(area.x + area.w, 1024); ++x) {
            bool found = false;
            // Each pixel is looked up by itself, so several rectangles may cover the area between
            // them; no single one has to hold it all.
            for (unsigned i = 0; i < list.count() && !found; ++i) {
                const SDL_Rect& r = list.rect(i);
                found = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            }
            if (!found)
                return false;
        }
    }
    return true;
}

// A 1024 x 768 screen painted with a plain backdrop, SDL_ttf running, a
// clock at 5000 ms and an empty effects manager.
class EffectsScreen : public testing::Test {
protected:
    void SetUp() override
    {
        // The last argument 0 leaves a driver already named in the environment in place. This has
        // to come before SDL_Init, which picks the video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen_ = SDL_SetVideoMode(1024, 768, 32, 0);
        ASSERT_NE(screen_, nullptr) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        backdropPixel_ = SDL_MapRGB(screen_->format, 0x40, 0x60, 0x80);
        // The backdrop takes the screen's own colour masks, so one mapped pixel value is right for
        // filling both surfaces and for the comparisons later. The zero alpha mask makes it a
        // picture without alpha.
        backdrop_ = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_->w, screen_->h, 32, screen_->format->Rmask,
                                         screen_->format->Gmask, screen_->format->Bmask, 0);
        ASSERT_NE(backdrop_, nullptr);
        ASSERT_EQ(SDL_FillRect(backdrop_, nullptr, backdropPixel_), 0);
        ASSERT_EQ(SDL_FillRect(screen_, nullptr, backdropPixel_), 0);
        manager_.release();
    }
    void TearDown() override
    {
        // The effects' fonts must go before SDL_ttf does.
        manager_.release();
        // The backdrop is the test's own and may still be null if the set-up stopped early, which
        // SDL_FreeSurface accepts. The screen belongs to SDL and goes with SDL_Quit, so it is not
        // freed here.
        SDL_FreeSurface(backdrop_);
        TTF_Quit();
        SDL_Quit();
    }

    // Builds a white text on the fixture's clock, setting the text before the motion. The caller
    // owns the result until it moves it into the manager. The lifetime is in milliseconds, and dx
    // and dy are pixels per tick.
    std::unique_ptr<TextFlying> make(const std::string& text, const Point& at, float dx, float dy, uint32_t lifetime,
                                     const char* font = kFont, bool* gone = nullptr)
    {
        auto effect = std::make_unique<TextFlying>(std::make_unique<ManualTimer>(now_, gone));
        effect->setText(font, 24, 255, 255, 255, 255, text);
        effect->setMotion(at, dx, dy, lifetime);
        return effect;
    }

    // The screen pixel as an SDL colour value, for comparing with the backdrop.
    Uint32 pixel(int x, int y) const
    {
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
        // pixels. Nothing checks the range: x and y must lie on the screen.
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen_->pixels) + y * screen_->pitch)[x];
    }

    // The number of pixels in `area` that no longer show the backdrop.
    int painted(const SDL_Rect& area) const
    {
        int n = 0;
        // The top byte is masked off because the 32-bit screen keeps no colour there. Unlike
        // covers, this does not clip, so the area must lie wholly on the screen.
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                n += (pixel(x, y) & 0xffffff) != (backdropPixel_ & 0xffffff);
        return n;
    }

    // One frame of the game as far as the effects go: tick, repaint the
    // backdrop where something changed, draw the effects above it, send.
    void frame(DirtyRectList& list)
    {
        // The order matters. The tick marks where each text was and where it is now, the backdrop
        // then wipes both places, and only after that are the texts drawn. Resetting the list last
        // leaves the next frame with nothing but its own marks.
        now_ += kTick;
        EXPECT_TRUE(manager_.tick(list));
        list.blit(backdrop_, nullptr, R(0, 0, 0, 0));
        EXPECT_TRUE(manager_.render(list));
        list.flush();
        list.reset();
    }

    uint32_t now_ = 5000;
    SDL_Surface* screen_ = nullptr;
    SDL_Surface* backdrop_ = nullptr;
    EffectsManager manager_;
    Uint32 backdropPixel_ = 0;
};

// ---------------------------------------------------------------------------
// A flying text

TEST_F(EffectsScreen, TextIsColouredFaceOverBlackShadow)
{
    auto effect = make("+12", Point(200, 300), 0.0f, -1.5f, 1000);
    const TextLabel* face = effect->face();
    const TextLabel* shadow = effect->shadow();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(face->surface(), nullptr);
    ASSERT_NE(shadow->surface(), nullptr);

    EXPECT_EQ(face->foreground().r, 255);
    EXPECT_EQ(face->foreground().unused, 255);
    EXPECT_EQ(shadow->foreground().r, 0);
    EXPECT_EQ(shadow->foreground().g, 0);
    EXPECT_EQ(shadow->foreground().b, 0);
    EXPECT_EQ(shadow->foreground().unused, 255);
    // The face is smoothed over the screen (a picture with its own alpha),
    // the shadow has hard edges (a keyed palette picture).
    EXPECT_NE(face->surface()->format->Amask, 0u);
    EXPECT_EQ(shadow->surface()->format->BitsPerPixel, 8);

    EXPECT_EQ(str(face->rect()), str(R(200, 300, face->rect().w, face->rect().h)));
    EXPECT_EQ(str(shadow->rect()), str(R(201, 301, face->rect().w, face->rect().h)));

    DirtyRectList list;  // whole screen
    ASSERT_TRUE(effect->draw(list));
    int black = 0;
    // The shadow lies one pixel right of and below the face, so the search runs past the face's
    // own size to take in the shadow's last column and row.
    for (int y = 300; y < 302 + face->rect().h; ++y)
        for (int x = 200; x < 202 + face->rect().w; ++x)
            black += (pixel(x, y) & 0xffffff) == (SDL_MapRGB(screen_->format, 0, 0, 0) & 0xffffff);
    EXPECT_GT(black, 0) << "no shadow to see";

    // The face is drawn last: where it is fully opaque it shows, not the
    // shadow below it.
    SDL_Surface* s = face->surface();
    ASSERT_EQ(SDL_LockSurface(s), 0);
    int checked = 0;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x], s->format, &r,
                        &g, &b, &a);
            // Only fully opaque pixels prove the order of drawing; the smoothed edges let the
            // shadow or the backdrop through. The face is white, the shadow has red 0 and the
            // backdrop red 0x40, so a red of 250 or more can only be the face, with a little room
            // for rounding in the blend.
            if (a != 255)
                continue;
            Uint8 sr, sg, sb;
            SDL_GetRGB(pixel(200 + x, 300 + y), screen_->format, &sr, &sg, &sb);
            EXPECT_GE(sr, 250) << "at (" << x << ", " << y << ")";
            ++checked;
        }
    }
    SDL_UnlockSurface(s);
    // Without this the loop would pass for a face that has no opaque pixel at all.
    EXPECT_GT(checked, 0);
}

TEST_F(EffectsScreen, StartsWhereItIsPutWhicheverSetterComesFirst)
{
    auto effect = std::make_unique<TextFlying>(std::make_unique<ManualTimer>(now_, nullptr));
    // With the motion set first there is no label to place yet, so the start has to be remembered
    // and applied once the text is made.
    effect->setMotion(Point(50, 60), 1.0f, 1.0f, 1000);
    effect->setText(kFont, 24, 255, 255, 0, 0, "+4");
    EXPECT_EQ(effect->face()->rect().x, 50);
    EXPECT_EQ(effect->face()->rect().y, 60);

    auto other = make("+4", Point(50, 60), 1.0f, 1.0f, 1000);  // text first, then motion
    EXPECT_EQ(other->face()->rect().x, 50);
    EXPECT_EQ(other->face()->rect().y, 60);
    EXPECT_EQ(other->shadow()->rect().x, 51);
    EXPECT_EQ(other->shadow()->rect().y, 61);
}

struct MoveCase {
    const char* name;
    Point start;
    float dx, dy;
    int ticks;
    // The position keeps its fractions from tick to tick and only the drawn place is truncated.
    // Four steps of 2.75 from 10 give 21; truncating at each step would give 18.
    float x, y;          // where the text is then
    int faceX, faceY;    // where it is drawn, truncated toward zero
    // The shadow's offset of one is added before truncating, not after. At x = -0.5 the face is
    // drawn at 0, and the shadow at 0.5 truncated, which is 0 as well and not 1.
    int shadowX, shadowY;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct; failures then show the case's name instead of its raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlyingMove : public EffectsScreen, public testing::WithParamInterface<MoveCase> {};

TEST_P(FlyingMove, MovesOneStepPerTickAndMarksBothAreas)
{
    const MoveCase& c = GetParam();
    // The lifetime is far longer than the few ticks of any case, so no text can expire while its
    // movement is measured.
    auto effect = make("+20", c.start, c.dx, c.dy, 100000);
    DirtyRectList list;
    for (int i = 0; i < c.ticks; ++i) {
        // The rectangles are copied before the tick, since the tick moves the labels; the list is
        // emptied too, so marks from an earlier tick cannot satisfy the checks.
        const SDL_Rect oldFace = effect->face()->rect();
        const SDL_Rect oldShadow = effect->shadow()->rect();
        list.reset();
        now_ += kTick;
        ASSERT_TRUE(effect->tick(list));
        EXPECT_TRUE(covers(list, oldFace)) << "the area left behind is not repainted, tick " << i;
        EXPECT_TRUE(covers(list, oldShadow)) << "tick " << i;
        EXPECT_TRUE(covers(list, effect->face()->rect())) << "tick " << i;
        EXPECT_TRUE(covers(list, effect->shadow()->rect())) << "tick " << i;
    }
    EXPECT_FLOAT_EQ(effect->x(), c.x);
    EXPECT_FLOAT_EQ(effect->y(), c.y);
    EXPECT_EQ(effect->face()->rect().x, c.faceX);
    EXPECT_EQ(effect->face()->rect().y, c.faceY);
    EXPECT_EQ(effect->shadow()->rect().x, c.shadowX);
    EXPECT_EQ(effect->shadow()->rect().y, c.shadowY);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FlyingMove,
    testing::Values(MoveCase{"RisesOneAndAHalf", Point(100, 200), 0.0f, -1.5f, 1, 100.0f, 198.5f, 100, 198, 101, 199},
                    MoveCase{"TwoSteps", Point(100, 200), 0.0f, -1.5f, 2, 100.0f, 197.0f, 100, 197, 101, 198},
                    MoveCase{"FractionsAddUp", Point(10, 10), 0.25f, 2.75f, 4, 11.0f, 21.0f, 11, 21, 12, 22},
                    MoveCase{"TruncatesTowardZero", Point(0, 0), -0.5f, -0.25f, 1, -0.5f, -0.25f, 0, 0, 0, 0},
                    MoveCase{"LeftOfTheScreen", Point(0, 5), -1.5f, 0.0f, 1, -1.5f, 5.0f, -1, 5, 0, 6}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

struct LifeCase {
    const char* name;
    uint32_t lifetime;
    uint32_t step;   // milliseconds between ticks
    // Time runs from the first tick, not from when the text is made, and a text expires only when
    // more than its lifetime has passed. With a lifetime of 100 and steps of 50, the ticks see 0,
    // 50, 100 and 150 ms: three return true and the fourth expires. A lifetime of 0 therefore
    // still gives one live tick.
    int ticksAlive;  // ticks that return true before the one that expires
};

void PrintTo(const LifeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FlyingLife : public EffectsScreen, public testing::WithParamInterface<LifeCase> {};

TEST_P(FlyingLife, ExpiresOnTheFirstTickAfterItsLifetimeAndMarksItsLastArea)
{
    const LifeCase& c = GetParam();
    auto effect = make("+8", Point(400, 300), 0.0f, -1.5f, c.lifetime);
    DirtyRectList list;
    int alive = 0;
    bool expired = false;
    // The second condition ends the loop one live tick beyond the expected number, so a text that
    // never expires fails the test instead of hanging it.
    while (!expired && alive <= c.ticksAlive) {
        list.reset();
        now_ += c.step;
        if (effect->tick(list))
            ++alive;
        else
            expired = true;
    }
    ASSERT_TRUE(expired) << "still alive after " << alive << " ticks";
    // The expiring tick does not move the text, so y has risen once for each live tick only: 25 of
    // them take it from 300 to 262.5. Steps of 1.5 are exact in a float, so plain equality holds.
    EXPECT_EQ(alive, c.ticksAlive);
    // The text stays where it was last drawn, and that area is marked so
    // that whatever lies below paints over it.
    EXPECT_EQ(effect->y(), 300.0f - 1.5f * c.ticksAlive);
    EXPECT_TRUE(covers(list, effect->face()->rect()));
    EXPECT_TRUE(covers(list, effect->shadow()->rect()));
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, FlyingLife,
                         testing::Values(LifeCase{"OneSecondAtTheGameTick", 1000, kTick, 25},
                                         LifeCase{"ReachingTheLifetimeIsNotPassingIt", 100, 50, 3},
                                         LifeCase{"ExactMultiple", 82, kTick, 3},
                                         LifeCase{"NoLifetime", 0, kTick, 1},
                                         LifeCase{"OneLongTick", 1000, 5000, 1}),
                         [](const testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

TEST_F(EffectsScreen, WithoutItsFontItDrawsNothingAndStillExpiresOnTime)
{
    auto effect = make("+2", Point(10, 10), 0.0f, -1.5f, 100, kMissingFont);
    DirtyRectList list;
    EXPECT_FALSE(effect->draw(list));
    list.reset();
    int alive = 0;
    for (int i = 0; i < 10; ++i) {
        now_ += 50;
        if (!effect->tick(list))
            break;
        ++alive;
    }
    // The same count as with a font: the ticks see 0, 50 and 100 ms and live, then 150 ms passes
    // the lifetime of 100.
    EXPECT_EQ(alive, 3);
    EXPECT_EQ(list.count(), 0u) << "nothing was drawn, so nothing needs repainting";
    EXPECT_EQ(painted(R(0, 0, 1024, 768)), 0);
}

// ---------------------------------------------------------------------------
// The effects manager

TEST_F(EffectsScreen, ManagerTakesEffectsAndRefusesNone)
{
    EffectsManager& manager = manager_;
    EXPECT_FALSE(manager.add(nullptr));
    EXPECT_EQ(manager.count(), 0u);

    auto first = make("+1", Point(10, 10), 0.0f, -1.5f, 1000);
    auto second = make("+1", Point(20, 10), 0.0f, -1.5f, 1000);
    const TextFlying* firstSeen = first.get();
    const TextFlying* secondSeen = second.get();
    EXPECT_TRUE(manager.add(std::move(first)));
    EXPECT_TRUE(manager.add(std::move(second)));
    EXPECT_FALSE(manager.add(nullptr));
    ASSERT_EQ(manager.count(), 2u);
    EXPECT_EQ(manager.effect(0), firstSeen);
    EXPECT_EQ(manager.effect(1), secondSeen);
    // An index just past the end gives null, and the refused null took up no place.
    EXPECT_EQ(manager.effect(2), nullptr);
}

TEST_F(EffectsScreen, ManagerDeletesEachExpiredEffectAndKeepsTheOthersInOrder)
{
    // Expired effects side by side: deleting one must not skip the next.
    const uint32_t lifetimes[] = {0, 0, 100000, 0, 100000, 0};
    const int count = sizeof(lifetimes) / sizeof(lifetimes[0]);
    bool gone[count] = {};
    // These pointers own nothing, as the effects move into the manager; they are only compared, to
    // show that the survivors are the same objects in the order they were added.
    std::vector<const TextFlying*> keep;
    EffectsManager& manager = manager_;
    for (int i = 0; i < count; ++i) {
        auto effect = make("+6", Point(100 * i, 500), 0.0f, -1.5f, lifetimes[i], kFont, &gone[i]);
        if (lifetimes[i] != 0)
            keep.push_back(effect.get());
        ASSERT_TRUE(manager.add(std::move(effect)));
    }

    DirtyRectList list;
    now_ += kTick;
    EXPECT_TRUE(manager.tick(list));
    // The first tick starts each effect's time, so even a lifetime of 0 has not been passed yet.
    // At the second tick 41 ms have gone by, and the four effects with lifetime 0 are deleted
    // while the third and fifth stay.
    EXPECT_EQ(manager.count(), static_cast<std::size_t>(count)) << "none had passed its lifetime yet";
    now_ += kTick;
    EXPECT_TRUE(manager.tick(list));
    ASSERT_EQ(manager.count(), keep.size());
    for (std::size_t i = 0; i < keep.size(); ++i)
        EXPECT_EQ(manager.effect(i), keep[i]);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(gone[i], lifetimes[i] == 0) << "effect " << i;
}

TEST_F(EffectsScreen, ManagerDrawsEveryEffectPassingOverOnesThatCannot)
{
    EffectsManager& manager = manager_;
    // The effect that cannot draw goes in first, so a render that stopped at the first failure
    // would leave the other two unpainted.
    ASSERT_TRUE(manager.add(make("+4", Point(100, 100), 0.0f, -1.5f, 1000, kMissingFont)));
    ASSERT_TRUE(manager.add(make("+4", Point(300, 300), 0.0f, -1.5f, 1000)));
    ASSERT_TRUE(manager.add(make("+4", Point(600, 400), 0.0f, -1.5f, 1000)));

    DirtyRectList list;  // whole screen
    EXPECT_TRUE(manager.render(list));
    EXPECT_GT(painted(manager.effect(1)->face()->rect()), 0);
    EXPECT_GT(painted(manager.effect(2)->face()->rect()), 0);
    // The two boxes do not overlap, so no pixel is counted twice, and equal sums mean the whole
    // screen holds nothing outside them, the place of the fontless text included.
    EXPECT_EQ(painted(R(0, 0, 1024, 768)),
              painted(R(300, 300, 200, 100)) + painted(R(600, 400, 200, 100)))
        << "drawn somewhere else";
}

TEST_F(EffectsScreen, ReleaseDeletesEveryEffect)
{
    EffectsManager& manager = manager_;
    bool gone[3] = {};
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(manager.add(make("+2", Point(50 * i, 50), 0.0f, -1.5f, 100000, kFont, &gone[i])));
    manager.release();
    EXPECT_EQ(manager.count(), 0u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(gone[i]) << "effect " << i;

    // Nothing is left to tick or draw.
    DirtyRectList list;
    list.reset();
    EXPECT_TRUE(manager.tick(list));
    EXPECT_EQ(list.count(), 0u);
    // The whole screen is marked again so that an effect still held would show up in the pixels
    // rather than be clipped away by an empty list.
    list.setWholeScreen();
    EXPECT_TRUE(manager.render(list));
    EXPECT_EQ(painted(R(0, 0, 1024, 768)), 0);
}

TEST_F(EffectsScreen, RisingTextsLeaveNoTrailAndVanishWhenTheirTimeIsUp)
{
    // Two scores fly over the backdrop frame by frame, as in the game: at
    // every frame the screen shows the backdrop except under the texts, and
    // once they expire nothing of them is left.
    EffectsManager& manager = manager_;
    ASSERT_TRUE(manager.add(make("+15", Point(300, 400), 0.0f, -1.5f, 1000)));
    ASSERT_TRUE(manager.add(make("+15", Point(500, 400), 0.5f, -1.5f, 1000)));

    DirtyRectList list;  // the first frame paints everything
    int frames = 0;
    // The limit of 100 frames keeps the test from running forever if a text never expires.
    while (manager.count() > 0 && frames < 100) {
        frame(list);
        ++frames;
        int underTexts = 0;
        for (std::size_t i = 0; i < manager.count(); ++i) {
            const SDL_Rect face = manager.effect(i)->face()->rect();
            // face and shadow together
            underTexts += painted(R(face.x, face.y, face.w + 1, face.h + 1));
        }
        // The texts start 200 pixels apart and drift sideways by half a pixel a frame at most, so
        // their boxes stay apart and the sum counts no pixel twice. In the frame where both expire
        // the sum is 0, so the whole screen must be backdrop again.
        ASSERT_EQ(painted(R(0, 0, 1024, 768)), underTexts) << "a trail is left at frame " << frames;
        if (manager.count() > 0) {
            ASSERT_GT(underTexts, 0) << "nothing drawn at frame " << frames;
        }
    }
    // The first frame sees 0 ms passed and the 25th sees 984, still within 1000; the 26th sees
    // 1025, and the manager drops both texts before anything is drawn.
    EXPECT_EQ(frames, 26) << "25 frames of a second at the game's tick, gone at the next";
    EXPECT_EQ(manager.count(), 0u);
    EXPECT_EQ(painted(R(0, 0, 1024, 768)), 0);
}

}  // namespace
