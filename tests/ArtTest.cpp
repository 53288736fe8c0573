// The built art: every picture the game looks up is in one of the two bags,
// decodes with the game's own decoder choice and has the size, frame count
// and clean colour-key edges that the game needs.
#include "DummyScreen.h"
#include "files/StructuredStorage.h"
#include "ui/Sprite.h"
#include "ui/SpriteManager.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kDataFolder = TESSARK_TEST_DATA_OUT;

// Pictures are keyed by these colours.
constexpr uint32_t kRed = 0xFF0000, kPlum = 0x210021, kMagenta = 0xFF00FF, kBlack = 0x000000;
// Has bits above the 24 that readPixels() fills, so no pixel can ever equal it.
constexpr uint32_t kNoKey = 0xFFFFFFFF;

// A picture copied out of its surface: 0xRRGGBB values row by row, without the padding a surface
// may have at the end of a row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    // Does not check its arguments, so callers stay inside the picture. At width 160, pixel (3, 2)
    // is element 2 * 160 + 3 = 323.
    uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

// Turns a surface of whatever pixel format into plain 24-bit colours, so that the tests can
// compare them with the key constants. Alpha is dropped.
Pixels readPixels(SDL_Surface* s)
{
    Pixels p;
    p.width = s->w;
    p.height = s->h;
    p.rgb.resize(size_t(s->w) * size_t(s->h));
    // SDL allows the pixels of some surfaces to be read only between lock and unlock.
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are found by pitch, which counts bytes and can be larger than width times pixel
            // size.
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            uint32_t value = 0;
            // Copies only as many bytes as a pixel has; a plain 32-bit read would run into the
            // next pixel of a 24-bit picture and could be misaligned.
            std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(value, s->format, &r, &g, &b);
            p.rgb[size_t(y) * size_t(s->w) + size_t(x)] = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        }
    SDL_UnlockSurface(s);
    return p;
}

// Adds up the differences of the blue, green and red channels, from 0 for equal colours to 765 for
// black against white. Red 0xFF0000 against 0xE01010 gives 31 + 16 + 16 = 63.
int distance(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = int(a >> shift & 0xFF) - int(b >> shift & 0xFF);
        sum += d < 0 ? -d : d;
    }
    return sum;
}

// Key pixels that cannot be reached from the picture's border through other
// key pixels: holes that would show whatever lies behind the picture.
int keyHoles(const Pixels& p, uint32_t key)
{
    // A flood fill over the four direct neighbours: key pixels that touch only at a corner do not
    // connect. A 3 x 3 ring of shape around one key pixel therefore counts as one hole, even with
    // key all round the ring.
    std::vector<char> seen(p.rgb.size(), 0);
    std::vector<std::pair<int, int>> stack;
    // Starts from every border pixel, since the outer key area may be split into parts by a shape
    // that reaches the edge. Corners go in twice, which the seen check below absorbs.
    for (int x = 0; x < p.width; ++x) {
        stack.push_back({x, 0});
        stack.push_back({x, p.height - 1});
    }
    for (int y = 0; y < p.height; ++y) {
        stack.push_back({0, y});
        stack.push_back({p.width - 1, y});
    }
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        // Neighbours are pushed without a look at the edges, so the range check must come before
        // the index is worked out.
        if (x < 0 || y < 0 || x >= p.width || y >= p.height)
            continue;
        const size_t i = size_t(y) * size_t(p.width) + size_t(x);
        // Pixels are marked when taken off the stack, not when put on it, so one may wait there
        // several times; only its first visit spreads further.
        if (seen[i] || p.rgb[i] != key)
            continue;
        seen[i] = 1;
        stack.push_back({x + 1, y});
        stack.push_back({x - 1, y});
        stack.push_back({x, y + 1});
        stack.push_back({x, y - 1});
    }
    int holes = 0;
    for (size_t i = 0; i < p.rgb.size(); ++i)
        if (p.rgb[i] == key && !seen[i])
            ++holes;
    return holes;
}

