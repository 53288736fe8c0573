// Numbers written for the player: a comma between each group of three
// digits, the sign kept, every int64_t included.
#include "files/Format.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FormatGrouped, PutsACommaBetweenEachGroupOfThreeDigits)
{
    const struct {
        int64_t value;
        const char* shown;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-123456, "-123,456"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format::grouped(c.value), c.shown) << c.value;
}

}  // namespace
