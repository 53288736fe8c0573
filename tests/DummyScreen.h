#pragma once
// A 1024 x 768 screen on SDL's dummy video driver, for tests that draw and
// read back pixels. Each suite opens it once and closes SDL at its end;
// each test has bags and sprites of its own, gone with it, and ends by
// emptying the event queue, so the next test starts clean.

#include "files/StructuredStorage.h"
#include "ui/SpriteManager.h"

#include <gtest/gtest.h>
#include <SDL.h>

class DummyScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(1024, 768, 32, 0), nullptr) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    // A suite's own TearDown does its part, then calls this one.
    void TearDown() override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }

    // Made before a suite's own members, which may hold their sprites.
    StructuredStorage bags;
    SpriteManager sprites{bags};
};
