#include "FrameLoop.h"
#include "Glue/GameMessage.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <vector>

namespace {

// Stands in for the controller and writes down what the loop tells it.
class RecordingTarget : public LoopTarget {
public:
    bool dispatch(int code, void*, uint32_t) override
    {
        messages.push_back(code);
        return true;
    }
    bool userEvent(const SDL_Event& event) override
    {
        userCodes.push_back(event.user.code);
        return true;
    }
    void markWholeScreen() override { ++wholeScreenMarks; }

    std::vector<int> messages;
    std::vector<int> userCodes;
    int wholeScreenMarks = 0;
};

class FrameLoopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        drainQueue();
        loop.begin();
        target.messages.clear();
    }
    void TearDown() override
    {
        testing::internal::CaptureStdout();
        loop.end();
        testing::internal::GetCapturedStdout();
        drainQueue();
    }

    static void drainQueue()
    {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 0); }
    static SDL_Event userEvent(int code)
    {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        return e;
    }
    static SDL_Event ofType(Uint8 type)
    {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    static SDL_Event focus(Uint8 state, Uint8 gain)
    {
        SDL_Event e{};
        e.type = SDL_ACTIVEEVENT;
        e.active.state = state;
        e.active.gain = gain;
        return e;
    }

    // The messages other than a frame's tick and render, which the real
    // timer may add at any moment.
    std::vector<int> routedMessages() const
    {
        std::vector<int> routed;
        for (int m : target.messages)
            if (m != MSG_TICK && m != MSG_RENDER)
                routed.push_back(m);
        return routed;
    }

    RecordingTarget target;
    FrameLoop loop{target};
};

TEST(FrameLoopStart, ShowsTheIntroThenTicksAndRendersAsFrameOne)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO), 0);
    RecordingTarget target;
    FrameLoop loop(target);
    loop.begin();
    EXPECT_EQ(target.messages, (std::vector<int>{MSG_SHOW_SCREEN, MSG_TICK, MSG_RENDER}));
    EXPECT_EQ(loop.frameCount(), 1u);
    EXPECT_EQ(loop.timersArmed(), 1u);

    // No frame was timed, so the averages are the zero totals over one frame.
    testing::internal::CaptureStdout();
    EXPECT_EQ(loop.end(), 1u);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("TIME TICK   Total = 0, average time = 0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("TIME RENDER Total = 0, average time = 0\n"), std::string::npos) << out;
    EXPECT_EQ(out.rfind("TIMER removal of tick timer result = ", 0), 0u) << out;
    SDL_Quit();
}

TEST_F(FrameLoopTest, AQuitInTheSameBatchAsATickStillRunsThatFrame)
{
    push(userEvent(UE_TICK));
    push(ofType(SDL_QUIT));
    loop.iterate();
    EXPECT_TRUE(loop.quit());
    EXPECT_EQ(target.messages, (std::vector<int>{MSG_TICK, MSG_RENDER}));
    EXPECT_EQ(loop.frameCount(), 2u);
    EXPECT_EQ(loop.timersArmed(), 2u);
}

TEST_F(FrameLoopTest, TwoTicksInOneBatchMakeOneFrameAndArmOneTimer)
{
    push(userEvent(UE_TICK));
    push(userEvent(UE_TICK));
    loop.iterate();
    EXPECT_FALSE(loop.quit());
    EXPECT_EQ(target.messages, (std::vector<int>{MSG_TICK, MSG_RENDER}));
    EXPECT_EQ(loop.frameCount(), 2u);
    EXPECT_EQ(loop.timersArmed(), 2u);
}

TEST_F(FrameLoopTest, TheTimerDeliversATickThatTheLoopTurnsIntoAFrame)
{
    const uint32_t deadline = SDL_GetTicks() + 5000;
    while (loop.frameCount() < 3 && SDL_GetTicks() < deadline)
        loop.iterate();
    EXPECT_GE(loop.frameCount(), 3u);
    EXPECT_EQ(loop.timersArmed(), loop.frameCount());
}

TEST_F(FrameLoopTest, EventsReachTheControllerByKind)
{
    SDL_Event joystick{};
    joystick.type = SDL_JOYBUTTONDOWN;
    const struct {
        const char* what;
        SDL_Event event;
        std::vector<int> messages;
        std::vector<int> userCodes;
        int wholeScreenMarks;
    } cases[] = {
        {"key press", ofType(SDL_KEYDOWN), {MSG_KEY_DOWN}, {}, 0},
        {"key release", ofType(SDL_KEYUP), {}, {}, 0},
        {"pointer motion", ofType(SDL_MOUSEMOTION), {MSG_MOUSE_MOVE}, {}, 0},
        {"button press", ofType(SDL_MOUSEBUTTONDOWN), {MSG_MOUSE_DOWN}, {}, 0},
        {"button release", ofType(SDL_MOUSEBUTTONUP), {}, {}, 0},
        {"joystick", joystick, {}, {}, 0},
        {"request", userEvent(36), {}, {36}, 0},
        {"focus gained", focus(SDL_APPINPUTFOCUS, 1), {}, {}, 1},
        {"focus lost", focus(SDL_APPINPUTFOCUS, 0), {}, {}, 1},
        {"focus and application", focus(SDL_APPINPUTFOCUS | SDL_APPACTIVE, 1), {}, {}, 1},
        {"minimised", focus(SDL_APPACTIVE, 0), {}, {}, 0},
        {"mouse focus", focus(SDL_APPMOUSEFOCUS, 1), {}, {}, 0},
    };
    for (const auto& c : cases) {
        target.messages.clear();
        target.userCodes.clear();
        target.wholeScreenMarks = 0;
        push(c.event);
        loop.iterate();
        EXPECT_EQ(routedMessages(), c.messages) << c.what;
        EXPECT_EQ(target.userCodes, c.userCodes) << c.what;
        EXPECT_EQ(target.wholeScreenMarks, c.wholeScreenMarks) << c.what;
        EXPECT_FALSE(loop.quit()) << c.what;
    }
}

TEST_F(FrameLoopTest, TheTickCallbackEndsItsTimerOnceTheTickIsQueued)
{
    EXPECT_EQ(FrameLoop::tickCallback(41, nullptr), 0u);
    SDL_Event e;
    ASSERT_EQ(SDL_PollEvent(&e), 1);
    EXPECT_EQ(e.type, SDL_USEREVENT);
    EXPECT_EQ(e.user.code, UE_TICK);
    EXPECT_EQ(e.user.data1, nullptr);
    EXPECT_EQ(e.user.data2, nullptr);
}

TEST_F(FrameLoopTest, AFullQueueKeepsTheTimerGoing)
{
    SDL_Event filler = userEvent(99);
    int pushed = 0;
    while (pushed < 200000 && SDL_PushEvent(&filler) == 0)
        ++pushed;
    if (pushed == 200000)
        GTEST_SKIP() << "the event queue never filled";
    EXPECT_EQ(FrameLoop::tickCallback(41, nullptr), FrameLoop::kTickPeriod);
}

}  // namespace
