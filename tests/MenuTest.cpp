// The in-game menu on its own: what each item of each page does, the pages
// it turns, and how it looks without its picture. Commands go to a
// recording target; requests are read back from the event queue.
#include "platform/AudioManager.h"
#include "ui/DirtyRectList.h"
#include "DummyScreen.h"
#include "files/BagWriter.h"
#include "ui/CommandTarget.h"
#include "screens/Menu.h"
#include "screens/SplashScreen.h"
#include "screens/MenuLayout.h"
#include "screens/SubMenu.h"
#include "files/VideoSettings.h"
#include "ScreenShot.h"
#include "ui/Sprite.h"
#include "ui/TextButton.h"
#include "files/Diagnostics.h"
#include "platform/RectOps.h"
#include "files/resourcestrings.h"

#include "ImageWriter.h"
#include "RecordingTarget.h"
#include "TestSupport.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The menu stands away from 0, 0, so a click or rectangle worked out without its position fails
// the tests.
constexpr int kMenuX = 112, kMenuY = 84;

// Sets up a Menu over a small bag of plain pictures; its commands and requests both end up in
// target, where the tests read them.
class MenuTest : public DummyScreenTest {
protected:
    void SetUp() override
    {
        BagWriter writer;
        writer.add("Menu\\Menu_backdrop_00.JPG", ImageWriter::jpeg(ImageWriter::Picture(800, 600, 0x303A36)));
        writer.add("Menu\\menubuttons.PNG", ImageWriter::png(ImageWriter::Picture(356, 49 * 6, 0xE0D0A0)));
        ASSERT_TRUE(writer.write(folder.file("Data.bag")));
        Diagnostics::Silence quiet;
        ASSERT_TRUE(bags.init(folder.file("Data.bag")));
        menu = std::make_unique<Menu>(kMenuX, kMenuY, 800, 600, folder.path(), video, sprites, &target);
        // Drops whatever was posted while the menu was being built, so each test starts from an
        // empty record.
        drain();
    }
    void TearDown() override
    {
        // The menu was given the base class's sprites, so it goes before that class is taken down.
        menu.reset();
        DummyScreenTest::TearDown();
    }

    // The requests the menu posted since the last look.
    std::vector<std::string> drain()
    {
        std::vector<std::string> posted;
        // The swap hands over the list and leaves target.posted empty for the next look.
        posted.swap(target.posted);
        return posted;
    }
    // The middle of the item at row y (from the menu's top) on the page shown.
    static Point item(int y) { return Point(kMenuX + 222 + 178, kMenuY + y + 24); }

    ScratchFolder folder;
    VideoSettings video;
    RecordingTarget target;
    std::unique_ptr<Menu> menu;
};