// Shape pixels next to the key whose colour lies close to the key: a soft
// edge blended with the key, which shows as a coloured fringe in the game.
int fringePixels(const Pixels& p, uint32_t key)
{
    int fringe = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const uint32_t c = p.at(x, y);
            // Only an exact match is key. A pixel one step away from it is already shape, and the
            // likeliest fringe.
            if (c == key)
                continue;
            // The range test in each pair comes first and keeps at() inside the picture along the
            // edges.
            const bool nextToKey = (x > 0 && p.at(x - 1, y) == key) || (x + 1 < p.width && p.at(x + 1, y) == key) ||
                                   (y > 0 && p.at(x, y - 1) == key) || (y + 1 < p.height && p.at(x, y + 1) == key);
            // With a red key, 0xC01818 lies 63 + 24 + 24 = 111 away and counts as fringe; 0xA02020
            // lies 95 + 32 + 32 = 159 away and does not.
            if (nextToKey && distance(c, key) < 120)
                ++fringe;
        }
    return fringe;
}

// Chooses the call in ArtTest::load(): Single loads the picture as frame 0, Strip has it cut into
// frames.
enum class Load { Single, Strip };

// One picture and what must hold for it. The same rows drive the size, tile and edge tests, so a
// picture added to everyLookup() is covered by each test whose filter it passes.
struct Expect {
    std::string name;  // as the game spells it
    Load load;
    int frameW, frameH;  // strip frame size as the game asks for it; (0, 0) square
    int width, height;   // expected picture width and frame height; 0 = any
    int minFrames;
    uint32_t key;        // kNoKey when the picture is opaque
    bool solidShape;     // the key may surround the shape but never make holes in it
};

// For "Gold" and 7 the name is Tiles\Gold\Tile_Gold_07.PNG, with the number padded to two digits.
std::string tileName(const char* variant, int n)
{
    char name[64];
    std::snprintf(name, sizeof name, "Tiles\\%s\\Tile_%s_%02d.PNG", variant, variant, n);
    return name;
}

