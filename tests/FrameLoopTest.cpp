/*
 * Drives the frame loop with real SDL events but mostly simulated time, so that schedules can be
 * checked to the millisecond. The loop sleeps through ScriptedClock, which jumps ahead and drops
 * scheduled input into SDL's queue; the loop then calls RecordingTarget, which logs the call,
 * reads the time from the same clock and advances it by a frame's scripted cost. SDL's queue is
 * shared by the whole process, so the fixture drains it before and after a test. begin() comes
 * before the first iterate(), and end() after the last. The closing test runs in real time
 * instead.
 */
#include "app/FrameLoop.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// A clock that moves only when the loop waits or its target works. Input
// scheduled for a moment reaches SDL's queue when the clock gets there,
// and cuts a wait short as real input does.
class ScriptedClock : public LoopClock {
public:
    uint32_t now() override { return now_; }
    // Logs the length asked for, then jumps to the end of the wait or to the first scheduled
    // input, whichever is sooner. From 1000, a wait of 41 with input due at 1020 ends at 1020 but
    // is logged as 41.
    void waitForInput(uint32_t ms) override
    {
        waited.push_back(ms);
        const uint32_t until = now_ + ms;
        // Input due exactly when the wait ends counts as arriving in it. The max() keeps the clock
        // from running backwards if input was scheduled for a moment already past.
        if (!arrivals.empty() && arrivals.front().at <= until)
            advanceTo(std::max(now_, arrivals.front().at));
        else
            advanceTo(until);
    }
    // Time spent working: input that arrives meanwhile waits in the queue.
    void work(uint32_t ms) { advanceTo(now_ + ms); }
    // Only the front of the deque is looked at, so inputs must be added in order of time; a later
    // one placed first would hold back the rest.
    void inputAt(uint32_t at, SDL_Event event) { arrivals.push_back({at, event}); }

    std::vector<uint32_t> waited;

private:
    struct Arrival {
        uint32_t at;
        SDL_Event event;
    };
    void advanceTo(uint32_t t)
    {
        now_ = t;
        while (!arrivals.empty() && arrivals.front().at <= now_) {
            // SDL copies the event into its own queue, so the entry can be dropped straight after.
            SDL_PushEvent(&arrivals.front().event);
            arrivals.pop_front();
        }
    }

    uint32_t now_ = 1000;
    std::deque<Arrival> arrivals;
};

// Stands in for the controller: writes down what the loop tells it and
// when, spends the scripted time on ticks and renders, and keeps the
// requests posted to it ("frame" and "quit" ask the loop itself).
class RecordingTarget : public LoopTarget {
public:
    // Without a clock the target only logs names: no times are noted, no cost is spent, and
    // postOnTick stays unposted.
    explicit RecordingTarget(ScriptedClock* clock = nullptr) : clock_(clock) {}

    bool showScreen(int) override { return _routed("show"); }
    bool keyDown(const SDL_Event&) override
    {
        quiet = 0;
        return _routed("key");
    }
    bool mouseMove(const SDL_Event&) override { return _routed("motion"); }
    bool mouseDown(const SDL_Event&) override { return _routed("press"); }
    bool tick() override
    {
        messages.push_back("tick");
        if (clock_ == nullptr)
            return true;
        // Posted from inside the tick, after the loop has taken that pass's requests, so it stays
        // in waiting until the next pass. Clearing it makes it a single request, not one per tick.
        if (!postOnTick.empty()) {
            waiting.push_back(postOnTick);
            postOnTick.clear();
        }
        // The start is noted before the cost is spent, and the size just reached is the frame's
        // number, counted from 1. render() adds no entry and so sees the same number. The fixture
        // clears this list after begin(), so there the count restarts at the first timed frame.
        frameStarts.push_back(clock_->now());
        clock_->work(tickCost ? tickCost(int(frameStarts.size())) : 0);
        return true;
    }
    bool render() override
    {
        messages.push_back("render");
        if (clock_ != nullptr)
            clock_->work(renderCost ? renderCost(int(frameStarts.size())) : 0);
        return true;
    }
    void markWholeScreen() override { ++wholeScreenMarks; }
    void windowAway(bool away) override { _routed(away ? "away" : "back"); }
    void pointerLeft() override { _routed("pointer left"); }
    uint32_t quietMs() const override { return quiet; }
    bool presentPending() const override { return drewPart; }
    // Empties the list in one go. Several "frame" entries fold into one frameNow flag, and a
    // string other than "frame" or "quit" is moved to taken for a test to look at.
    LoopAsks takeRequests() override
    {
        LoopAsks asks;
        for (const std::string& request : waiting) {
            if (request == "frame")
                asks.frameNow = true;
            else if (request == "quit")
                asks.quit = true;
            else
                taken.push_back(request);
        }
        waiting.clear();
        return asks;
    }
    bool requestsWaiting() const override { return !waiting.empty(); }

