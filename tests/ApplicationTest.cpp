/*
 * Pins down the fixed width of the banner texts, the smallest desktop that permits windowed mode,
 * and the exit status of two starts that must fail. The banner and desktop tests call their
 * functions directly and compare the result or the captured output. The death tests run
 * Application::main in a child process, so its exit ends the child and the test program can read
 * the status.
 */
#include "app/Application.h"
#include "files/VideoSettings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

namespace {

TEST(Banner, FieldsAreThirtyTwoCharacters)
{
    const std::string name = Application::bannerName("1.0", "Dec 15 2026");
    // The text takes 29 characters, so three spaces pad it to 32.
    EXPECT_EQ(name, "Tessark1.0 - Build 15.12.2026   ");
    EXPECT_EQ(name.size(), 32u);

    const std::string title = Application::bannerCentred("Tessark");
    EXPECT_EQ(title.size(), 32u);
    // 32 - 7 leaves 25 dashes: 12 go before the text and the odd one after it, making 13.
    EXPECT_EQ(title, "------------Tessark-------------");
    EXPECT_EQ(Application::bannerCentred(std::string(40, 'x')), std::string(32, 'x'));
}

TEST(Banner, BuildDateIsDayMonthYear)
{
    const struct {
        const char* compiler;
        // The compiler's date pads a one-digit day with a second space, which must not reach the
        // result.
        const char* expected;
    } cases[] = {{"Jan  1 2027", "1.1.2027"}, {"Dec 15 2026", "15.12.2026"}, {"Sep 30 2026", "30.9.2026"}};
    for (const auto& c : cases)
        EXPECT_EQ(Application::buildDate(c.compiler), c.expected) << c.compiler;
}

TEST(DesktopSize, WindowedModeNeedsAtLeast1024x768)
{
    const struct {
        int width, height;
        bool allowed;
    } cases[] = {{1024, 768, true}, {1920, 1080, true}, {1024, 767, false}, {1023, 768, false}, {800, 600, false}};
    for (const auto& c : cases) {
        VideoSettings video;
        testing::internal::CaptureStdout();
        video.checkDesktopSize(c.width, c.height);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(video.windowedAllowed != 0, c.allowed) << c.width << "x" << c.height;
        if (c.allowed)
            EXPECT_EQ(out, "");
        else
            EXPECT_EQ(out, "ERROR: Screen is (" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                               "), not allowing toggle to windowed mode\n");
    }
}

TEST(ApplicationDeathTest, ABadOptionEndsTheProgramWithStatusOne)
{
    // This style runs the test binary afresh for the child instead of only forking; gtest restores
    // the flag after each test, so each death test sets it.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    ScratchFolder folder;
    const std::string program = folder.file("tessark");
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("-window"), nullptr};
    // The child plays in the scratch folder: its lock and files stay there.
    EXPECT_EXIT(
        {
            if (chdir(folder.path().c_str()) == 0)
                Application::main(2, argv);
        },
        testing::ExitedWithCode(1), "");
}

TEST(ApplicationDeathTest, NoVideoModeEndsTheProgramWithStatusTwo)
{
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    ScratchFolder folder;
    const std::string program = folder.file("tessark");
    // A display driver that is not there opens no window at all.
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    // Set inside the child's statement, the driver name never reaches the environment of the other
    // tests.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            if (chdir(folder.path().c_str()) == 0)
                Application::main(1, argv);
        },
        testing::ExitedWithCode(2), "");
}

}  // namespace
