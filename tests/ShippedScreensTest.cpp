// Every screen the game ships, opened through the controller on the built
// data: each opens with its billboard and says nothing, every text line
// stays inside its box and its backdrop and clear of the buttons, and each
// is saved in the build folder (screens/) for people to judge.
#include "Billboard.h"
#include "Button.h"
#include "DummyScreen.h"
#include "Glue/Game.h"
#include "Glue/GameMessage.h"
#include "Mahjongg/Board.h"
#include "Player.h"
#include "ScreenShot.h"
#include "Sprite.h"
#include "SplashScreen.h"
#include "TextBox.h"
#include "TextLabel.h"
#include "Util/Diagnostics.h"
#include "Util/Platform.h"
#include "Util/Random.h"
#include "Util/RectOps.h"
#include "Util/resourcestrings.h"

#include "OpenPlayer.h"
#include "TestSupport.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class TestGame : public CGame {};

bool overlaps(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < RectOps::right(b) && b.x < RectOps::right(a) && a.y < RectOps::bottom(b) && b.y < RectOps::bottom(a);
}

std::string describe(const SDL_Rect& r)
{
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) + " x " +
           std::to_string(r.h);
}

class ShippedScreens : public DummyScreenTest {
protected:
    void SetUp() override
    {
        const std::string data = TESSARK_TEST_DATA_OUT;
        if (!fileExists(data + "/Data.bag") || !fileExists(data + "/Splash/Splash_Help_00.txt"))
            GTEST_SKIP() << "the game's data is not built here";
        ASSERT_EQ(TTF_Init(), 0);
        ASSERT_TRUE(resourcestrings_init((data + "/strings.dat").c_str()));
        Player& player = Player::instance();
        saved = player.settings();
        player.settings().dataDirectory = data;
        player.settings().layout.clear();
        player.setMode(MODE_JOURNEY);
        player.resetJourney();
        player.setDifficulty(Player::EASY);
        Diagnostics::Silence quiet;
        game.dispatch(MSG_INIT, SDL_GetVideoSurface());
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        {
            Diagnostics::Silence quiet;
            game.dispatch(MSG_CLOSE_SCREEN_IF_OPEN);
            game.dispatch(MSG_TICK);
        }
        owned.reset();
        DummyScreenTest::TearDown();
        Player::instance().settings() = saved;
        resourcestrings_destroy();
        TTF_Quit();
    }

    void frame()
    {
        game.dispatch(MSG_TICK);
        game.dispatch(MSG_RENDER);
    }

    VideoSettings saved;
    // Goes before SDL_ttf does, so that its labels close their fonts.
    std::unique_ptr<TestGame> owned = std::make_unique<TestGame>();
    TestGame& game = *owned;
};