TEST_F(MenuTest, EveryItemTurnsThePageOrAsksTheGame)
{
    using Posted = std::vector<std::string>;
    // Each row names a page, the item clicked there and the state after. Of the two lists at the
    // end, the first holds commands and the second posted requests. The order of commands counts:
    // the statistics item must send ToggleMenu before ShowStatistics.
    const struct {
        int page;
        int y;                  // the item's row
        bool result;
        int pageAfter;
        bool stillOpen;
        std::vector<Command> commands;
        Posted posted;
    } cases[] = {
        {MenuLayout::kMain, 103, true, MenuLayout::kVideo, true, {}, {}},
        {MenuLayout::kMain, 173, true, MenuLayout::kAudio, true, {}, {}},
        {MenuLayout::kMain, 243, true, MenuLayout::kGame, true, {}, {}},
        {MenuLayout::kMain, 313, true, MenuLayout::kMain, true, {Command::ToggleMenu}, {}},
        {MenuLayout::kMain, 383, true, MenuLayout::kMain, false, {}, {"MainMenu"}},
        {MenuLayout::kMain, 453, true, MenuLayout::kMain, true, {Command::Quit}, {}},
        {MenuLayout::kVideo, 103, true, MenuLayout::kVideo, true, {}, {"ToggleFullScreen"}},
        {MenuLayout::kVideo, 173, true, MenuLayout::kVideo, true, {}, {"ChangeDepth 1"}},
        {MenuLayout::kVideo, 243, true, MenuLayout::kVideo, true, {}, {"ChangeDepth -1"}},
        {MenuLayout::kVideo, 313, true, MenuLayout::kVideo, true, {}, {"ToggleShadows"}},
        {MenuLayout::kVideo, 383, true, MenuLayout::kVideo, true, {}, {"StepTileLook"}},
        {MenuLayout::kVideo, 453, true, MenuLayout::kMain, true, {}, {}},
        {MenuLayout::kAudio, 128, true, MenuLayout::kAudio, true, {}, {"StepEffectsVolume"}},
        {MenuLayout::kAudio, 208, true, MenuLayout::kAudio, true, {}, {"StepMusicVolume"}},
        {MenuLayout::kAudio, 288, false, MenuLayout::kAudio, true, {}, {}},  // the empty row
        {MenuLayout::kAudio, 368, true, MenuLayout::kMain, true, {}, {}},
        {MenuLayout::kGame, 103, true, MenuLayout::kGame, false, {}, {"MainMenu"}},
        {MenuLayout::kGame, 173, true, MenuLayout::kGame, true, {Command::ToggleMenu}, {describe(request::ShowHighScores{request::HighScoresFrom::GamePage})}},
        {MenuLayout::kGame, 243, true, MenuLayout::kGame, true, {Command::ToggleMenu, Command::ShowStatistics}, {}},
        {MenuLayout::kGame, 313, true, MenuLayout::kGame, false, {}, {"RestartLevel"}},
        {MenuLayout::kGame, 383, true, MenuLayout::kGame, true, {Command::ToggleMenu}, {"About"}},
        {MenuLayout::kGame, 453, true, MenuLayout::kMain, true, {}, {}},
    };
    // Indexed by page number, so the order must follow MenuLayout: the main page's items at 103,
    // 173 and 243 open the video, audio and game pages. The first entry only fills the main page's
    // place and is not clicked.
    const Point pageItems[] = {item(0), item(103), item(173), item(243)};
    for (const auto& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + " row " + std::to_string(c.y));
        // Needed even when the case before left the menu open, as it brings the menu back to the
        // main page, from which the click below starts.
        menu->enable();
        if (c.page != MenuLayout::kMain) {
            ASSERT_TRUE(menu->click(pageItems[c.page].x, pageItems[c.page].y));
        }
        ASSERT_EQ(menu->page(), c.page);
        // Clears what the way to the page left behind, so the records hold only the click under
        // test.
        target.commands.clear();
        drain();
        const Point at = item(c.y);
        EXPECT_EQ(menu->click(at.x, at.y), c.result);
        EXPECT_EQ(menu->page(), c.pageAfter);
        EXPECT_EQ(menu->active(), c.stillOpen);
        EXPECT_EQ(target.commands, c.commands);
        EXPECT_EQ(drain(), c.posted);
    }
}

TEST_F(MenuTest, OpensOnTheMainPageAndTakesNoClickBesideItsItems)
{
    menu->enable();
    ASSERT_TRUE(menu->click(item(173).x, item(173).y));
    ASSERT_EQ(menu->page(), MenuLayout::kAudio);
    menu->disable();
    menu->enable();
    EXPECT_EQ(menu->page(), MenuLayout::kMain) << "reopened on the main page";
    // A screen opened from a page closes back onto it: the next opening
    // only, and only onto a page there is.
    menu->disable();
    menu->openOn(MenuLayout::kGame);
    menu->enable();
    EXPECT_EQ(menu->page(), MenuLayout::kGame);
    menu->disable();
    // kPages is the number of pages, one past the last, so the menu falls back to the main page;
    // this also shows that the opening on the game page was not remembered.
    menu->openOn(MenuLayout::kPages);
    menu->enable();
    EXPECT_EQ(menu->page(), MenuLayout::kMain);
    EXPECT_FALSE(menu->click(kMenuX + 100, kMenuY + 300)) << "left of the items";
    EXPECT_FALSE(menu->click(kMenuX + 222 + 178, kMenuY + 103 - 1)) << "just above the first item";
    EXPECT_TRUE(drain().empty());
    EXPECT_TRUE(target.commands.empty());
    // Each page holds its items, 356 x 49 at x 222.
    const size_t counts[] = {6, 6, 3, 6};
    for (int p = 0; p < MenuLayout::kPages; ++p) {
        ASSERT_EQ(menu->subMenu(p).buttonCount(), counts[p]);
        for (size_t i = 0; i < counts[p]; ++i) {
            const SDL_Rect& r = menu->subMenu(p).button(i).rect();
            EXPECT_EQ(r.x, kMenuX + 222);
            EXPECT_EQ(r.w, 356);
            EXPECT_EQ(r.h, 49);
        }
    }
}

