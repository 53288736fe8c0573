// Buttons and text boxes, drawn on the dummy screen: which frame shows is
// read back from the pixels, each frame being a colour of its own.
#include "ui/Button.h"
#include "ui/DirtyRectList.h"
#include "DummyScreen.h"
#include "files/BagWriter.h"
#include "ScreenShot.h"
#include "ui/Sprite.h"
#include "ui/TextBox.h"
#include "ui/TextButton.h"
#include "ui/TextLabel.h"
#include "ui/ToggleButton.h"
#include "files/Diagnostics.h"
#include "files/StringFileWriter.h"
#include "files/resourcestrings.h"

#include "ImageWriter.h"
#include "RecordingTarget.h"
#include "TestSupport.h"

#include <SDL_ttf.h>

#include <vector>

namespace {

constexpr int kW = 40;
constexpr int kH = 30;
constexpr int kX = 100;
constexpr int kY = 200;

// Frame 0 is 0x102030, frame 1 is 0x303038 and frame 5 is 0xB07058. No channel overflows up to
// there, and no frame is black like the cleared screen or 0xFF00FF like the colour given to
// loadFrames, so a pixel names one frame at most.
uint32_t frameColour(int frame)
{
    return 0x102030u + uint32_t(frame) * 0x201008u;
}

// A strip of `frames` button-sized bands, each its own colour.
std::string strip(int frames)
{
    // The frame count shows only in the height, as loadFrames is given no number: three frames
    // make a picture 40 by 90. PNG keeps the colours exact, which the comparison in shownFrame
    // needs.
    ImageWriter::Picture picture(kW, kH * frames);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                picture.at(x, f * kH + y) = frameColour(f);
    return ImageWriter::png(picture);
}

// SDL_ttf for one test; declared before any label, so that every label has
// closed its font before the library goes.
struct FontLibrary {
    // TTF_Init returns 0 on success.
    FontLibrary() { ok = TTF_Init() == 0; }
    ~FontLibrary() { TTF_Quit(); }
    bool ok = false;
};

// Gives each test a bag of its own with the frame pictures, a target that records commands and can
// refuse them, and a way to read the visible frame back from the screen.
class ButtonTest : public DummyScreenTest {
protected:
    void SetUp() override
    {
        BagWriter writer;
        for (int frames = 1; frames <= 6; ++frames)
            writer.add("UI\\Strip" + std::to_string(frames) + ".PNG", strip(frames));
        // A toggle loads its frames one picture at a time, so these are single frames and not a
        // strip.
        for (int f = 0; f < 4; ++f)
            writer.add("UI\\Toggle" + std::to_string(f) + ".PNG",
                       ImageWriter::png(ImageWriter::Picture(kW, kH, frameColour(f))));
        ASSERT_TRUE(writer.write(folder.file("Data.bag")));
        // Keeps what opening the bag reports out of the test output until SetUp ends.
        Diagnostics::Silence quiet;
        ASSERT_TRUE(bags.init(folder.file("Data.bag")));
    }

    // The frame a button of `frames` frames shows at its top-left corner
    // after a draw onto a black screen; -1 for none of them.
    int shownFrame(Button& button)
    {
        // Without the clearing, a button that draws nothing would still seem to show the frame of
        // the draw before.
        SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
        // Pictures go only where the list says the screen changed.
        DirtyRectList everywhere;
        everywhere.setWholeScreen();
        button.render(everywhere);
        const uint32_t rgb = screenRgb(kX + 2, kY + 2);
        for (int f = 0; f < 6; ++f)
            if (rgb == frameColour(f))
                return f;
        return -1;
    }