// The list the tests walk through, built anew at each call. Rows with width 0 leave the size open,
// and rows with kNoKey are passed over by the edge test.
std::vector<Expect> everyLookup()
{
    std::vector<Expect> list;
    const char* variants[3] = {"Gold", "Silver", "Bronze"};
    // Gives 3 * 43 = 129 tile pictures. Their size is left open here because
    // TilesShareOneSizeThatFitsTheBoard checks it for all of them together.
    for (const char* v : variants)
        for (int n = 0; n < 43; ++n)
            list.push_back({tileName(v, n), Load::Single, 0, 0, 0, 0, 1, kRed, true});
    list.push_back({"Tiles\\Tile_Hover_00.png", Load::Strip, 0, 0, 0, 0, 8, kPlum, false});
    list.push_back({"Tiles\\Tile_Hint_00.png", Load::Single, 0, 0, 0, 0, 1, kPlum, false});
    list.push_back({"Tiles\\Tile_Select_00.png", Load::Strip, 0, 0, 0, 0, 6, kPlum, false});
    // Shadows are keyed by plum and may have holes, so beyond loading without a warning little is
    // asked of them.
    const char* shadows[12] = {"Drop_NormalTop_00.png",     "Drop_NormalSide_00.png",     "Drop_SpiralTop_05.png",
                               "Drop_SpiralSide_05.png",    "Drop_CrossGreenTop_03.png",  "Drop_CrossGreenSide_03.png",
                               "Drop_CrossOrangeTop_02.png", "Drop_CrossOrangeSide_02.png", "Drop_CrossRedTop_04.png",
                               "Drop_CrossRedSide_04.png",  "Drop_CrossBlueTop_01.png",   "Drop_CrossBlueSide_01.png"};
    for (const char* s : shadows)
        list.push_back({std::string("Tiles\\DropShadow\\") + s, Load::Single, 0, 0, 0, 0, 1, kPlum, false});
    const char* stages[13] = {"Backdrop_01_SummerKnot.jpg",          "Backdrop_02_SummerCenterPiece.jpg",
                              "Backdrop_03_SummerFairy.jpg",          "Backdrop_04_FallDragonKnot.jpg",
                              "Backdrop_05_FallDragonCenterPiece.jpg", "Backdrop_06_FallDragonCharacter.jpg",
                              "Backdrop_07_WinterKnot.jpg",           "Backdrop_08_WinterMoonCenterPiece.jpg",
                              "Backdrop_09_WinterPriestestCharacter.jpg", "Backdrop_10_SpringKnot.jpg",
                              "Backdrop_11_SpringSunCenterpiece.jpg", "Backdrop_12_SpringHornedGodCharacter.jpg",
                              "Backdrop_13_FinalGodess.jpg"};
    for (const char* s : stages)
        list.push_back({std::string("Backgrounds\\") + s, Load::Single, 0, 0, 1024, 768, 1, kNoKey, false});
    // The panel and its calendar.
    list.push_back({"Backgrounds\\Backdrop_Panel_00.png", Load::Single, 0, 0, 1024, 168, 1, kPlum, false});
    // The frame size is given twice: first as the cut to ask for, then as the result to expect.
    for (const char* b : {"01", "02", "03", "06"})
        list.push_back({std::string("Backgrounds\\Backdrop_Panel_") + b + ".png", Load::Strip, 65, 65, 65, 65, 3, kRed,
                        true});
    for (const char* b : {"05", "07"})
        list.push_back({std::string("Backgrounds\\Backdrop_Panel_") + b + ".png", Load::Strip, 37, 37, 37, 37, 3, kRed,
                        true});
    list.push_back({"Backgrounds\\Backdrop_Moon_01.png", Load::Strip, 0, 0, 0, 0, 12, kPlum, false});
    list.push_back({"Backgrounds\\Backdrop_Moon_00.png", Load::Single, 0, 0, 0, 0, 1, kPlum, false});
    list.push_back({"Backgrounds\\Backdrop_LevelProgression_00.png", Load::Strip, 0, 0, 0, 0, 4, kPlum, false});
    // Menus and screens.
    list.push_back({"Menu\\Menu_backdrop_00.jpg", Load::Single, 0, 0, 800, 600, 1, kNoKey, false});
    // Listed as opaque, so the edge test skips it; its black window has a test of its own,
    // LayoutChoiceBackdropHasAClearWindowOnTheBoard.
    list.push_back({"Menu\\Menu_backdrop_01.jpg", Load::Single, 0, 0, 1024, 768, 1, kNoKey, false});
    list.push_back({"Menu\\popupbox_00.png", Load::Single, 0, 0, 0, 0, 1, kNoKey, false});
    // These frames are not square, so their size has to be passed; (0, 0) would ask for square
    // ones.
    list.push_back({"Menu\\menubuttons.png", Load::Strip, 356, 49, 356, 49, 3, kMagenta, true});
    // Screen buttons at the sizes our screen files give them.
    struct ScreenButton {
        const char* name;
        int w, h;
    };
    const ScreenButton buttons[] = {
        {"Menu\\ButtonLeft.png", 64, 64},   {"Menu\\ButtonRight.png", 64, 64},    {"Menu\\ButtonMiddle.png", 64, 64},
        {"Menu\\small_back_00.png", 40, 40}, {"Menu\\small_forward_00.png", 40, 40}, {"Menu\\Quit_Button_00.png", 160, 48},
        {"Menu\\Continue.png", 300, 56},    {"Menu\\NewGame.png", 300, 56},       {"Menu\\Single.png", 300, 56},
        {"Menu\\Easy.png", 300, 56},        {"Menu\\Medium.png", 300, 56},        {"Menu\\Hard.png", 300, 56},
    };
    // Black is the key here, so a single pure black pixel enclosed by a button's shape counts as a
    // hole. Dark outlines must stay off 0x000000.
    for (const auto& b : buttons)
        list.push_back({b.name, Load::Strip, b.w, b.h, b.w, b.h, 3, kBlack, true});
    for (int n = 0; n < 13; ++n) {
        char name[64];
        // The backslash comes in through %s, giving names such as Menu\bgthumb_00.png.
        std::snprintf(name, sizeof name, "Menu%sbgthumb_%02d.png", "\\", n);
        list.push_back({name, Load::Single, 0, 0, 160, 120, 1, kBlack, true});
    }
    list.push_back({"Splash\\Splash_BGSelected_00.png", Load::Single, 0, 0, 160, 120, 1, kBlack, false});
    list.push_back({"Splash\\Splash_BGLocked_00.jpg", Load::Single, 0, 0, 160, 120, 1, kNoKey, false});
    list.push_back({"Splash\\Splash_intro_00.jpg", Load::Single, 0, 0, 1024, 768, 1, kNoKey, false});
    return list;
}