    // What the target answers after each frame; a key sets it to 0, as a
    // paused game plays on at a key.
    uint32_t quiet = 0;
    // Whether each frame draws a part of the window.
    bool drewPart = false;

    // Milliseconds a frame's tick and render take; frame 1 is begin()'s.
    std::function<uint32_t(int)> tickCost;
    std::function<uint32_t(int)> renderCost;

    // A request the next tick posts, as the controller's do.
    std::string postOnTick;
    std::vector<std::string> messages;
    std::vector<std::string> waiting;  // posted, not yet taken
    std::vector<std::string> taken;
    std::vector<uint32_t> frameStarts;
    std::vector<uint32_t> routedAt;
    int wholeScreenMarks = 0;

private:
    bool _routed(const char* what)
    {
        messages.push_back(what);
        if (clock_ != nullptr)
            routedAt.push_back(clock_->now());
        return true;
    }

    ScriptedClock* clock_;
};

SDL_Event userEvent(int code)
{
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = code;
    return e;
}

SDL_Event ofType(Uint8 type)
{
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event focus(Uint8 state, Uint8 gain)
{
    SDL_Event e{};
    e.type = SDL_ACTIVEEVENT;
    e.active.state = state;
    e.active.gain = gain;
    return e;
}

void drainQueue()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

// Each test starts just after begin(), with the log emptied, so frameStarts holds only frames run
// by iterate(). frameCount() still includes begin()'s frame, which is why a single tick gives a
// count of 2.
class FrameLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        drainQueue();
        loop.begin();
        start = clock.now();
        target.messages.clear();
        target.frameStarts.clear();
    }
    void TearDown() override
    {
        finish();
        drainQueue();
    }

    // end() prints its timing report, captured here so that a test can read it. A test that calls
    // finish() itself gets a second end() from TearDown, so end() has to bear being called twice.
    // googletest allows one stdout capture at a time, so this must not run inside another.
    std::string finish()
    {
        testing::internal::CaptureStdout();
        loop.end();
        return testing::internal::GetCapturedStdout();
    }
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
    // Runs the loop until the clock reaches `ms` after begin().
    void runFor(uint32_t ms)
    {
        // A pass handles input and any due frame first and waits last, so the clock can reach the
        // limit with that moment's frame not yet run. Callers add 1 to include a frame due exactly
        // on it.
        while (clock.now() - start < ms && !loop.quit())
            loop.iterate();
    }
    // The calls other than a frame's tick and render.
    std::vector<std::string> routedMessages() const
    {
        std::vector<std::string> routed;
        for (const std::string& m : target.messages)
            if (m != "tick" && m != "render")
                routed.push_back(m);
        return routed;
    }

    // The target holds the clock's address and the loop is given both, so the clock must be built
    // first and destroyed last.
    ScriptedClock clock;
    RecordingTarget target{&clock};
    FrameLoop loop{target, clock};
    uint32_t start = 0;
};

// The fixture's SetUp clears begin()'s calls from the log, so this test does without it and starts
// and stops SDL itself.
TEST(FrameLoopStart, ShowsTheIntroThenTicksAndRendersAsFrameOne)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ScriptedClock clock;
    RecordingTarget target;
    FrameLoop loop(target, clock);
    loop.begin();
    EXPECT_EQ(target.messages, (std::vector<std::string>{"show", "tick", "render"}));
    EXPECT_EQ(loop.frameCount(), 1u);
    EXPECT_EQ(loop.nextTickDue(), clock.now() + FrameLoop::kTickPeriod);

    // No frame was timed, so the averages are the zero totals over one frame.
    testing::internal::CaptureStdout();
    EXPECT_EQ(loop.end(), 1u);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("TIME TICK   Total = 0, average time = 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("TIME RENDER Total = 0, average time = 0\n"), std::string::npos) << out;
    // rfind from position 0 can match only at the very start, so this checks that the report opens
    // with the timer line.
    EXPECT_EQ(out.rfind("TIMER removal of tick timer result = ", 0), 0u) << out;
    SDL_Quit();
}

