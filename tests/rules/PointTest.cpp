/*
 * Pins Point's integer arithmetic: the operators work on each coordinate separately, and the
 * constructor with one argument fills both coordinates.
 */
#include "rules/Point.h"

#include <gtest/gtest.h>

namespace {

TEST(Point, Arithmetic)
{
    const Point a(7, -9);
    const Point b(2, 3);
    EXPECT_EQ(a + b, Point(9, -6));
    EXPECT_EQ(a - b, Point(5, -12));
    EXPECT_EQ(a * 3, Point(21, -27));
    EXPECT_EQ(a / 2, Point(3, -4));  // toward zero
    EXPECT_EQ(Point(5), Point(5, 5));
    EXPECT_EQ(Point(), Point(0, 0));
    EXPECT_EQ(a.dot(b), 14 - 27);
    EXPECT_EQ(a.lengthSquared(), 49 + 81);
    EXPECT_NE(a, b);
}

}  // namespace