    ScratchFolder folder;
    DirtyRectList screen;
    RecordingTarget target;
};

TEST_F(ButtonTest, TheHighlightSwingsThroughTheMiddleFrames)
{
    // With three or more frames the highlight rests on the last but one, holds it for four steps,
    // then runs down to frame 1 and back. Six frames give 4 4 4 4 3 2 1 2 3 4. Frame 0 belongs to
    // the normal state and the last frame to a press, so neither appears; with two frames the
    // highlight stays on frame 1.
    const struct {
        int frames;
        std::vector<int> shown;  // steps 0, 1, 2, ...
    } cases[] = {
        {1, {0, 0, 0}},
        {2, {1, 1, 1, 1}},
        {3, {1, 1, 1, 1, 1}},
        {4, {2, 2, 2, 2, 1, 2, 2, 2}},
        {5, {3, 3, 3, 3, 2, 1, 2, 3, 3}},
        {6, {4, 4, 4, 4, 3, 2, 1, 2, 3, 4, 4}},
    };
    for (const auto& c : cases) {
        // A new button for each strip, since a button that has frames refuses others.
        Button button(kX, kY, kW, kH, Command::Hint, &target);
        ASSERT_TRUE(button.loadFrames(sprites, "UI\\Strip" + std::to_string(c.frames) + ".PNG", 0xFF00FF));
        button.setHighlight(true);
        std::vector<int> shown;
        for (size_t step = 0; step < c.shown.size(); ++step) {
            // Drawn before the tick, so that step 0 is the frame shown straight after the
            // highlight is set.
            shown.push_back(shownFrame(button));
            button.tick(screen);
        }
        EXPECT_EQ(shown, c.shown) << c.frames << " frames";
    }
}

TEST_F(ButtonTest, APressSendsTheCommandAndShowsThePressedFrameForFiveDraws)
{
    Button button(kX, kY, kW, kH, Command::Quit, &target);
    ASSERT_TRUE(button.loadFrames(sprites, "UI\\Strip3.PNG", 0xFF00FF));
    // The refusal affects the answer alone: the command is still recorded and the pressed frame
    // still shows.
    target.accept = false;
    EXPECT_FALSE(button.press()) << "the target's answer";
    EXPECT_EQ(target.commands, std::vector<Command>{Command::Quit});
    std::vector<int> shown;
    std::vector<bool> dirty;
    for (int frame = 0; frame < 7; ++frame) {
        screen.reset();
        // Ticked before the draw, unlike in the highlight test. The sixth tick therefore still
        // reports a change, the one from pressed frame 2 back to frame 0, and the seventh has
        // nothing left to repaint.
        dirty.push_back(button.tick(screen));
        shown.push_back(shownFrame(button));
    }
    EXPECT_EQ(shown, (std::vector<int>{2, 2, 2, 2, 2, 0, 0}));
    EXPECT_EQ(dirty, (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_EQ(button.state(), Button::kNormal) << "a press does not change the state";

    Button loose(kX, kY, kW, kH, Command::Quit);
    EXPECT_FALSE(loose.press()) << "nobody to send to";
}

TEST_F(ButtonTest, LeavingAHighlightRepaintsTwiceThenRests)
{
    Button button(kX, kY, kW, kH, Command::Hint, &target);
    ASSERT_TRUE(button.loadFrames(sprites, "UI\\Strip4.PNG", 0xFF00FF));
    // hover() both answers whether the point is inside and moves the button into or out of the
    // highlighted state.
    EXPECT_TRUE(button.hover(kX + 5, kY + 5));
    EXPECT_EQ(button.state(), Button::kHighlighted);
    EXPECT_FALSE(button.hover(kX - 5, kY + 5));
    EXPECT_EQ(button.state(), Button::kNormal);
    std::vector<bool> dirty;
    for (int frame = 0; frame < 4; ++frame) {
        screen.reset();
        dirty.push_back(button.tick(screen));
        EXPECT_EQ(shownFrame(button), 0);
    }
    // The normal frame shows from the first draw on, yet the tick asks for a repaint twice before
    // it rests.
    EXPECT_EQ(dirty, (std::vector<bool>{true, true, false, false}));
    button.disable();
    EXPECT_FALSE(button.hover(kX + 5, kY + 5)) << "an inactive button is never under the pointer";
}

TEST_F(ButtonTest, MissingPicturesLeaveAButtonThatDrawsNothingButPresses)
{
    Button button(kX, kY, kW, kH, Command::Undo, &target);
    Diagnostics::Capture said;
    EXPECT_FALSE(button.loadFrames(sprites, "UI\\Nowhere.PNG", 0xFF00FF));
    EXPECT_NE(said.text().find("ERROR: loading UI button frames <UI\\Nowhere.PNG> failed\n"), std::string::npos)
        << said.text();
    EXPECT_FALSE(button.render(screen));
    EXPECT_TRUE(button.press());
    // A failed load leaves the button without frames, so a later load may still fill it; once one
    // has succeeded, the next is refused.
    ASSERT_TRUE(button.loadFrames(sprites, "UI\\Strip2.PNG", 0xFF00FF));
    EXPECT_FALSE(button.loadFrames(sprites, "UI\\Strip3.PNG", 0xFF00FF)) << "a button keeps the frames it has";
}

TEST_F(ButtonTest, ToggleSelectionAndLock)
{
    // The pictures by index: 0 normal, 1 selected, 2 highlighted, 3 locked.
    ToggleButton toggle(kX, kY, kW, kH, Command::Background0, &target);
    for (int f = 0; f < 4; ++f)
        ASSERT_TRUE(toggle.loadFrame(sprites, "UI\\Toggle" + std::to_string(f) + ".PNG", f, 0xFF00FF, 1.0f));
    EXPECT_EQ(shownFrame(toggle), 0);
    toggle.setHighlight(true);
    EXPECT_EQ(shownFrame(toggle), 2) << "the highlight overlay";

    // The return value says nothing about acceptance here; the state does. The target took the
    // command, so the toggle becomes selected.
    EXPECT_FALSE(toggle.press()) << "a toggle's press always answers false";
    EXPECT_EQ(target.commands, std::vector<Command>{Command::Background0});
    EXPECT_EQ(toggle.state(), Button::kSelected);
    EXPECT_EQ(shownFrame(toggle), 1);
    toggle.setHighlight(false);
    toggle.setHighlight(true);
    EXPECT_EQ(toggle.state(), Button::kSelected) << "a selected toggle ignores the pointer";

    toggle.deselect();
    EXPECT_EQ(toggle.state(), Button::kNormal);
    std::vector<bool> dirty;
    for (int frame = 0; frame < 3; ++frame) {
        screen.reset();
        dirty.push_back(toggle.tick(screen));
        // Drawn for its effect on the toggle between ticks; the frame number is not needed.
        shownFrame(toggle);
    }
    EXPECT_EQ(dirty, (std::vector<bool>{true, false, false})) << "one repaint, then rest";

    target.accept = false;
    toggle.press();
    EXPECT_EQ(toggle.state(), Button::kNormal) << "refused by the target: not selected";

    toggle.setEnabled(false);
    // Drops the commands of the earlier presses, so that an empty list speaks for the locked press
    // alone.
    target.commands.clear();
    toggle.press();
    EXPECT_TRUE(target.commands.empty()) << "a locked toggle sends nothing";
    EXPECT_EQ(shownFrame(toggle), 3);
}

TEST_F(ButtonTest, ACaptionTakesTheHighlightColourWithItsButton)
{
    FontLibrary fonts;
    ASSERT_TRUE(fonts.ok);
    // The button gets a pointer to this label and sets its text and colour when it draws, so the
    // label is declared first and outlives the button.
    TextLabel shared(std::string(TESSARK_TEST_DATA_OUT) + "/Fonts/times.ttf", 20);
    if (!shared.hasFont())
        GTEST_SKIP() << "no font in the built data";
    TextButton button(kX, kY, kW * 4, kH, Command::Hint, &target);
    ASSERT_TRUE(button.loadFrames(sprites, "UI\\Strip4.PNG", 0xFF00FF));
    button.setCaption("Play", &shared, Point(10, 4));
    ASSERT_TRUE(button.render(screen));
    EXPECT_EQ(shared.text(), "Play");
    EXPECT_EQ(shared.foreground().r, 42);
    EXPECT_EQ(shared.foreground().b, 79);
    // The colour is read after another draw, because render() is what passes the new state on to
    // the label.
    button.setHighlight(true);
    ASSERT_TRUE(button.render(screen));
    EXPECT_EQ(shared.foreground().r, 255);

    TextButton bare(kX, kY, kW, kH, Command::Hint, &target);
    ASSERT_TRUE(bare.loadFrames(sprites, "UI\\Strip4.PNG", 0xFF00FF));
    EXPECT_FALSE(bare.render(screen)) << "no caption label";
}

TEST_F(ButtonTest, TextBoxLinesArePlacedByTheirOwnFontsHeight)
{
    FontLibrary fonts;
    ASSERT_TRUE(fonts.ok);
    const std::string font = std::string(TESSARK_TEST_DATA_OUT) + "/Fonts/times.ttf";
    {
        // Skipping here leaves before the string table is set up, so there is nothing to destroy.
        // The inner scope closes the probe's font at once.
        TextLabel probe(font, 20);
        if (!probe.hasFont())
            GTEST_SKIP() << "no font in the built data";
    }
    StringFileWriter strings;
    strings.add(400, "First line");
    strings.add(401, "Second line");
    strings.add(402, "Third line");
    ASSERT_TRUE(strings.writeTo(folder.file("strings.dat")));
    {
        Diagnostics::Silence quiet;
        resourcestrings_init(folder.file("strings.dat").c_str());
    }
    TextBox box(50, 100, 300, 200);
    const SDL_Color ink = {10, 20, 30, 255};
    for (uint32_t id : {400u, 401u, 402u})
        EXPECT_TRUE(box.addLine(font, 20, ink, id));
    TextLabel reference(font, 20);
    const int height = reference.fontHeight();
    ASSERT_EQ(box.lineCount(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(box.line(n).x, 50);
        EXPECT_EQ(box.line(n).y, 100 + int(double(n) * (double(height) * 0.9))) << "line " << n;
    }
    EXPECT_EQ(box.line(2).text(), "Third line");
    EXPECT_TRUE(box.render(screen));

    // The line is kept although its font cannot be opened, and it fails when drawn. It reuses
    // string 400, which is why the error names the first line's text.
    box.addLine(folder.file("no-such-font.ttf"), 20, ink, 400);
    // Starts after addLine, so that the exact comparison sees only what the drawing reports.
    Diagnostics::Capture said;
    EXPECT_FALSE(box.render(screen));
    EXPECT_EQ(said.text(), "ERROR: Rendering font text of First line\n") << "a line without a font stops the drawing";
    resourcestrings_destroy();
}

}  // namespace