TEST_F(FrameLoopTest, WithNothingDueNoFrameRunsUntilInputAndTheFirstRunsAtOnce)
{
    target.quiet = kNothingDue;
    clock.inputAt(start + 12000, ofType(SDL_KEYDOWN));
    // The key ends the last wait at 12000, so this returns with the key queued but not handled,
    // and the single iterate() below must both route it and run the frame.
    runFor(11999);
    ASSERT_EQ(target.frameStarts.size(), 1u) << "only the frame that found nothing due";
    EXPECT_TRUE(loop.quiet());
    EXPECT_EQ(loop.quietUntil(), kNothingDue);
    EXPECT_LE(clock.waited.size(), 7u) << "the loop waits long, not a tick at a time";
    for (uint32_t w : clock.waited)
        EXPECT_LE(w, FrameLoop::kRestWait);
    loop.iterate();
    ASSERT_EQ(routedMessages(), std::vector<std::string>{"key"});
    ASSERT_EQ(target.frameStarts.size(), 2u) << "the key that woke it brings a frame in the same pass";
    EXPECT_EQ(target.frameStarts[1], start + 12000);
    // Frames at 12000, 12041 and so on to 12369 make ten, with the idle one eleven; the one due at
    // 12410 may be left unrun when the limit is reached. The key set quiet to 0, which lets the
    // ticks resume.
    runFor(12000 + 10 * FrameLoop::kTickPeriod);
    EXPECT_GE(target.frameStarts.size(), 11u) << "and the ticks go on as before";
}