TEST_F(ShippedScreens, EveryScreenOpensCleanlyAndItsTextsFit)
{
    const std::string folder = std::string(TESSARK_TEST_BUILD_DIR) + "/screens";
    Platform::makeFolder(folder);
    Random::instance().seed(2026);
    OpenPlayer& player = static_cast<OpenPlayer&>(Player::instance());
    {
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.dispatch(MSG_NEW_BOARD));
    }
    // Something worth showing on the result pages.
    player.journeyRecord_.stage = 3;
    player.journeyRecord_.level = 2;
    player.journeyRecord_.bonus = 4780;
    player.journeyRecord_.score = 123456;

    const int screens[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15, 16, 17, 18, 19, 20, 21};
    for (int n : screens) {
        SCOPED_TRACE("screen " + std::to_string(n));
        Diagnostics::Capture said;
        if (n == SplashScreen::kLayoutSelect)
            ASSERT_TRUE(game.dispatch(MSG_LAYOUT_SELECT));
        else
            ASSERT_TRUE(game.dispatch(MSG_SHOW_SCREEN_ID, reinterpret_cast<void*>(intptr_t(n))));
        game.markWholeScreen();
        frame();
        SplashScreen& screen = *game.splashScreen();
        ASSERT_TRUE(screen.active());
        EXPECT_EQ(screen.screenId(), n);
        for (const char* complaint : {"ERROR", "Error", "WARNING", "FAIL"})
            EXPECT_EQ(said.text().find(complaint), std::string::npos) << said.text();

        const bool hasFile = SplashScreen::page(n)->layoutFile != nullptr;
        ASSERT_EQ(screen.billboard() != nullptr, hasFile);
        const SDL_Rect backdrop = screen.backdrop()->rect();
        if (Billboard* billboard = screen.billboard()) {
            for (size_t b = 0; b < billboard->textBoxCount(); ++b) {
                const TextBox& box = billboard->textBox(b);
                for (size_t l = 0; l < box.lineCount(); ++l) {
                    const TextLabel& line = box.line(l);
                    SCOPED_TRACE("text box " + std::to_string(b) + " line " + std::to_string(l) + " \"" +
                                 line.text() + "\"");
                    ASSERT_NE(line.surface(), nullptr) << "the line was not drawn";
                    const SDL_Rect drawn = line.rect();
                    EXPECT_NE(line.text(), resourcestrings_get(RESOURCESTRINGS_MISSING_KEY_ID));
                    EXPECT_LE(drawn.w, box.rect().w) << "wider than its box";
                    EXPECT_TRUE(RectOps::contains(backdrop, drawn)) << describe(drawn) << " leaves the backdrop";
                    for (size_t k = 0; k < billboard->buttonCount(); ++k)
                        EXPECT_FALSE(overlaps(drawn, billboard->button(k).rect()))
                            << describe(drawn) << " runs into button " << k;
                }
            }
            // Lines follow one another by 0.9 of their height: more overlap
            // than that means two lines were set over each other.
            std::vector<const TextLabel*> lines;
            for (size_t b = 0; b < billboard->textBoxCount(); ++b)
                for (size_t l = 0; l < billboard->textBox(b).lineCount(); ++l)
                    lines.push_back(&billboard->textBox(b).line(l));
            for (size_t i = 0; i < lines.size(); ++i)
                for (size_t j = i + 1; j < lines.size(); ++j) {
                    const SDL_Rect a = lines[i]->rect();
                    const SDL_Rect b = lines[j]->rect();
                    if (!overlaps(a, b))
                        continue;
                    const int shared = std::min(RectOps::bottom(a), RectOps::bottom(b)) - std::max(a.y, b.y);
                    EXPECT_LE(shared * 100, std::min(a.h, b.h) * 15)
                        << "\"" << lines[i]->text() << "\" and \"" << lines[j]->text() << "\" are set over each other";
                }
            for (size_t k = 0; k < billboard->buttonCount(); ++k) {
                const SDL_Rect& area = billboard->button(k).rect();
                EXPECT_NE(billboard->button(k).sprite(), nullptr) << "button " << k << " has no pictures";
                EXPECT_TRUE(RectOps::contains(backdrop, area)) << "button " << k << " leaves the backdrop";
            }
        }
        // Every screen offers the buttons its page actions need.
        std::set<int> offered;
        if (Billboard* billboard = screen.billboard())
            for (size_t k = 0; k < billboard->buttonCount(); ++k)
                offered.insert(billboard->button(k).command());
        std::set<int> needed;
        if ((n >= 1 && n <= 11) || n == 14 || n == 15 || n == 17)
            needed.insert(CMD_SCREEN_CLOSE);
        if ((n >= 7 && n <= 11) || (n >= 15 && n <= 17))
            needed.insert(CMD_SCREEN_PREVIOUS);
        if ((n >= 6 && n <= 10) || n == 16 || n == 17)
            needed.insert(CMD_SCREEN_NEXT);
        if (n == 17)
            needed.insert(CMD_SCREEN_START);
        if (n == 14)
            needed.insert({CMD_MODE_NEW_JOURNEY, CMD_MODE_CONTINUE, CMD_MODE_SINGLE});
        if (n == 15)
            needed.insert({CMD_EASY, CMD_NORMAL, CMD_HARD});
        if (n == 16)
            for (int b = 0; b < 13; ++b)
                needed.insert(CMD_BACKGROUND_0 + b);
        for (int command : needed)
            EXPECT_EQ(offered.count(command), 1u) << "no button sends command " << command;

        char name[64];
        std::snprintf(name, sizeof name, "/screen-%02d.png", n);
        saveScreen(folder + name);
    }
}

}  // namespace
