/*
 * Checks how a tile set numbers its faces, loads its variants from a bag of pictures and decides
 * which variant to show. The pool tests need no pictures; the loading tests use the fixture's bag
 * or write one with missing or damaged pictures. A variant's pictures are decoded at the first
 * request for one, so a test loads, picks a variant, asks for a picture, and only then looks at
 * sprite counts or error reports. Those reports go to standard output, which is captured around
 * the calls concerned.
 */
#include "BoardFixture.h"
#include "SpriteParts.h"
#include "files/Format.h"

namespace {

using boardtest::BoardWithPictures;

// Four slots make one matching group, so the match number is the slot divided by 4. Slots 0 to 7
// each have a picture of their own; from 8 on, a group shares one, numbered 6 above its match.
// Slot 140 thus gives match 35 and picture 41, and slot 144 gives match 36 and picture 42.
TEST(TilePool, OrdersTheFacesKindByKind)
{
    SpriteParts parts;
    const struct {
        int slots;
        int slot;
        int32_t picture;
        int32_t match;
    } cases[] = {
        {144, 0, 0, 0},   {144, 3, 3, 0},    {144, 4, 4, 1},    {144, 7, 7, 1},    {144, 8, 8, 2},
        {144, 11, 8, 2},  {144, 12, 9, 3},   {144, 140, 41, 35}, {144, 143, 41, 35}, {146, 144, 42, 36},
        {146, 145, 42, 36}, {10, 8, 8, 2},   {10, 9, 8, 2},
    };
    for (const auto& c : cases) {
        Tileset pool{parts.sprites};
        pool.buildPool(c.slots);
        EXPECT_EQ(pool.poolSize(), c.slots);
        EXPECT_EQ(pool.pictureNumber(c.slot), c.picture) << c.slots << " slots, slot " << c.slot;
        EXPECT_EQ(pool.matchNumber(c.slot), c.match) << c.slots << " slots, slot " << c.slot;
    }
}

// A slot past either end yields 0 and an error line, not a failure. With 10 slots the last valid
// one is 9, so 10 and -1 are the nearest wrong values.
TEST(TilePool, SlotsOutsideThePoolAreReported)
{
    SpriteParts parts;
    Tileset pool{parts.sprites};
    pool.buildPool(10);
    testing::internal::CaptureStdout();
    EXPECT_EQ(pool.pictureNumber(10), 0);
    EXPECT_EQ(pool.matchNumber(-1), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: requested pictnum out of range\nERROR: requested matchnum out of range\n");
    pool.buildPool(3);  // tiny layouts still get the first eight slots
    EXPECT_EQ(pool.pictureNumber(7), 7);
}

// Pictures 0 to 3 share one kind, while 4 to 7 each have their own, although the pool lets those
// four match each other. The ordinary pictures checked after them are all of kind 0.
TEST(TileShapes, SpiralsAndCrossesHaveTheirOwnKinds)
{
    const int kinds[] = {1, 1, 1, 1, 4, 3, 2, 5, 0, 0};
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(Tileset::shapeKind(p), kinds[p]) << "picture " << p;
    EXPECT_EQ(Tileset::shapeKind(41), 0);
}

class TilesetLoading : public BoardWithPictures {};

TEST_F(TilesetLoading, VariantsAreNamedAfterTheirFolder)
{
    EXPECT_EQ(tileset.variantName(0), "Gold");
    EXPECT_EQ(tileset.variantName(2), "Bronze");
    // Each variant holds 42 pictures, 0 to 41, so 42 is the first number that gives null.
    for (int v = 0; v < 3; ++v) {
        tileset.setVariant(v);
        EXPECT_NE(tileset.picture(41, 0), nullptr);
        EXPECT_EQ(tileset.picture(42, 0), nullptr);
    }
    // One past the last variant: its pictures are null, while the overlays, which belong to no
    // variant, are still there.
    tileset.setVariant(3);
    EXPECT_EQ(tileset.picture(0, 0), nullptr);
    EXPECT_EQ(tileset.hoverOverlay()->frameCount(), 8u);
    EXPECT_EQ(tileset.selectionOverlay()->frameCount(), 6u);
}

TEST_F(TilesetLoading, AVariantStopsAtItsFirstMissingPicture)
{
    // What the fixture loaded is let go, sprites before bags, so that the new set draws on the bag
    // made below.
    sprites.releaseSprites();
    bags.release();
    ScratchFolder other;
    testing::internal::CaptureStdout();
    bags.init(boardtest::makeTestBag(other, 42, 17));
    Tileset gappy{sprites};
    // A gap does not fail the load. It ends the variant: 16 is still usable, 17 is missing, and 18
    // counts as missing with it.
    EXPECT_TRUE(gappy.load(settings));
    testing::internal::GetCapturedStdout();
    gappy.setVariant(0);
    EXPECT_NE(gappy.picture(16, 0), nullptr);
    EXPECT_EQ(gappy.picture(17, 0), nullptr);
    EXPECT_EQ(gappy.picture(18, 0), nullptr);
}

TEST_F(TilesetLoading, AVariantIsDecodedWhenItIsFirstDrawnNotAtStartUp)
{
    // After loading, the group holds just the three overlays: hover, hint and selection.
    const size_t overlaysOnly = sprites.groupSize(3);
    EXPECT_EQ(overlaysOnly, 3u);
    tileset.setVariant(1);
    EXPECT_NE(tileset.picture(8, 0), nullptr);
    // Asking for one picture decodes the whole variant, so the group grows from 3 to 45; a second
    // picture of the same variant adds nothing.
    EXPECT_EQ(sprites.groupSize(3), overlaysOnly + 42);
    EXPECT_NE(tileset.picture(41, 0), nullptr);
    EXPECT_EQ(sprites.groupSize(3), overlaysOnly + 42) << "a variant is decoded once";
}

TEST_F(TilesetLoading, ADamagedPictureIsReportedWhenItsVariantIsFirstDrawn)
{
    sprites.releaseSprites();
    bags.release();
    ScratchFolder other;
    BagWriter writer;
    for (int p = 0; p < 10; ++p) {
        const std::string name = Format::str("Tiles\\Gold\\Tile_Gold_%02d.PNG", p);
        // Picture 4 begins like a PNG but cannot be decoded, so the fault shows only on decoding,
        // not when the bag is searched for names.
        writer.add(name, p == 4 ? std::string("\x89PNG but not really") : boardtest::png(8, 8, 0x405060));
    }
    for (const char* overlay : {"Hover", "Hint", "Select"})
        writer.add(std::string("Tiles\\Tile_") + overlay + "_00.PNG", boardtest::png(8, 48, 0x405060));
    ASSERT_TRUE(writer.write(other.file("Data.bag")));
    testing::internal::CaptureStdout();
    bags.init(other.file("Data.bag"));
    VideoSettings goldOnly;
    // The bag holds Gold alone, so all three variants point to it; a folder without pictures would
    // make load() fail.
    goldOnly.tileSets[1] = goldOnly.tileSets[2] = goldOnly.tileSets[0];
    Tileset damaged{sprites};
    EXPECT_TRUE(damaged.load(goldOnly));
    testing::internal::GetCapturedStdout();

    damaged.setVariant(0);
    testing::internal::CaptureStdout();
    // This first request decodes the variant and so prints the error, even though picture 3 itself
    // is whole. Pictures before the damaged one stay usable; from 4 on they are null, including 9,
    // whose data is fine.
    EXPECT_NE(damaged.picture(3, 0), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: could not load tileset <Tiles\\Gold>\n"), std::string::npos) << out;
    EXPECT_EQ(damaged.picture(4, 0), nullptr);
    EXPECT_EQ(damaged.picture(9, 0), nullptr);
}

TEST_F(TilesetLoading, AFolderWithoutPicturesFailsTheLoad)
{
    VideoSettings wrong;
    // Bag names use backslashes, with none at either end. Only this one of the three folders is
    // changed, yet load() returns false.
    wrong.tileSets[1] = "/Tiles/Silver/";  // not how the bags name it
    Tileset missing{sprites};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(missing.load(wrong));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: could not load tileset </Tiles/Silver/>\n"), std::string::npos) << out;
}

// A set that is missing, or has a picture that will not decode, is never
// dealt while a whole one is there; the other sets and the overlays serve.
TEST_F(TilesetLoading, DealsTakeOnlyTheWholeVariants)
{
    sprites.releaseSprites();
    bags.release();
    ScratchFolder other;
    BagWriter writer;
    for (const char* set : {"Gold", "Silver", "Bronze"})
        for (int p = 0; p < 42; ++p) {
            const bool damaged = std::string(set) == "Gold" && p == 4;
            writer.add(Format::str("Tiles\\%s\\Tile_%s_%02d.PNG", set, set, p),
                       damaged ? std::string("\x89PNG but not really") : boardtest::png(8, 8, 0x405060));
        }
    for (const char* overlay : {"Hover", "Hint", "Select"})
        writer.add(std::string("Tiles\\Tile_") + overlay + "_00.PNG", boardtest::png(8, 48, 0x405060));
    ASSERT_TRUE(writer.write(other.file("Data.bag")));
    bags.init(other.file("Data.bag"));

    // Each case has a single fault. The first leaves out Gold, whose picture 4 is damaged, so that
    // the missing folder is the only thing wrong; never is a position in sets.
    const struct {
        const char* what;
        const char* sets[3];
        int never;  // the variant no deal may take
    } cases[] = {
        {"a set missing", {"Tiles\\Silver", "Tiles\\Nowhere", "Tiles\\Bronze"}, 1},
        {"a set with a damaged picture", {"Tiles\\Gold", "Tiles\\Silver", "Tiles\\Bronze"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VideoSettings chosen;
        for (int v = 0; v < 3; ++v)
            chosen.tileSets[v] = c.sets[v];
        Tileset tiles{sprites};
        testing::internal::CaptureStdout();
        // The result is not checked, because a set with a missing folder must still serve its
        // overlays and its whole variants.
        tiles.load(chosen);
        EXPECT_NE(tiles.hintOverlay(), nullptr);
        EXPECT_NE(tiles.selectionOverlay(), nullptr);
        // Six stages go round the three variants twice, so the broken one's turn comes up twice.
        // The stage has to be set before the variant is chosen.
        for (int stage = 0; stage < 6; ++stage) {
            tiles.setStage(stage);
            tiles.chooseVariant();
            EXPECT_NE(tiles.variant(), c.never) << "stage " << stage;
            // Picture 4 is the damaged one in Gold, so getting it shows that the variant dealt is
            // whole.
            EXPECT_NE(tiles.picture(4, 0), nullptr) << "stage " << stage;
        }
        // A saved board names its set: a whole one is kept, the broken one
        // gives way to the next whole one.
        for (int preferred = 0; preferred < Tileset::kVariants; ++preferred) {
            tiles.takeVariant(preferred);
            // The next variant is found by wrapping round: with variant 1 broken, asking for 1
            // gives 2; with 0 broken, asking for 0 gives 1.
            EXPECT_EQ(tiles.variant(), preferred == c.never ? (preferred + 1) % Tileset::kVariants : preferred)
                << "preferred " << preferred;
            EXPECT_NE(tiles.picture(4, 0), nullptr) << "preferred " << preferred;
        }
        // Ends the capture in every round; GoogleTest allows only one capture of standard output
        // at a time.
        testing::internal::GetCapturedStdout();
    }
}

// By stage, a deal takes its stage's set (the first, second, third, first
// again...) and a saved board its own; a look chosen shows its set on every
// board, and changed with a board in hand shows that board in it at once.
TEST_F(TilesetLoading, TheLookChosenOrTheStageDecidesTheSet)
{
    // By stage, the set dealt is the stage modulo 3, so stage 12 gives 0. A chosen look overrides
    // both the stage and the saved board's set 2.
    const struct {
        int32_t look;
        int stage;
        int dealt;   // the set a fresh deal shows
        int saved;   // a saved board naming set 2 (the third) shows
    } cases[] = {
        {VideoSettings::kLookByStage, 0, 0, 2},  {VideoSettings::kLookByStage, 1, 1, 2},
        {VideoSettings::kLookByStage, 2, 2, 2},  {VideoSettings::kLookByStage, 3, 0, 2},
        {VideoSettings::kLookByStage, 12, 0, 2}, {VideoSettings::kLookFirstSet, 2, 0, 0},
        {VideoSettings::kLookSecondSet, 0, 1, 1}, {VideoSettings::kLookThirdSet, 4, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("look " + std::to_string(c.look) + " stage " + std::to_string(c.stage));
        VideoSettings chosen = settings;
        chosen.tileLook = c.look;
        Tileset tiles{sprites};
        ASSERT_TRUE(tiles.load(chosen));
        EXPECT_EQ(tiles.look(), c.look);
        tiles.setStage(c.stage);
        tiles.chooseVariant();
        EXPECT_EQ(tiles.variant(), c.dealt);
        tiles.takeVariant(2);
        EXPECT_EQ(tiles.variant(), c.saved);
        // The wanted and the shown variant can differ only where a broken set is replaced, and
        // here all three are whole.
        EXPECT_EQ(tiles.wantedVariant(), c.saved) << "nothing gave way";
    }

    Tileset tiles{sprites};
    ASSERT_TRUE(tiles.load(settings));
    // Stage 4 modulo 3 is 1, the variant the steps below return to whenever the look goes back to
    // by stage.
    tiles.setStage(4);
    tiles.chooseVariant();
    ASSERT_EQ(tiles.variant(), 1);
    // The steps share one tile set, and changed tells whether the shown set differs from the step
    // before. Going from the second set to by stage changes the look but not the picture, 1 in
    // both, so applyLook() returns false; coming from the third set, the same look returns true.
    const struct {
        int32_t look;
        bool changed;
        int shown;
    } steps[] = {
        {VideoSettings::kLookFirstSet, true, 0}, {VideoSettings::kLookSecondSet, true, 1},
        {VideoSettings::kLookByStage, false, 1},  // stage 5's own is the second
        {VideoSettings::kLookThirdSet, true, 2},  {VideoSettings::kLookByStage, true, 1},
        {VideoSettings::kLookByStage, false, 1},
    };
    for (const auto& step : steps) {
        tiles.setLook(step.look);
        EXPECT_EQ(tiles.applyLook(), step.changed) << "look " << step.look;
        EXPECT_EQ(tiles.variant(), step.shown) << "look " << step.look;
    }
}

}  // namespace