TEST_F(MenuTest, ARedrawRequestRepaintsTheWholeMenuOnce)
{
    DirtyRectList dirty;
    // One request gives one rectangle over the menu's full 800 width, and the tick that adds it
    // takes the request back.
    menu->requestRedraw();
    EXPECT_TRUE(menu->tick(dirty));
    ASSERT_EQ(dirty.count(), 1u);
    EXPECT_EQ(dirty.rect(0).w, 800);
    EXPECT_FALSE(menu->redrawRequested());
}

TEST_F(MenuTest, WithoutItsPictureTheMenuIsAPlainFill)
{
    DirtyRectList dirty;
    dirty.setWholeScreen();
    menu->enable();
    // Blacks the screen first, so the colour read below can only come from render().
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    ASSERT_TRUE(menu->render(dirty));
    EXPECT_EQ(screenRgb(kMenuX + 5, kMenuY + 5), 0x240BA3u) << "(36, 11, 163) without a picture";

    // The bag holds this name with .JPG, so the load also shows that the case of letters does not
    // matter.
    ASSERT_TRUE(menu->loadBackdrop("Menu\\Menu_backdrop_00.jpg"));
    ASSERT_TRUE(menu->render(dirty));
    EXPECT_NE(screenRgb(kMenuX + 5, kMenuY + 5), 0x240BA3u);
    EXPECT_FALSE(menu->loadBackdrop("Menu\\no_such_picture.png"));
}