TEST_F(FrameLoopTest, AQuietTargetIsWokenWhenItsNextThingIsDue)
{
    const uint32_t period = FrameLoop::kTickPeriod;
    const struct {
        const char* what;
        uint32_t quiet;
        uint32_t wake;  // after the frame that asked, ms
    } cases[] = {
        {"an animation runs", 0, period},
        {"due sooner than a tick: the schedule stands", period - 1, period},
        {"a popup's time-out", 2 * period + 5, 2 * period + 5},
        {"the clock's next second", 1000, 1000},
        {"a quiet longer than one wait", 2500, 2500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedClock clock;
        RecordingTarget target(&clock);
        FrameLoop loop(target, clock);
        // A render cost of 3 ms shows that a quiet is counted from the start of the frame that
        // asked, not from its end. begin() ends at 1003, the first tick comes at 1044, and the
        // popup's 87 ms lead to a frame at 1131, not 1134.
        target.renderCost = [](int) { return 3u; };
        loop.begin();
        target.frameStarts.clear();
        const uint32_t first = clock.now() + period;
        target.quiet = c.quiet;
        while (target.frameStarts.size() < 2)
            loop.iterate();
        ASSERT_EQ(target.frameStarts[0], first);
        EXPECT_EQ(target.frameStarts[1], first + c.wake);
        testing::internal::CaptureStdout();
        loop.end();
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(FrameLoopTest, AfterDrawingPartOfTheWindowAQuietLoopPollsOnceMoreToShowIt)
{
    for (const bool drewPart : {false, true}) {
        SCOPED_TRACE(drewPart ? "part of the window drawn" : "nothing drawn, or the whole window");
        ScriptedClock clock;
        RecordingTarget target(&clock);
        FrameLoop loop(target, clock);
        loop.begin();
        target.frameStarts.clear();
        target.quiet = 1000;
        target.drewPart = drewPart;
        // Frames fall at 1041 and 2041; the wait towards 3041 carries the clock past 3000 and ends
        // the run before a third.
        while (clock.now() < 3000)
            loop.iterate();
        ASSERT_GE(clock.waited.size(), 2u);
        // The first wait is to the frame at 1041; the next is the quiet's.
        const uint32_t afterFrame = clock.waited[1];
        if (drewPart)
            EXPECT_LE(afterFrame, Platform::kPartialPresentLagMs) << "a poll soon after, to show what was drawn";
        else
            EXPECT_EQ(afterFrame, 1000u) << "straight through the quiet";
        EXPECT_EQ(target.frameStarts.size(), size_t(2)) << "the poll runs no frame: 1041 and 2041";
        testing::internal::CaptureStdout();
        loop.end();
        testing::internal::GetCapturedStdout();
    }
}

TEST_F(FrameLoopTest, InputInTheQuietBringsAFrameAtOnceAndTheScheduleRestarts)
{
    target.quiet = 1000;
    clock.inputAt(start + 300, ofType(SDL_MOUSEMOTION));
    runFor(299);
    ASSERT_EQ(target.frameStarts.size(), 1u);
    // Unlike a key, a motion does not reset quiet in this target, so the test does it before the
    // queued motion is handled; otherwise the frame at 300 would ask for another 1000 ms.
    target.quiet = 0;
    runFor(300 + 2 * FrameLoop::kTickPeriod + 1);
    EXPECT_EQ(routedMessages(), std::vector<std::string>{"motion"});
    ASSERT_EQ(target.frameStarts.size(), 4u);
    EXPECT_EQ(target.frameStarts[1], start + 300) << "the frame after the motion runs at once";
    EXPECT_EQ(target.frameStarts[2], start + 300 + FrameLoop::kTickPeriod);
    EXPECT_EQ(target.frameStarts[3], start + 300 + 2 * FrameLoop::kTickPeriod);
    // Only 300 to 341 and 341 to 382 count; the 259 ms from the frame at 41 to the one at 300 are
    // left out.
    EXPECT_DOUBLE_EQ(loop.meanTickPeriod(), double(FrameLoop::kTickPeriod)) << "the quiet is no tick period";
}

TEST_F(FrameLoopTest, AQuitInTheSameBatchAsATickStillRunsThatFrame)
{
    target.waiting = {"frame"};
    push(ofType(SDL_QUIT));
    loop.iterate();
    EXPECT_TRUE(loop.quit());
    EXPECT_EQ(target.messages, (std::vector<std::string>{"tick", "render"}));
    EXPECT_EQ(loop.frameCount(), 2u);
}

TEST_F(FrameLoopTest, AQuitAloneEndsTheLoopWithoutWaiting)
{
    const struct {
        const char* what;
        bool windowClosed;
        std::vector<std::string> posted;
    } cases[] = {
        {"the window closed", true, {}},
        {"the game's own quit", false, {"quit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedClock clock;
        RecordingTarget target(&clock);
        FrameLoop loop(target, clock);
        loop.begin();
        if (c.windowClosed)
            push(ofType(SDL_QUIT));
        target.waiting = c.posted;
        loop.iterate();
        EXPECT_TRUE(loop.quit());
        EXPECT_TRUE(clock.waited.empty());
        EXPECT_EQ(loop.frameCount(), 1u);
    }
}

TEST_F(FrameLoopTest, TwoTicksInOneBatchMakeOneFrameAndLeaveTheScheduleAsItWas)
{
    // A requested frame is an extra one: it must not move the next scheduled tick, or frequent
    // requests would keep pushing the cadence back.
    const uint32_t due = loop.nextTickDue();
    target.waiting = {"frame", "frame"};
    loop.iterate();
    EXPECT_FALSE(loop.quit());
    EXPECT_EQ(target.messages, (std::vector<std::string>{"tick", "render"}));
    EXPECT_EQ(loop.frameCount(), 2u);
    EXPECT_EQ(loop.nextTickDue(), due);
}

TEST_F(FrameLoopTest, ATickOnTimeSchedulesExactlyOneMore)
{
    // At 41 the first pass has only waited; the extra millisecond lets one more pass run the
    // frame, and that pass then waits until 82.
    runFor(FrameLoop::kTickPeriod + 1);
    EXPECT_EQ(loop.frameCount(), 2u);
    EXPECT_EQ(loop.nextTickDue(), start + 2 * FrameLoop::kTickPeriod);
}

TEST_F(FrameLoopTest, EventsReachTheControllerByKind)
{
    SDL_Event joystick{};
    joystick.type = SDL_JOYBUTTONDOWN;
    const struct {
        const char* what;
        SDL_Event event;
        std::vector<std::string> messages;
        int wholeScreenMarks;
    } cases[] = {
        {"key press", ofType(SDL_KEYDOWN), {"key"}, 0},
        {"key release", ofType(SDL_KEYUP), {}, 0},
        {"pointer motion", ofType(SDL_MOUSEMOTION), {"motion"}, 0},
        {"button press", ofType(SDL_MOUSEBUTTONDOWN), {"press"}, 0},
        {"button release", ofType(SDL_MOUSEBUTTONUP), {}, 0},
        {"joystick", joystick, {}, 0},
        {"a user event of nobody's", userEvent(36), {}, 0},
        {"focus gained", focus(SDL_APPINPUTFOCUS, 1), {"back"}, 1},
        {"focus lost", focus(SDL_APPINPUTFOCUS, 0), {"away"}, 1},
        {"focus and application", focus(SDL_APPINPUTFOCUS | SDL_APPACTIVE, 1), {"back"}, 1},
        {"minimised", focus(SDL_APPACTIVE, 0), {"away"}, 0},
        {"mouse focus", focus(SDL_APPMOUSEFOCUS, 1), {}, 0},
        {"pointer out of the window", focus(SDL_APPMOUSEFOCUS, 0), {"pointer left"}, 0},
    };
    for (const auto& c : cases) {
        target.messages.clear();
        target.wholeScreenMarks = 0;
        push(c.event);
        loop.iterate();
        // A pass may also run a tick as the clock moves on, so the comparison leaves ticks and
        // renders out.
        EXPECT_EQ(routedMessages(), c.messages) << c.what;
        EXPECT_EQ(target.wholeScreenMarks, c.wholeScreenMarks) << c.what;
        EXPECT_FALSE(loop.quit()) << c.what;
    }
}

TEST_F(FrameLoopTest, ARequestPostedByAFrameIsHandledBeforeTheLoopSleeps)
{
    target.postOnTick = "request";
    // Makes a tick due before the first pass, so the frame runs with no wait ahead of it, and an
    // empty waited list proves the pass did not sleep afterwards either.
    clock.work(FrameLoop::kTickPeriod);
    loop.iterate();
    ASSERT_EQ(target.frameStarts.size(), 1u);
    EXPECT_TRUE(clock.waited.empty()) << "no sleep with a request waiting";
    const uint32_t at = clock.now();
    loop.iterate();
    EXPECT_EQ(target.taken, std::vector<std::string>{"request"});
    EXPECT_EQ(clock.waited.size(), 1u) << "then the wait for the next tick";
    EXPECT_EQ(clock.waited[0], start + 2 * FrameLoop::kTickPeriod - at);
}

TEST_F(FrameLoopTest, AFullEventQueueCannotStopTheTicks)
{
    SDL_Event filler = userEvent(99);
    int pushed = 0;
    // SDL_PushEvent fails once the queue is full. The cap ends the loop for a queue that keeps
    // growing, and the test is then skipped.
    while (pushed < 200000 && SDL_PushEvent(&filler) == 0)
        ++pushed;
    if (pushed == 200000)
        GTEST_SKIP() << "the event queue never filled";
    clock.work(FrameLoop::kTickPeriod);
    loop.iterate();
    SDL_Event left;
    EXPECT_EQ(SDL_PeepEvents(&left, 1, SDL_PEEKEVENT, SDL_ALLEVENTS), 0) << "every event taken";
    EXPECT_EQ(target.frameStarts.size(), 1u);
}

TEST_F(FrameLoopTest, TheTotalsCountTickAndRenderTimeOverEveryFrame)
{
    target.tickCost = [](int) { return 2u; };
    target.renderCost = [](int) { return 3u; };
    // Ten timed frames, at 41 to 410 ms, give 10 * 2 = 20 and 10 * 3 = 30. The averages divide by
    // all 11 frames, begin()'s included though it adds no time: 20 / 11 = 1.81818.
    runFor(10 * FrameLoop::kTickPeriod + 1);
    ASSERT_EQ(loop.frameCount(), 11u);
    const std::string out = finish();
    EXPECT_NE(out.find("TIME TICK   Total = 20, average time = 1.81818\n"), std::string::npos) << out;
    EXPECT_NE(out.find("TIME RENDER Total = 30, average time = 2.72727\n"), std::string::npos) << out;
}

// The cadence on a scripted clock. Frame costs are those of each timed
// frame (tick and render together); times count from begin().
TEST_F(FrameLoopTest, TheCadenceHoldsAt41MillisecondsWhateverTheFramesCost)
{
    const uint32_t P = FrameLoop::kTickPeriod;
    const struct {
        const char* what;
        std::function<uint32_t(int)> cost;
        std::vector<uint32_t> inputs;
        std::vector<uint32_t> firstStarts;
        // A value of 0 leaves the mean unchecked.
        double meanPeriod;  // over 1 s
    } cases[] = {
        {"fast frames", [](int) { return 5u; }, {}, {P, 2 * P, 3 * P, 4 * P}, 41.0},
        {"frames that cost nothing", [](int) { return 0u; }, {}, {P, 2 * P, 3 * P}, 41.0},
        // Frame 3 (the second timed one) takes 100 ms: the tick it missed
        // runs once, straight after it, then a full period follows.
        {"one slow frame",
         [](int n) { return n == 3 ? 100u : 5u; },
         {},
         {P, 2 * P, 2 * P + 100, 3 * P + 100, 4 * P + 100},
         0.0},
        // Every frame is slower than the period: back to back, never two
        // ticks in one frame, never a burst.
        {"frames slower than the period", [](int) { return 50u; }, {}, {P, P + 50, P + 100, P + 150}, 50.0},
        // Thirty pointer moves and a click between two ticks: the loop
        // wakes for each, and the ticks keep their times.
        {"a burst of input",
         [](int) { return 5u; },
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
          31, 32, 60},
         {P, 2 * P, 3 * P},
         41.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedClock clock;
        RecordingTarget target(&clock);
        // Frame 1 is begin()'s and costs nothing here. In the slow case frame 3 starts at 82 and
        // ends at 182; the tick missed at 123 runs at 182, and the next at 223.
        target.tickCost = [&](int n) { return n == 1 ? 0u : c.cost(n); };
        FrameLoop loop(target, clock);
        loop.begin();
        const uint32_t begun = clock.now();
        // Time 60 picks the click, the rest are moves. The times avoid 41 to 46, when the first
        // timed frame is working: input arriving then would wait in the queue and be routed late.
        for (uint32_t at : c.inputs)
            clock.inputAt(begun + at, at == 60 ? ofType(SDL_MOUSEBUTTONDOWN) : ofType(SDL_MOUSEMOTION));
        while (clock.now() - begun < 1000)
            loop.iterate();

        std::vector<uint32_t> starts;
        for (size_t i = 1; i < target.frameStarts.size(); ++i)
            starts.push_back(target.frameStarts[i] - begun);
        ASSERT_GE(starts.size(), c.firstStarts.size());
        EXPECT_EQ(std::vector<uint32_t>(starts.begin(), starts.begin() + c.firstStarts.size()), c.firstStarts);
        // This matters most for frames that cost nothing: the clock stands still during them, so a
        // second frame for one tick would show the same start.
        for (size_t i = 1; i < starts.size(); ++i) {
            EXPECT_GT(starts[i], starts[i - 1]) << "two frames at " << starts[i];
        }
        if (c.meanPeriod > 0) {
            EXPECT_DOUBLE_EQ(loop.meanTickPeriod(), c.meanPeriod);
        }

        // Input is handled the moment it arrives, not at the next tick.
        ASSERT_EQ(target.routedAt.size(), c.inputs.size() + 1);  // + the intro screen
        for (size_t i = 0; i < c.inputs.size(); ++i)
            EXPECT_EQ(target.routedAt[i + 1] - begun, c.inputs[i]);

        // Never a spin: between two frames the loop waits once, plus once
        // for each input that cut a wait short.
        EXPECT_LE(loop.waits(), target.frameStarts.size() + c.inputs.size());
        for (uint32_t w : clock.waited) {
            EXPECT_GT(w, 0u);
        }

        testing::internal::CaptureStdout();
        loop.end();
        testing::internal::GetCapturedStdout();
        drainQueue();
    }
}

TEST(FrameLoopSystemClock, TheClockBringsTicksThatTheLoopTurnsIntoFrames)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    drainQueue();
    RecordingTarget target;
    FrameLoop loop(target);
    loop.begin();
    // Real time passes here, so the test asks only for two frames beyond begin()'s, and stops
    // after 5 seconds so that a clock bringing no ticks fails the check.
    const uint32_t deadline = SDL_GetTicks() + 5000;
    while (loop.frameCount() < 3 && SDL_GetTicks() < deadline)
        loop.iterate();
    EXPECT_GE(loop.frameCount(), 3u);
    testing::internal::CaptureStdout();
    loop.end();
    testing::internal::GetCapturedStdout();
    SDL_Quit();
}

}  // namespace