// Opens both bags before each test and loads pictures from them, keeping what the loaders print
// away from the test output.
class ArtTest : public DummyScreenTest {
protected:
    void SetUp() override
    {
        // The capture is closed before the assertion below: a failed ASSERT returns at once, and
        // gtest allows only one open capture of stdout at a time.
        testing::internal::CaptureStdout();
        // The game's order: the expansion bag first.
        const bool expansion = bags.init(kDataFolder + "/ExpansionPack.bag");
        const bool data = bags.init(kDataFolder + "/Data.bag");
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(expansion && data) << "build the game_art target first";
    }

    // Loads the picture the way the game does; null on failure.
    Sprite* load(const Expect& e, std::string& printed)
    {
        // What the loader prints is handed back, so the caller can search it for warnings and show
        // it when the load fails.
        testing::internal::CaptureStdout();
        Sprite* s = e.load == Load::Single ? sprites.loadSprite(e.name, 3, 0, true)
                                           : sprites.loadSpriteCollection(
                                                 e.name, 3, Point{e.frameW, e.frameH}, true);
        printed = testing::internal::GetCapturedStdout();
        return s;
    }
};

TEST_F(ArtTest, EveryPictureTheGameLooksUpLoadsWithItsSizeAndFrames)
{
    for (const Expect& e : everyLookup()) {
        // Adds the picture's name to every failure in this round, as the checks below do not name
        // it themselves.
        SCOPED_TRACE(e.name);
        std::string printed;
        Sprite* s = load(e, printed);
        ASSERT_NE(s, nullptr) << printed;
        // A picture may load and still draw a complaint from the loader; that fails the test too.
        EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
        // A lower bound: a strip may hold more frames than the row asks for.
        EXPECT_GE(int(s->frameCount()), e.minFrames);
        // Width alone decides whether the size is checked, so a row that sets a height must set a
        // width as well.
        if (e.width > 0) {
            EXPECT_EQ(s->frameWidth(0), e.width);
            EXPECT_EQ(s->frameHeight(0), e.height);
        }
        if (e.load == Load::Strip) {
            // Whole frames only: no band left over at the bottom.
            const SDL_Surface* picture = s->frameSurface(0);
            // With frames 49 high, a picture 147 high passes as three frames, while one 150 high
            // would leave 3 rows over.
            EXPECT_EQ(picture->h % s->frameHeight(0), 0);
        }
    }
}