// The Video and Audio pages show, beside their items, the state of what
// they change, as it is at each tick: full screen, colour depth, shadows and
// the tiles' look, and each volume as a row of marks and in words. A change is drawn again
// at the tick after it.
TEST_F(MenuTest, TheVideoAndAudioPagesShowWhatTheirItemsChange)
{
    ASSERT_EQ(TTF_Init(), 0);
    resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str());
    AudioManager audio;
    // From silence, each step a quarter louder.
    auto volumeAt = [&audio](void (AudioManager::*cycle)(), double (AudioManager::*volume)() const, int steps) {
        AudioManager& a = audio;
        // Steps on until silence. Silence and four quarters make five levels, so five calls are
        // enough, and the limit keeps a volume that never reaches 0 from looping for good. From
        // one quarter it takes four calls: 2, 3, 4, 0.
        for (int i = 0; i < 5 && (a.*volume)() != 0.0; ++i)
            (a.*cycle)();
        for (int i = 0; i < steps; ++i)
            (a.*cycle)();
    };
    {
        // Its block ends the menu before the last TTF_Quit() runs, as a font must be closed while
        // SDL_ttf is still up.
        Menu shown(kMenuX, kMenuY, 800, 600, TESSARK_TEST_DATA_OUT, video, sprites, &target);
        shown.setAudio(&audio);
        DirtyRectList dirty;
        video.videoFlags &= ~uint32_t(SDL_FULLSCREEN);
        video.bitsPerPixel = 24;
        video.dropShadows = 1;
        shown.enable();
        ASSERT_TRUE(shown.click(item(103).x, item(103).y));
        // The states are taken from video at a tick, so one must come before they are read.
        shown.tick(dirty);
        if (shown.shownStates().empty() || shown.shownStates()[0].empty()) {
            resourcestrings_destroy();
            TTF_Quit();
            GTEST_SKIP() << "no font here";
        }
        EXPECT_EQ(shown.shownStates(), (std::vector<std::string>{"Off", "24 bits", "On", "By stage"}));
        // Each state stands right of the items, inside the menu's frame,
        // over no item; the depth between its two items.
        const std::vector<SDL_Rect> areas = shown.stateAreas();
        for (const SDL_Rect& area : areas) {
            EXPECT_GE(area.x, kMenuX + 222 + 356);
            // The frame takes 34 on every side, hence 800 - 68 and 600 - 68.
            EXPECT_TRUE(RectOps::contains(SDL_Rect{kMenuX + 34, kMenuY + 34, 800 - 68, 600 - 68}, area));
            for (size_t i = 0; i < shown.subMenu(MenuLayout::kVideo).buttonCount(); ++i)
                EXPECT_FALSE(RectOps::overlaps(area, shown.subMenu(MenuLayout::kVideo).button(i).rect()));
        }
        // The item at 173 ends at 222, as 173 + 49. The depth must reach below that and begin
        // above 243, where the next item starts.
        EXPECT_GT(areas[1].y, kMenuY + 173 + 49 - areas[1].h);
        EXPECT_LT(areas[1].y, kMenuY + 243);
        ASSERT_EQ(areas.size(), 4u);
        EXPECT_GE(areas[3].y + areas[3].h, kMenuY + 383) << "the look beside its own item";
        EXPECT_LE(areas[3].y, kMenuY + 383 + 49);

        video.videoFlags |= SDL_FULLSCREEN;
        video.bitsPerPixel = 16;
        video.dropShadows = 0;
        // Empties the list, so the count after the tick comes from the changed states alone.
        dirty.reset();
        shown.tick(dirty);
        EXPECT_EQ(shown.shownStates(), (std::vector<std::string>{"On", "16 bits", "Off", "By stage"}));
        EXPECT_GT(dirty.count(), 0u) << "the new states are drawn";
        dirty.reset();
        shown.tick(dirty);
        EXPECT_EQ(dirty.count(), 0u) << "nothing changed, nothing drawn";
        // Indexed by tileLook, so a new look needs its text here, in the place of its number.
        const char* const looks[] = {"By stage", "Gold", "Silver", "Bronze"};
        for (int32_t look = 0; look < VideoSettings::kTileLooks; ++look) {
            video.tileLook = look;
            shown.tick(dirty);
            EXPECT_EQ(shown.shownStates().back(), looks[look]);
        }

        // The last item leads back to the main page, where the item at 173 opens the audio page.
        ASSERT_TRUE(shown.click(item(453).x, item(453).y));
        ASSERT_TRUE(shown.click(item(173).x, item(173).y));
        const std::string on = "\xE2\x97\x8F";
        const std::string off = "\xE2\x97\x8B";
        const struct {
            int effects, music;  // quarters
            // When this is false the row shows no quarter and the word Off, whatever the volume:
            // the last case has music at three quarters.
            bool musicOn;
            std::vector<std::string> states;
        } cases[] = {
            {4, 1, true, {on + on + on + on + "  4 of 4", on + off + off + off + "  1 of 4"}},
            {0, 3, true, {off + off + off + off + "  Off", on + on + on + off + "  3 of 4"}},
            {2, 3, false, {on + on + off + off + "  2 of 4", off + off + off + off + "  Off"}},
        };
        for (const auto& c : cases) {
            volumeAt(&AudioManager::cycleEffectsVolume, &AudioManager::effectsVolume, c.effects);
            volumeAt(&AudioManager::cycleMusicVolume, &AudioManager::musicVolume, c.music);
            // Set after the volumes, so the case's value stands whatever the cycling did to it.
            audio.musicOn = c.musicOn;
            shown.tick(dirty);
            EXPECT_EQ(shown.shownStates(), c.states) << c.effects << " and " << c.music << " quarters";
        }
    }
    resourcestrings_destroy();
    TTF_Quit();
}

}  // namespace
