/*
 * Checks how a stage and level, both counted from 0, become one index, and how that index picks a
 * layout name and a backdrop name. The index is stage times kLevelsPerStage plus level, so 3/2 is
 * 17. Layouts are looked up per level, backdrops per stage. Numbers outside the range are held to
 * it, and hold() reports this through its substituted flag.
 */
#include "rules/Journey.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

TEST(Journey, TablesRunStageByStage)
{
    EXPECT_EQ(Journey::kLevels, 65);
    EXPECT_STREQ(Journey::layoutFile(0), "clubs.layout");
    // Indices 6 and 18 share one file, so a layout name does not identify a level.
    EXPECT_STREQ(Journey::layoutFile(Journey::index(1, 1)), "pattern.layout");
    EXPECT_STREQ(Journey::layoutFile(Journey::index(3, 3)), "pattern.layout");
    EXPECT_STREQ(Journey::layoutFile(Journey::index(9, 4)), "Vi.layout");
    EXPECT_STREQ(Journey::layoutFile(64), "pirates.layout");

    // One backdrop for the five levels of a stage.
    EXPECT_STREQ(Journey::backdropFile(0), "Backdrop_01_SummerKnot.jpg");
    EXPECT_STREQ(Journey::backdropFile(4), "Backdrop_01_SummerKnot.jpg");
    EXPECT_STREQ(Journey::backdropFile(5), "Backdrop_02_SummerCenterPiece.jpg");
    EXPECT_STREQ(Journey::backdropFile(Journey::index(8, 2)), "Backdrop_09_WinterPriestestCharacter.jpg");
    EXPECT_STREQ(Journey::backdropFile(60), "Backdrop_13_FinalGodess.jpg");
    EXPECT_STREQ(Journey::backdropFile(64), "Backdrop_13_FinalGodess.jpg");
}

TEST(Journey, LevelsOutsideTheJourneyAreHeldToItsEdgesAndSaySo)
{
    const struct {
        int stage, level, index;
        bool substituted;
    } cases[] = {
        {0, 0, 0, false},
        {3, 2, 17, false},
        {12, 4, 64, false},
        {100, -3, 60, true},  // last stage, first level
        {2, 7, 14, true},     // stage 2's last level, not a level of stage 3
        {-1, 2, 2, true},
        {13, 0, 60, true},
    };
    for (const auto& c : cases) {
        // Stage and level are held separately, before they are combined. Otherwise 2/7 would give
        // 2 * 5 + 7 = 17, which is 3/2, instead of 14.
        const Journey::Held held = Journey::hold(c.stage, c.level);
        EXPECT_EQ(held.index, c.index) << c.stage << "/" << c.level;
        EXPECT_EQ(held.substituted, c.substituted) << c.stage << "/" << c.level;
        EXPECT_EQ(held.stage() * Journey::kLevelsPerStage + held.level(), c.index) << c.stage << "/" << c.level;
        EXPECT_EQ(Journey::index(c.stage, c.level), c.index) << c.stage << "/" << c.level;
    }
    // The file lookups take a raw index, so they must hold it themselves.
    for (int bad : {-1, 65, 1 << 30, -(1 << 30)}) {
        EXPECT_TRUE(Journey::hold(bad).substituted) << bad;
        EXPECT_NE(Journey::layoutFile(bad), nullptr) << bad;
        EXPECT_NE(Journey::backdropFile(bad), nullptr) << bad;
    }
    EXPECT_EQ(Journey::hold(-1).index, 0);
    EXPECT_EQ(Journey::hold(65).index, 64);
    EXPECT_FALSE(Journey::hold(64).substituted);
    EXPECT_STREQ(Journey::layoutFile(65), "pirates.layout");
}

}  // namespace
