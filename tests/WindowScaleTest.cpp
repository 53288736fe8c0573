// How many times its size the window is shown: the factor the game picks by
// itself, and what it tells the SDL 1.2 layer.
#include "platform/Platform.h"
#include "files/FileSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(WindowScale, AutomaticIsTheLargestWholeFactorWithin90PercentOfTheDesktop)
{
    const struct {
        int desktopWidth, desktopHeight;
        int factor;
    } cases[] = {
        {0, 0, 1},          // desktop size unknown
        {0, 1080, 1},
        {1000, 700, 1},     // smaller than the window itself
        {1280, 1024, 1},    // the rig's Xvfb: 1152 x 921 usable, 2048 x 1536 does not fit
        {1920, 1080, 1},
        {2560, 1440, 1},    // wide enough, 1536 is over 1296
        {2560, 1600, 1},    // 1440 high usable
        {2276, 1707, 2},    // 2048 x 1536 exactly within 90 % (20480 <= 20484, 15360 <= 15363)
        {2275, 1707, 1},    // a pixel too narrow
        {2276, 1706, 1},    // a pixel too low
        {2304, 1728, 2},
        {3840, 2160, 2},    // 4K: 3 x 768 = 2304 is over 1944
        {3414, 2560, 3},    // 3072 x 2304 exactly within 90 % (30720 <= 30726, 23040 <= 23040)
        {3413, 2560, 2},
        {3414, 2559, 2},
        {5120, 2880, 3},
        {7680, 4320, 3},    // 3 at most
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::automaticWindowScale(c.desktopWidth, c.desktopHeight, 1024, 768), c.factor)
            << c.desktopWidth << "x" << c.desktopHeight;
    // The game's own size counts, not 1024 x 768 alone.
    EXPECT_EQ(Platform::automaticWindowScale(1920, 1080, 640, 480), 2);
    EXPECT_EQ(Platform::automaticWindowScale(1920, 1080, 0, 0), 1);
}

// One test, since what the player had set before the game first looked is
// kept for the rest of the process.
TEST(WindowScale, SetsTheLayersVariablesAndKeepsThePlayers)
{
    unsetenv("SDL12COMPAT_WINDOW_SCALING");
    unsetenv("SDL12COMPAT_SCALE_METHOD");
    const auto variable = [](const char* name) { return FileSystem::environment(name); };

    Platform::chooseWindowScale(2);
    EXPECT_EQ(variable("SDL12COMPAT_WINDOW_SCALING"), "2");
    // A window at a whole factor is scaled pixel for pixel...
    EXPECT_TRUE(Platform::chooseScaleMethod(false));
    EXPECT_EQ(variable("SDL12COMPAT_SCALE_METHOD"), "nearest");
    EXPECT_FALSE(Platform::chooseScaleMethod(false)) << "nothing changed";
    // ...a full screen keeps the layer's smoothing, and the window after it
    // gets its factor and sharp pixels back.
    EXPECT_TRUE(Platform::chooseScaleMethod(true));
    EXPECT_EQ(variable("SDL12COMPAT_SCALE_METHOD"), "");
    EXPECT_EQ(variable("SDL12COMPAT_WINDOW_SCALING"), "2");
    EXPECT_TRUE(Platform::chooseScaleMethod(false));
    EXPECT_EQ(variable("SDL12COMPAT_SCALE_METHOD"), "nearest");

    // At factor 1 there is nothing to scale.
    unsetenv("SDL12COMPAT_WINDOW_SCALING");
    Platform::chooseWindowScale(1);
    EXPECT_EQ(variable("SDL12COMPAT_WINDOW_SCALING"), "1");
    EXPECT_TRUE(Platform::chooseScaleMethod(false));
    EXPECT_EQ(variable("SDL12COMPAT_SCALE_METHOD"), "");

    // The player's own factor wins, a fraction included, and is smoothed.
    setenv("SDL12COMPAT_WINDOW_SCALING", "1.5", 1);
    Platform::chooseWindowScale(3);
    EXPECT_EQ(variable("SDL12COMPAT_WINDOW_SCALING"), "1.5");
    EXPECT_FALSE(Platform::chooseScaleMethod(false));
    EXPECT_EQ(variable("SDL12COMPAT_SCALE_METHOD"), "");
    setenv("SDL12COMPAT_WINDOW_SCALING", "3", 1);
    EXPECT_TRUE(Platform::chooseScaleMethod(false));
    EXPECT_EQ(variable("SDL12COMPAT_SCALE_METHOD"), "nearest");

    unsetenv("SDL12COMPAT_WINDOW_SCALING");
    unsetenv("SDL12COMPAT_SCALE_METHOD");
}

}  // namespace