TEST_F(ArtTest, TilesShareOneSizeThatFitsTheBoard)
{
    // A layout spanning all 31 anchor columns and 15 anchor rows must fit
    // the 1024 x 600 board once each tile has given 6 pixels to its edge.
    std::set<std::pair<int, int>> sizes;
    for (const Expect& e : everyLookup()) {
        // Position 5 is the backslash after "Tiles", so the search finds the tile faces in their
        // variant folders but also the overlays directly under Tiles, which the next conditions
        // drop. The drop shadows have no "\Tile_" in their names.
        if (e.name.rfind("Tiles\\", 0) != 0 || e.name.find("\\Tile_", 5) == std::string::npos ||
            e.name.find("Tile_Hover") != std::string::npos || e.name.find("Tile_Hint") != std::string::npos ||
            e.name.find("Tile_Select") != std::string::npos)
            continue;
        std::string printed;
        Sprite* s = load(e, printed);
        ASSERT_NE(s, nullptr) << e.name;
        // Equal sizes fall together in the set, so a second entry means that some tile differs
        // from the rest.
        sizes.insert({s->frameWidth(0), s->frameHeight(0)});
    }
    ASSERT_EQ(sizes.size(), 1u);
    const int w = sizes.begin()->first, h = sizes.begin()->second;
    EXPECT_LE(w, 66);
    EXPECT_LE(h, 75);
    // Anchors are half a tile apart: 31 columns span 15 whole steps and 15 rows span 7. At the
    // largest size allowed above, 66 x 75, that makes 15 * 60 + 66 = 966 and 7 * 69 + 75 = 558.
    EXPECT_LE(15 * (w - 6) + w, 1024);
    EXPECT_LE(7 * (h - 6) + h, 600);

    // The square overlay frames cover the whole tile.
    std::string printed;
    // These three rows repeat those in everyLookup() and must be changed along with them.
    const Expect hover = {"Tiles\\Tile_Hover_00.png", Load::Strip, 0, 0, 0, 0, 8, kPlum, false};
    const Expect select = {"Tiles\\Tile_Select_00.png", Load::Strip, 0, 0, 0, 0, 6, kPlum, false};
    const Expect hint = {"Tiles\\Tile_Hint_00.png", Load::Single, 0, 0, 0, 0, 1, kPlum, false};
    for (const Expect& overlay : {hover, select, hint}) {
        Sprite* s = load(overlay, printed);
        ASSERT_NE(s, nullptr) << overlay.name;
        EXPECT_GE(s->frameWidth(0), w) << overlay.name;
        EXPECT_GE(s->frameHeight(0), h) << overlay.name;
    }
}

TEST_F(ArtTest, KeyedShapesHaveHardEdgesAndNoHoles)
{
    for (const Expect& e : everyLookup()) {
        if (e.key == kNoKey)
            continue;
        SCOPED_TRACE(e.name);
        std::string printed;
        Sprite* s = load(e, printed);
        ASSERT_NE(s, nullptr) << printed;
        // For a strip this is the whole picture with all its frames, so the key between two frames
        // is reached from the left and right borders.
        const Pixels p = readPixels(s->frameSurface(0));
        // Overlays, shadows and the like may have key inside their shape, so holes are counted
        // only where the row rules them out.
        if (e.solidShape) {
            EXPECT_EQ(keyHoles(p, e.key), 0);
        }
        // Bright keys show any blend with the shape as a fringe.
        if (e.key == kRed || e.key == kMagenta) {
            EXPECT_EQ(fringePixels(p, e.key), 0);
        }
    }
}

TEST_F(ArtTest, TileFacesAreAllDifferentAndTheVariantsDifferInBodyOnly)
{
    // Gold must stay first: its pictures are the pattern that the other two variants are compared
    // with.
    const char* variants[3] = {"Gold", "Silver", "Bronze"};
    std::vector<Pixels> gold;
    for (int v = 0; v < 3; ++v) {
        // Begins empty for each variant, so faces are compared only within their own variant.
        std::set<std::vector<uint32_t>> seen;
        for (int n = 0; n < 43; ++n) {
            std::string printed;
            Sprite* s = load({tileName(variants[v], n), Load::Single, 0, 0, 0, 0, 1, kRed, true}, printed);
            ASSERT_NE(s, nullptr) << tileName(variants[v], n);
            const Pixels p = readPixels(s->frameSurface(0));
            // The set holds whole pictures, pixel by pixel; insert() reports false when an
            // identical one is already there.
            EXPECT_TRUE(seen.insert(p.rgb).second) << tileName(variants[v], n) << " repeats another picture";
            if (v == 0) {
                // Pushed in order of n, so gold[n] is the same face in the rounds that follow.
                gold.push_back(p);
            } else {
                // The same shape: the key covers the same pixels.
                int differ = 0;
                // Counts pixels that are key in one picture and shape in the other; a change of
                // body colour adds nothing. The shared index relies on both pictures having one
                // size, as the tile size test demands.
                for (size_t i = 0; i < p.rgb.size(); ++i)
                    differ += (p.rgb[i] == kRed) != (gold[size_t(n)].rgb[i] == kRed);
                EXPECT_EQ(differ, 0) << tileName(variants[v], n);
            }
        }
    }
}

