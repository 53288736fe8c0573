/*
 * Checks where messages go while captures and silences are alive. Both last as long as their scope
 * and nest: the inner one takes or drops the messages until it ends, then the outer one does so
 * again.
 */
#include "files/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Diagnostics, ACaptureTakesEveryMessageAndGivesTheOutputBackWhenItEnds)
{
    testing::internal::CaptureStdout();
    {
        Diagnostics::Capture outer;
        Diagnostics::print("first %d\n", 1);
        {
            Diagnostics::Capture inner;
            Diagnostics::print("inner\n");
            EXPECT_EQ(inner.text(), "inner\n");
        }
        Diagnostics::write("second\n");
        // take() empties the capture as it returns the text, while text() only reads it. The inner
        // message went to the inner capture alone.
        EXPECT_EQ(outer.take(), "first 1\nsecond\n");
        EXPECT_EQ(outer.text(), "");
    }
    Diagnostics::print("to standard output %s\n", "again");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to standard output again\n");
}

TEST(Diagnostics, ASilenceDropsEverythingUntilTheLastOneEnds)
{
    Diagnostics::Capture said;
    {
        Diagnostics::Silence quiet;
        {
            Diagnostics::Silence quieter;
            Diagnostics::print("dropped %s\n", "1");
        }
        // The inner silence has ended here, but the outer one still holds.
        Diagnostics::write("dropped 2\n");
    }
    Diagnostics::print("heard\n");
    EXPECT_EQ(said.text(), "heard\n");
}

TEST(Diagnostics, LongMessagesArriveWhole)
{
    const std::string path(70000, 'x');
    Diagnostics::Capture said;
    Diagnostics::print("Failed to open file <%s>\n", path.c_str());
    EXPECT_EQ(said.text(), "Failed to open file <" + path + ">\n");
}

}  // namespace
