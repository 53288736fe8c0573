#include "platform/Timer.h"

#include <gtest/gtest.h>

namespace {

// A timer on a clock the test moves by hand.
class ManualTimer : public Timer {
public:
    uint32_t clock = 0;

protected:
    uint32_t _now() const override { return clock; }
};

TEST(Timer, CountsOnlyWhileRunning)
{
    ManualTimer t;
    t.clock = 100;
    t.update();
    EXPECT_EQ(t.elapsed(), 0u);  // never started: only "last" moves
    EXPECT_EQ(t.lastTime(), 100u);

    t.clock = 1000;
    EXPECT_EQ(t.start(), 1000u);
    t.clock = 1041;
    t.update();
    EXPECT_EQ(t.lastDelta(), 41u);
    t.clock = 1100;
    t.update();
    EXPECT_EQ(t.elapsed(), 100u);

    t.pause();
    t.clock = 5000;
    t.update();
    EXPECT_EQ(t.elapsed(), 100u);
    t.resume();
    t.clock = 5050;
    t.update();
    EXPECT_EQ(t.elapsed(), 150u);
}

TEST(Timer, StopMeasuresFromStartEvenAcrossPauses)
{
    ManualTimer t;
    t.clock = 200;
    t.start();
    EXPECT_EQ(t.stop(), 0u);  // right after start
    t.clock = 700;
    EXPECT_EQ(t.stop(), 500u);  // again without a start: same origin
    EXPECT_EQ(t.stopTime(), 700u);
    EXPECT_FALSE(t.running());
    t.resume();
    t.clock = 900;
    EXPECT_EQ(t.stop(), 700u);  // the stopped stretch counts again
}

TEST(Timer, DifferencesSurviveTheCounterWrapping)
{
    ManualTimer t;
    t.clock = 0xFFFFFFF0u;
    t.start();
    t.clock = 0x10;
    t.update();
    EXPECT_EQ(t.elapsed(), 0x20u);
    EXPECT_EQ(t.stop(), 0x20u);
}

// A level clock carried in from a saved board, or one left running for
// weeks, stops at the largest reading instead of wrapping round to a few
// seconds.
TEST(Timer, ALongTimeStopsAtTheLargestReadingRatherThanWrapping)
{
    constexpr uint32_t kMost = 0xFFFFFFFFu;
    const struct {
        uint32_t carried;  // given to startFrom
        uint32_t passed;   // on the clock afterwards
        uint32_t expected;
    } cases[] = {
        {0, 1000, 1000},
        {86400000, 41, 86400041},
        {kMost - 41, 41, kMost},
        {kMost - 10, 41, kMost},
        {kMost, 41, kMost},
        {0x80000000u, 0x80000000u, kMost},
    };
    for (const auto& c : cases) {
        ManualTimer t;
        t.clock = 5000;
        t.startFrom(c.carried);
        EXPECT_EQ(t.elapsed(), c.carried) << c.carried << " + " << c.passed;
        t.clock += c.passed;
        t.update();
        EXPECT_EQ(t.elapsed(), c.expected) << c.carried << " + " << c.passed << ", updated";
        EXPECT_EQ(t.stop(), c.expected) << c.carried << " + " << c.passed << ", stopped";
        EXPECT_EQ(t.elapsed(), c.expected) << c.carried << " + " << c.passed << ", stopped";
    }
    // Ticking along saturates too.
    ManualTimer t;
    t.startFrom(kMost - 100);
    for (int tick = 0; tick < 5; ++tick) {
        t.clock += 41;
        t.update();
    }
    EXPECT_EQ(t.elapsed(), kMost);
    // A fresh start forgets what was carried.
    t.start();
    t.clock += 10;
    EXPECT_EQ(t.stop(), 10u);
}

}  // namespace