TEST_F(ArtTest, LayoutChoiceBackdropHasAClearWindowOnTheBoard)
{
    // On the layout screen black is transparent and the dealt board shows
    // through: the window over the board area must decode to pure black.
    std::string printed;
    Sprite* s = load({"Menu\\Menu_backdrop_01.jpg", Load::Single, 0, 0, 0, 0, 1, kNoKey, false}, printed);
    ASSERT_NE(s, nullptr) << printed;
    const Pixels p = readPixels(s->frameSurface(0));
    int notBlack = 0;
    // The window covers x 16 to 1007 and y 16 to 607, which is 992 x 592 pixels. Near-black such
    // as 0x010101 counts as a miss, since only the exact key turns transparent.
    for (int y = 16; y < 608; ++y)
        for (int x = 16; x < 1008; ++x)
            notBlack += p.at(x, y) != 0;
    EXPECT_EQ(notBlack, 0);
    // And nothing outside the window is see-through.
    int holes = 0;
    // Looks at the full width of the bottom 144 rows. Rows 608 to 623, between the window and this
    // band, belong to neither check.
    for (int y = 624; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            holes += p.at(x, y) == 0;
    EXPECT_EQ(holes, 0);
}

// Needs no bags, so it uses no fixture: these files are read straight from the data folder.
TEST(ArtFiles, LooseFilesBesideTheBags)
{
    SDL_Surface* icon = SDL_LoadBMP((kDataFolder + "/32_4.bmp").c_str());
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, 32);
    EXPECT_EQ(icon->h, 32);
    // Loaded here directly through SDL, so the test has to free it itself.
    SDL_FreeSurface(icon);
    // Won stages' wallpapers are copied into this folder.
    EXPECT_TRUE(fileExists(kDataFolder + "/Backgrounds"));
}

TEST(ArtFiles, DesktopIconsAreSquareWithClearCornersInEverySize)
{
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // For size 48 the path ends in /icons/48x48.png.
        const std::string path = std::string(TESSARK_TEST_BUILD_DIR) + "/icons/" + std::to_string(size) + "x" +
                                 std::to_string(size) + ".png";
        SDL_Surface* icon = IMG_Load(path.c_str());
        ASSERT_NE(icon, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(icon->w, size) << path;
        EXPECT_EQ(icon->h, size) << path;
        // Without an alpha mask SDL reports every pixel as fully opaque, so the corner checks
        // would fail with a misleading message.
        ASSERT_NE(icon->format->Amask, 0u) << path << " has no transparency";
        // Reads one pixel's alpha, 0 for clear to 255 for solid. It refers to the current icon and
        // must not be called once that is freed.
        auto alphaAt = [&](int x, int y) {
            uint32_t value = 0;
            SDL_LockSurface(icon);
            const uint8_t* row = static_cast<const uint8_t*>(icon->pixels) + y * icon->pitch;
            std::memcpy(&value, row + x * icon->format->BytesPerPixel, icon->format->BytesPerPixel);
            SDL_UnlockSurface(icon);
            Uint8 r, g, b, a;
            SDL_GetRGBA(value, icon->format, &r, &g, &b, &a);
            return int(a);
        };
        // At 16 pixels the rounding is 2.5 pixels, and the corner pixel
        // keeps a trace of the edge's smoothing.
        EXPECT_LT(alphaAt(0, 0), 64) << path << ": the rounded corner shows through";
        // The opposite corner stands for the rest, so a picture that is shifted or cut off on one
        // side is noticed as well.
        EXPECT_LT(alphaAt(size - 1, size - 1), 64) << path;
        EXPECT_EQ(alphaAt(size / 2, size / 2), 255) << path << ": the mark is solid";
        SDL_FreeSurface(icon);
    }
}

}  // namespace
