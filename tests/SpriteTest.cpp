/*
 * Checks how sprites load pictures from a bag, keep them as frames and draw them, mostly by
 * reading pixels back from the screen surface. Before each test the fixture writes a bag of small
 * pictures, opens it and paints the screen black, so that a pixel of 0 means nothing was drawn
 * there. Tests of a single sprite pass a bag entry to loadFrame and compare what was printed.
 * Strips, groups and reloads go through the sprite manager, which answers with null when it
 * refuses.
 */
#include "DummyScreen.h"
#include "ui/DirtyRectList.h"
#include "files/BagWriter.h"
#include "files/StructuredStorage.h"
#include "ui/Sprite.h"
#include "ui/SpriteManager.h"
#include "ui/SpriteStrip.h"

#include "ImageWriter.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Picture = ImageWriter::Picture;

// Bands of 32 rows in distinct colours, so each strip frame can be told apart.
Picture bands(int width, int height)
{
    // The band number starts at 1, so the first band is 0x101010 and cannot be mistaken for the
    // black screen. Row 40 gives 40 / 32 + 1 = 2, hence 0x202020.
    Picture p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.at(x, y) = 0x101010u * uint32_t(y / 32 + 1);
    return p;
}

// Returns the colour as 0xRRGGBB whatever the channel order of the screen, so tests can compare it
// with the colours they gave the pictures.
uint32_t screenPixel(int x, int y)
{
    SDL_Surface* s = SDL_GetVideoSurface();
    SDL_LockSurface(s);
    // The pitch is in bytes and may be more than the width needs, so it is divided by 4 to step in
    // whole pixels. This holds for a screen of 32 bits per pixel only.
    const uint32_t value = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

class SpriteTest : public DummyScreenTest {
protected:

    void SetUp() override
    {
        // Several entries differ in one point only: lower.png from red.PNG in the case of its
        // extension, and fake.PNG holds JPEG data under a PNG name.
        BagWriter writer;
        writer.add("Pics\\red.PNG", ImageWriter::png(Picture(20, 10, 0xFF0000)));
        writer.add("Pics\\lower.png", ImageWriter::png(Picture(20, 10, 0xFF0000)));
        writer.add("Pics\\fake.PNG", ImageWriter::jpeg(Picture(16, 16, 0x00FF00)));
        writer.add("Pics\\photo.JPG", ImageWriter::jpeg(Picture(16, 16, 0x00FF00)));
        writer.add("Pics\\plain.BMP", ImageWriter::bmp(Picture(8, 4, 0x0000FF)));
        // The eight bytes are the genuine PNG signature, so the entry is recognised as a PNG and
        // fails only when it is decoded.
        writer.add("Pics\\broken.PNG", std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture");
        writer.add("Pics\\strip.PNG", ImageWriter::png(bands(64, 256)));
        // Each of the four pictures has a size of its own, so a test can tell by width and height
        // which one a frame holds.
        for (int i = 0; i < 4; ++i)
            writer.add("Pics\\f" + std::to_string(i) + ".PNG", ImageWriter::png(Picture(10 + i, 20 + i, 0x808080)));
        ASSERT_TRUE(writer.write(folder.file("Data.bag"))) << writer.error();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(bags.init(folder.file("Data.bag")));
        testing::internal::GetCapturedStdout();
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        // The list handed to every draw covers the whole screen, so the tests may draw wherever
        // they like.
        screen.setWholeScreen();
    }

    // Loads one picture as frame 0 of a new sprite; returns what was printed.
    std::string load(Sprite& sprite, const std::string& name, bool* ok = nullptr, int frame = 0)
    {
        // The look-up happens inside the capture as well, because its warning about a missing
        // entry is part of the text the tests expect.
        testing::internal::CaptureStdout();
        const bool loaded = sprite.loadFrame(bags.findEntry(name), frame);
        const std::string out = testing::internal::GetCapturedStdout();
        if (ok)
            *ok = loaded;
        return out;
    }

    ScratchFolder folder;
    DirtyRectList screen;
};

TEST_F(SpriteTest, TheStoredExtensionAndTheContentChooseTheDecoder)
{
    const struct {
        const char* name;
        bool loads;
        const char* message;
    } cases[] = {
        {"Pics\\red.PNG", true, ""},
        {"pics\\RED.png", true, ""},  // the lookup ignores case, the stored name decides
        {"Pics\\photo.JPG", true, ""},
        {"Pics\\plain.BMP", true, ""},
        {"Pics\\lower.png", false, "Couldn't find appropriate image loader\n"},
        {"Pics\\fake.PNG", false, "Couldn't find appropriate image loader\n"},
        {"Pics\\none.PNG", false,
         "WARNING: Can't find structured storage file <Pics\\none.PNG> for reading\n"
         "ERROR: passed an invalid data accessor..\nCouldn't find appropriate image loader\n"},
    };
    for (const auto& c : cases) {
        // A new sprite for each case, so that the frame count shows what this load alone did: one
        // frame after success, none after a refusal.
        Sprite sprite(false);
        bool ok = false;
        const std::string out = load(sprite, c.name, &ok);
        EXPECT_EQ(ok, c.loads) << c.name;
        EXPECT_EQ(out, c.message) << c.name;
        EXPECT_EQ(sprite.frameCount(), c.loads ? 1u : 0u) << c.name;
    }
}

TEST_F(SpriteTest, APictureThatDoesNotDecodeIsReported)
{
    Sprite sprite(false);
    bool ok = true;
    const std::string out = load(sprite, "Pics\\broken.PNG", &ok);
    EXPECT_FALSE(ok);
    // rfind with position 0 asks whether the text begins with these words. The reason after them
    // comes from the image library and is left open.
    EXPECT_EQ(out.rfind("Couldn't load image, Reason: ", 0), 0u) << out;
}

TEST_F(SpriteTest, DataClaimedPastTheEndOfTheFileFailsCleanly)
{
    // A PNG entry whose size runs far past the end of a file cut short.
    const std::string png = ImageWriter::png(Picture(40, 40, 0x123456));
    const std::string name = "Big.PNG";
    std::string bytes;
    // Appends the lowest n bytes of v, the lowest first.
    auto le = [&bytes](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(char((v >> (8 * i)) & 0xFF));
    };
    // The length of everything before the picture data: 4 + 2 bytes, then 1 for the name's length,
    // 7 for the name and 4 for the size, 18 in all.
    le(uint32_t(6 + 5 + name.size()), 4);
    le(1, 2);
    bytes.push_back(char(name.size()));
    bytes += name;
    // The size is chosen so that adding it to the start of the data overflows 32 bits: 18 +
    // 0xFFFFFFF0 leaves 2. A limit check that adds the two in 32 bits would let it through.
    le(0xFFFFFFF0u, 4);
    bytes += png.substr(0, png.size() / 2);
    writeFile(folder.file("Cut.bag"), bytes);
    bags.release();
    testing::internal::CaptureStdout();
    // The bag must still open, since the false size is to come to light only when the entry is
    // loaded.
    ASSERT_TRUE(bags.init(folder.file("Cut.bag")));
    testing::internal::GetCapturedStdout();
    Sprite sprite(false);
    bool ok = true;
    const std::string out = load(sprite, "Big.PNG", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(out.rfind("Couldn't load image, Reason: ", 0), 0u) << out;
}

TEST_F(SpriteTest, FramesGrowTheListAndTheRectFollowsTheLastStored)
{
    Sprite sprite(false);
    for (int i = 0; i < 4; ++i)
        load(sprite, "Pics\\f" + std::to_string(i) + ".PNG", nullptr, i);
    EXPECT_EQ(sprite.frameCount(), 4u);
    // The rect has the size of the picture stored last, 10 + 3 by 20 + 3, while frameWidth answers
    // for the frame asked about.
    EXPECT_EQ(sprite.rect().w, 13);
    EXPECT_EQ(sprite.rect().h, 23);
    EXPECT_EQ(sprite.frameWidth(1), 11);

    Sprite gappy(false);
    bool ok = false;
    // Storing at frame 2 of an empty sprite makes the list three long and leaves frames 0 and 1
    // without a picture.
    load(gappy, "Pics\\red.PNG", &ok, 2);
    ASSERT_TRUE(ok);
    EXPECT_EQ(gappy.frameCount(), 3u);
    EXPECT_FALSE(gappy.draw(screen, 0, 0, 0));  // empty frames are never drawn
    EXPECT_TRUE(gappy.draw(screen, 0, 0, 2));
}

TEST_F(SpriteTest, DrawTakesTheCurrentFrameForMinusOneAndRefusesOthersOutOfRange)
{
    Sprite sprite(false);
    load(sprite, "Pics\\red.PNG", nullptr, 0);
    load(sprite, "Pics\\photo.JPG", nullptr, 1);
    // Makes the red picture current although the green one was loaded after it, so the -1 below
    // must come out red.
    sprite.setCurrentFrame(0);
    EXPECT_TRUE(sprite.draw(screen, 100, 100, -1));
    EXPECT_EQ(screenPixel(105, 105), 0xFF0000u);
    EXPECT_EQ(screenPixel(99, 105), 0u);
    // With two frames, 2 is the first number past the end. Of the negative numbers tried, -1
    // stands for the current frame and -2 is refused.
    EXPECT_FALSE(sprite.draw(screen, 300, 300, 2));
    EXPECT_FALSE(sprite.draw(screen, 300, 300, -2));
    EXPECT_EQ(screenPixel(301, 301), 0u);

    sprite.setPosition(200, 50);
    sprite.setCurrentFrame(1);
    EXPECT_TRUE(sprite.drawAtPosition(screen));
    const uint32_t green = screenPixel(205, 55);
    // JPEG does not keep colours exactly, so the green is held to bounds instead of one value.
    EXPECT_LT((green >> 16) & 0xFF, 0x10u);
    EXPECT_GT((green >> 8) & 0xFF, 0xF0u);
}

TEST_F(SpriteTest, StripFramesAreBandsOfThePicture)
{
    // The number of frames is the picture's 256 rows divided by the frame height: 256 / 32 = 8 and
    // 256 / 128 = 2. A size of 0, 0 gives frames of 64 rows, so 4. The width asked for has no
    // effect: with 1 the frames are still 64 wide.
    const struct {
        Point frameSize;
        unsigned frames;
        int frameHeight;
    } cases[] = {{Point(0, 0), 4, 64}, {Point(64, 32), 8, 32}, {Point(1, 128), 2, 128}};
    for (const auto& c : cases) {
        Sprite* strip = sprites.loadSpriteCollection("Pics\\strip.PNG", 5, c.frameSize, true);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->frameCount(), c.frames) << c.frameSize.y;
        // Frame 3 does not exist in the strip of two, yet it gets an answer, as all frames of a
        // strip share one size.
        EXPECT_EQ(strip->frameHeight(3), c.frameHeight);
        EXPECT_EQ(strip->frameWidth(3), 64);
        EXPECT_EQ(strip->rect().w, 64);
        EXPECT_FALSE(strip->draw(screen, 0, 0, int(c.frames))) << "frame past the last";
        EXPECT_FALSE(strip->draw(screen, 0, 0, -1)) << "-1 is no frame of a strip";
    }
    // Frame 1 of 32-row frames is the second band.
    Sprite* strip = sprites.loadSpriteCollection("Pics\\strip.PNG", 5, Point(64, 32), true);
    ASSERT_TRUE(strip->draw(screen, 500, 500, 1));
    // The band fills rows 500 to 531. Row 532 must still be black, or part of the next band was
    // drawn too.
    EXPECT_EQ(screenPixel(510, 500), 0x202020u);
    EXPECT_EQ(screenPixel(510, 531), 0x202020u);
    EXPECT_EQ(screenPixel(510, 532), 0u);
}

TEST_F(SpriteTest, AlphaMustLieStrictlyBetweenItsBounds)
{
    Sprite sprite(false);
    load(sprite, "Pics\\red.PNG");
    // 1.0 is still accepted and 1.0001 is not. The alpha is cut down, not rounded: 0.5 * 255 =
    // 127.5 becomes 127. NAN compares false with everything, so it is refused only if the check
    // asks whether the value lies inside the bounds.
    const struct {
        float alpha;
        int frame;
        bool accepted;
        int surfaceAlpha;
    } cases[] = {
        {1.0f, 0, true, 255},   {0.5f, 0, true, 127},     {0.0001f, 0, false, -1}, {1.0001f, 0, false, -1},
        {0.0f, 0, false, -1},   {-1.0f, 0, false, -1},    {NAN, 0, false, -1},     {0.5f, 1, false, -1},
        {0.5f, -1, false, -1},
    };
    for (const auto& c : cases) {
        // The surface is set to 7 before each case, a value none of the accepted ones gives, so a
        // refused call can be seen to have left it alone.
        SDL_SetAlpha(sprite.frameSurface(0), SDL_SRCALPHA, 7);
        EXPECT_EQ(sprite.setAlpha(c.alpha, c.frame), c.accepted) << c.alpha << " frame " << c.frame;
        const int expected = c.accepted ? c.surfaceAlpha : 7;
        EXPECT_EQ(sprite.frameSurface(0)->format->alpha, expected) << c.alpha;
    }
}

TEST_F(SpriteTest, AColourKeyMakesItsColourSeeThrough)
{
    Sprite sprite(false);
    load(sprite, "Pics\\red.PNG");
    SDL_Surface* frame = sprite.frameSurface(0);
    EXPECT_FALSE(sprite.setColorKey(SDL_MapRGB(frame->format, 255, 0, 0), 1));
    // The key is a pixel value, not a colour, so it has to be mapped with the format of the frame
    // it is set on.
    ASSERT_TRUE(sprite.setColorKey(SDL_MapRGB(frame->format, 255, 0, 0), 0));
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, SDL_MapRGB(SDL_GetVideoSurface()->format, 0, 0, 255));
    EXPECT_TRUE(sprite.draw(screen, 10, 10, 0));
    EXPECT_EQ(screenPixel(15, 15), 0x0000FFu);
}

TEST_F(SpriteTest, GroupsDrawInOrderAndRefuseBadRanges)
{
    SpriteManager& manager = sprites;
    Sprite* below = manager.loadSprite("Pics\\red.PNG", 0, 0, false);
    Sprite* above = manager.loadSprite("Pics\\plain.BMP", 2, 0, false);
    Sprite* own = manager.loadSprite("Pics\\photo.JPG", 1, 0, true);
    ASSERT_TRUE(below && above && own);
    // The groups are numbered 0 to 15, so 16 and -1 are the nearest numbers outside.
    EXPECT_EQ(manager.loadSprite("Pics\\red.PNG", 16, 0, false), nullptr);
    EXPECT_EQ(manager.loadSprite("Pics\\red.PNG", -1, 0, false), nullptr);
    // The blue picture lies wholly within the red one, and the owner-drawn green one would cover
    // both. A pixel under all three therefore shows which was drawn last.
    below->setPosition(40, 40);
    above->setPosition(44, 42);
    own->setPosition(40, 40);

    // The end of a range is not included: 3 to 3 is accepted and draws nothing, and 0 to 16 takes
    // in all groups. The start must itself be a group, so 16 to 16 is refused although it is empty
    // as well.
    const struct {
        int from, to;
        bool ok;
    } ranges[] = {{3, 3, true}, {0, 17, false}, {5, 4, false}, {-1, 2, false}, {16, 16, false}, {0, 16, true}};
    for (const auto& r : ranges)
        EXPECT_EQ(manager.renderGroups(screen, r.from, r.to), r.ok) << r.from << ".." << r.to;
    EXPECT_EQ(screenPixel(41, 41), 0xFF0000u);  // group 0, not covered by the owner-drawn sprite
    EXPECT_EQ(screenPixel(45, 43), 0x0000FFu);  // group 2 over group 0
}

TEST_F(SpriteTest, ReloadReplacesInPlaceOnlyWhenTheNewPictureLoads)
{
    SpriteManager& manager = sprites;
    manager.loadSprite("Pics\\red.PNG", 0, 0, false);
    Sprite* second = manager.loadSprite("Pics\\plain.BMP", 0, 0, false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id(), 1);
    EXPECT_EQ(manager.findById(1), second);
    EXPECT_EQ(manager.findById(-1), nullptr);

    // Three refusals: a picture that does not load, an id one past the last sprite, and a negative
    // id. After all of them the old sprite must still be in its slot.
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.reloadSprite(1, "Pics\\lower.png", 0, false), nullptr);
    EXPECT_EQ(manager.reloadSprite(2, "Pics\\red.PNG", 0, false), nullptr);
    EXPECT_EQ(manager.reloadSprite(-1, "Pics\\red.PNG", 0, false), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(manager.sprite(0, 1), second);

    Sprite* fresh = manager.reloadSprite(1, "Pics\\photo.JPG", 0, false);
    // The new sprite takes over both the id and the slot, so the group still counts two. From here
    // on the old pointer is no longer used.
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->id(), 1);
    EXPECT_EQ(manager.findById(1), fresh);
    EXPECT_EQ(manager.groupSize(0), 2u);
    manager.releaseSprites();
    EXPECT_EQ(manager.groupSize(0), 0u);
    EXPECT_EQ(manager.findById(0), nullptr);
}

}  // namespace
