// Screen description files read into billboards: a table of small files,
// each checked for what it builds and what it says.
#include "ui/Billboard.h"
#include "ui/BillboardFactory.h"
#include "ui/Button.h"
#include "DummyScreen.h"
#include "files/BagWriter.h"
#include "rules/Journey.h"
#include "ui/Sprite.h"
#include "ui/TextBox.h"
#include "ui/TextLabel.h"
#include "ui/ToggleButton.h"
#include "files/Diagnostics.h"
#include "files/resourcestrings.h"

#include "ImageWriter.h"
#include "RecordingTarget.h"
#include "TestSupport.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Each test writes a small screen file, has BillboardFactory build it and examines the result. The
// pictures come from a bag packed afresh in SetUp, and button presses arrive as commands in the
// recording target.
class BillboardTest : public DummyScreenTest {
protected:
    void SetUp() override
    {
        auto png = [](int w, int h, uint32_t c) { return ImageWriter::png(ImageWriter::Picture(w, h, c)); };
        // The bags keep their names with the extension in capitals, which
        // is what picks the decoder; lookups ignore case.
        BagWriter writer;
        // Only what is packed here can load. The screen files ask for Pics\A.png and still find
        // this entry, while Pics\Gone.png is left out so that a load can fail.
        writer.add("Pics\\A.PNG", png(20, 10, 0x406080));
        writer.add("Menu\\ButtonMiddle.PNG", png(64, 64 * 3, 0x808080));
        writer.add("Menu\\ButtonLeft.PNG", png(64, 64 * 3, 0x707070));
        // Backgrounds 0 and 7 are the only ones with a thumbnail, so a toggle for another number,
        // such as 13, makes the loader report a missing picture.
        writer.add("Menu\\bgthumb_00.PNG", png(160, 120, 0x305030));
        writer.add("Menu\\bgthumb_07.PNG", png(160, 120, 0x503030));
        writer.add("Splash\\Splash_BGSelected_00.PNG", png(160, 120, 0xE0E020));
        writer.add("Splash\\Splash_BGLocked_00.JPG", ImageWriter::jpeg(ImageWriter::Picture(160, 120, 0x202020)));
        ASSERT_TRUE(writer.write(folder.file("Data.bag")));
        // Keeps the reader's messages about opening the bag out of the test output.
        Diagnostics::Silence quiet;
        ASSERT_TRUE(bags.init(folder.file("Data.bag")));
    }

    // Reads `text` as a screen file placed at (100, 50); what it said goes
    // to `said`.
    std::unique_ptr<Billboard> read(const std::string& text, std::string& said)
    {
        // The file is rewritten on each call, so a test can read several screens in turn.
        const std::string path = folder.file("screen.txt");
        writeFile(path, text);
        Diagnostics::Capture capture;
        // The origin is added to positions in the file: x=10 y=20 ends up at (110, 70). The
        // capture has to exist before this call, because the text is taken from it afterwards.
        auto billboard = BillboardFactory::createBillboard(path, Point(100, 50), nullptr, &target, context);
        said = capture.text();
        return billboard;
    }

    ScratchFolder folder;
    // Thirteen backgrounds to choose from; fonts from the built game's data.
    BillboardContext context{sprites, std::string(TESSARK_TEST_DATA_OUT) + "/Fonts/", Journey::kStages};
    RecordingTarget target;
};

TEST_F(BillboardTest, FilesBuildWhatTheyDescribeOrNothingAtAll)
{
    using Check = std::function<void(const Billboard&)>;
    // `said` is the expected end of the output, with an empty string demanding silence. `check` is
    // null for files that must not build, since there is no billboard to look at.
    const struct {
        const char* what;
        std::string text;
        bool built;
        std::string said;
        Check check;
    } cases[] = {
        {"comments, Splash lines and closing tags only", "# a screen\n<Splash>\n\n   \n</Splash>\n", true, "",
         [](const Billboard& b) {
             // A file that describes nothing still gives a billboard, just an empty one. Null is
             // kept for files that fail.
             EXPECT_EQ(b.spriteCount() + b.textBoxCount() + b.buttonCount(), 0u);
         }},
        {"a sprite in any case, placed from the origin", "sprite x=10 y=20 n=Pics\\A.png\nSPRITE n=Pics\\A.png\n",
         true, "",
         [](const Billboard& b) {
             // The first sprite lands at 100 + 10 and 50 + 20. The second has no position, which
             // counts as zero and puts it on the origin.
             ASSERT_EQ(b.spriteCount(), 2u);
             EXPECT_EQ(b.sprite(0).rect().x, 110);
             EXPECT_EQ(b.sprite(0).rect().y, 70);
             EXPECT_EQ(b.sprite(1).rect().x, 100);
         }},
        {"keys count by their first character, case included", "Sprite Xpos=5 xpos=7 yes=3 n=Pics\\A.png\n", true,
         "",
         [](const Billboard& b) {
             // "Xpos" starts with a capital and is ignored, so "xpos" gives 100 + 7. "yes" begins
             // with y and therefore sets the height, 50 + 3.
             ASSERT_EQ(b.spriteCount(), 1u);
             EXPECT_EQ(b.sprite(0).rect().x, 107);
             EXPECT_EQ(b.sprite(0).rect().y, 53);
         }},
        {"an XML-like tag", "<Button x=\"10\" y=\"20\" w=\"64\" h=\"64\" n=\"BUTTON_CLOSE\" c=\"FF00FF00\">\n", true, "",
         [](const Billboard& b) {
             // Angle brackets and quotes around values are dropped, so this reads the same as the
             // plain form, and the name decides which command the button sends.
             ASSERT_EQ(b.buttonCount(), 1u);
             EXPECT_EQ(b.button(0).command(), Command::ScreenClose);
             EXPECT_EQ(b.button(0).rect().x, 110);
             EXPECT_EQ(b.button(0).rect().w, 64);
             EXPECT_NE(b.button(0).sprite(), nullptr);
         }},
        {"an unknown keyword is reported and passed over", "Picture n=Pics\\A.png\nSprite n=Pics\\A.png\n", true,
         "WARNING! BillboardFactory layout token <Picture> not recognized\n",
         [](const Billboard& b) { EXPECT_EQ(b.spriteCount(), 1u); }},
        {"background toggles: the number after the name", "Button n=BUTTON_BG_SELECT_7 w=160 h=120\n"
                                                          "Button n=BUTTON_BG_SELECT_ w=160 h=120\n"
                                                          "Button n=BUTTON_BG_SELECT_13 w=160 h=120\n",
         true, "ERROR: loading UI button frames <Menu\\bgthumb_13.png> failed\n",
         [](const Billboard& b) {
             // A name ending at the underscore means background 0. Number 13 is one past the last,
             // 12; its button is still built but locked, and the missing thumbnail doesn't fail
             // the file.
             ASSERT_EQ(b.buttonCount(), 3u);
             EXPECT_EQ(b.button(0).command(), backgroundCommand(7));
             EXPECT_EQ(b.button(1).command(), backgroundCommand(0));
             // The cast is unchecked and relies on BUTTON_BG_SELECT_ names building ToggleButtons.
             EXPECT_TRUE(static_cast<const ToggleButton&>(b.button(0)).enabled());
             EXPECT_FALSE(static_cast<const ToggleButton&>(b.button(2)).enabled()) << "past the 13 backgrounds";
             ASSERT_NE(b.button(0).sprite(), nullptr);
             EXPECT_EQ(b.button(0).sprite()->frameCount(), 4u);
         }},
        {"background numbers outside the backgrounds give locked toggles",
         "Button n=BUTTON_BG_SELECT_-1 w=160 h=120\nButton n=BUTTON_BG_SELECT_99999999999 w=160 h=120\n", true,
         "ERROR: loading UI button frames <Menu\\bgthumb_1048576.png> failed\n",
         [this](const Billboard& b) {
             // The eleven-digit number is held at 1048576, as the file name in the message shows.
             // Minus one stays a locked toggle of its own instead of running into the command that
             // comes before the backgrounds.
             ASSERT_EQ(b.buttonCount(), 2u);
             EXPECT_FALSE(static_cast<const ToggleButton&>(b.button(0)).enabled()) << "before the first background";
             EXPECT_FALSE(static_cast<const ToggleButton&>(b.button(1)).enabled());
             // The target is shared by all the cases and not cleared between them, so this holds
             // only while no earlier case presses a button that sends a command.
             b.button(0).press();
             EXPECT_TRUE(target.commands.empty()) << "a locked toggle sends nothing, least of all another command";
         }},
        {"numbers too large for any display are held, never overflowing the origin's sum",
         "Sprite x=2147483647 y=-2147483648 n=Pics\\A.png\nButton x=99999999999 n=BUTTON_CLOSE\n"
         "Textbox x=2147483647 y=2147483647 w=5 h=5\nLine s=2147483647\n/Textbox\n",
         true, "",
         [](const Billboard& b) {
             // Adding the origin's 100 to a raw 2147483647 would overflow an int, so values have
             // to be limited before the sum. Building all three without a word is what is checked,
             // not where they end up.
             EXPECT_EQ(b.spriteCount(), 1u);
             EXPECT_EQ(b.buttonCount(), 1u);
             EXPECT_EQ(b.textBoxCount(), 1u);
         }},
        {"a text box without its closing tag takes the rest of the file",
         "Textbox x=5 y=6 w=300 h=200\nLine f=none.ttf s=20 c=102030FF t=HELP_00_A\nWord x\nLine s=14\n", true,
         "WARNING! help LINE layout token <Word> not recognized\n",
         [](const Billboard& b) {
             // The unknown Word line is reported and skipped, leaving two lines in the box. In the
             // colour 102030FF the second pair is green, 0x20.
             ASSERT_EQ(b.textBoxCount(), 1u);
             EXPECT_EQ(b.textBox(0).lineCount(), 2u);
             EXPECT_EQ(b.textBox(0).rect().x, 105);
             EXPECT_EQ(b.textBox(0).line(0).foreground().g, 0x20);
         }},
        {"a missing picture fails the whole file", "Sprite n=Pics\\A.png\nSprite n=Pics\\Gone.png\n", false,
         "ERROR: Unable to load sprite <Pics\\Gone.png>\nERROR: reading in sprite def\n", nullptr},
        {"a sprite key without a value", "Sprite n=Pics\\A.png x\n", false,
         "Error, parsing help layout file, line <Sprite> invalid\nERROR: reading in sprite def\n", nullptr},
        {"a button that is no button", "Button n=BUTTON_NOWHERE\n", false, "ERROR: reading in button def\n", nullptr},
        {"a text box key without a value", "Textbox x\n/Textbox\n", false,
         "Error, parsing BillboardFactory layout file, panel line <Textbox> invalid\nERROR: reading in panel def\n",
         nullptr},
        {"a text line key without a value", "Textbox\nLine s=12 t\n/Textbox\n", false,
         "Error, parsing textbox line <Line> invalid\nERROR: reading in panel def\n", nullptr},
        {"lines longer than 511 bytes are read in pieces", std::string(600, ' ') + "Sprite n=Pics\\A.png\n", true,
         "", [](const Billboard& b) { EXPECT_EQ(b.spriteCount(), 1u); }},
    };
    // Only the end of the output is compared. Taking the smaller of the two lengths keeps the
    // start of substr from wrapping below zero when less was said than expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        const auto billboard = read(c.text, said);
        // Not an ASSERT, so one wrong case doesn't hide the rest; the test for null below is
        // therefore needed before calling the check.
        EXPECT_EQ(billboard != nullptr, c.built);
        // The bag and the picture loader say their part first.
        if (c.said.empty())
            EXPECT_EQ(said, "");
        else
            EXPECT_EQ(said.substr(said.size() - std::min(said.size(), c.said.size())), c.said) << said;
        if (billboard && c.check)
            c.check(*billboard);
    }
}

TEST_F(BillboardTest, AMissingFileIsReported)
{
    // The factory is called directly because read() would create the file first.
    Diagnostics::Capture said;
    EXPECT_EQ(BillboardFactory::createBillboard(folder.file("gone.txt"), Point(), nullptr, &target, context),
              nullptr);
    EXPECT_EQ(said.text(), "ERROR: couldn't find layout list file <" + folder.file("gone.txt") + ">\n");
}

TEST_F(BillboardTest, AClickPressesOnlyTheFirstButtonUnderThePointer)
{
    // The buttons cover x from 0 to 64 and from 32 to 96, relative to the origin. Point 40 lies in
    // both and 80 only in the second.
    std::string said;
    const auto billboard = read("Button x=0 y=0 w=64 h=64 n=BUTTON_CLOSE\n"
                                "Button x=32 y=0 w=64 h=64 n=BUTTON_PREVIOUS\n",
                                said);
    ASSERT_NE(billboard, nullptr) << said;
    EXPECT_TRUE(billboard->click(100 + 40, 50 + 10));
    EXPECT_EQ(target.commands, std::vector<Command>{Command::ScreenClose});
    EXPECT_TRUE(billboard->click(100 + 80, 50 + 10));
    // The target keeps adding to its list, so the first click's command is still in front.
    EXPECT_EQ(target.commands, (std::vector<Command>{Command::ScreenClose, Command::ScreenPrevious}));
    EXPECT_FALSE(billboard->click(10, 10));
    // Hovering differs from clicking: it does not stop at the first hit, and both overlapping
    // buttons light up.
    EXPECT_TRUE(billboard->hover(100 + 40, 50 + 10));
    EXPECT_EQ(billboard->button(0).state(), Button::kHighlighted);
    EXPECT_EQ(billboard->button(1).state(), Button::kHighlighted);
    EXPECT_FALSE(billboard->hover(0, 0));
}

TEST_F(BillboardTest, ATogglePressedStaysSelectedUntilTheSelectionIsCleared)
{
    std::string said;
    const auto billboard = read("Button n=BUTTON_BG_SELECT_0 w=160 h=120\n", said);
    ASSERT_NE(billboard, nullptr) << said;
    // A toggle's press returns false even though the toggle becomes selected, so the result must
    // not be taken for a failure.
    EXPECT_FALSE(billboard->button(0).press());
    EXPECT_EQ(billboard->button(0).state(), Button::kSelected);
    billboard->clearSelection();
    EXPECT_EQ(billboard->button(0).state(), Button::kNormal);
}

// A line sits at the box's left edge, in the middle of its width or against
// its right edge, as its "a" key says; anything else is the left edge.
TEST_F(BillboardTest, TextLinesAreSetLeftCentredOrRight)
{
    // SDL_ttf has to be running before a font can be opened, and the strings loaded before the
    // file is read, since the t keys name entries in them.
    ASSERT_EQ(TTF_Init(), 0);
    resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str());
    std::string said;
    {
        const auto billboard = read("Textbox x=10 y=0 w=400 h=200\n"
                                    "Line f=times.ttf s=20 t=COMPLETE_00_A\n"
                                    "Line f=times.ttf s=20 t=COMPLETE_00_A a=centre\n"
                                    "Line f=times.ttf s=20 t=COMPLETE_00_A a=right\n"
                                    "Line f=times.ttf s=20 t=COMPLETE_00_A a=sideways\n"
                                    "/Textbox\n",
                                    said);
        ASSERT_NE(billboard, nullptr) << said;
        const TextBox& box = billboard->textBox(0);
        ASSERT_EQ(box.lineCount(), 4u);
        // All four lines share font, size and text, so the first one's width serves for the
        // others. It is zero when the font or the string couldn't be had, and then there is
        // nothing to measure.
        const int w = box.line(0).rect().w;
        if (w == 0) {
            resourcestrings_destroy();
            TTF_Quit();
            GTEST_SKIP() << "no font or strings here";
        }
        // With a width of 150, the left edge is 110, the centred line starts at 110 + 125 = 235
        // and the right one at 110 + 250 = 360.
        EXPECT_EQ(box.line(0).x, 110);
        EXPECT_EQ(box.line(1).x, 110 + (400 - w) / 2);
        EXPECT_EQ(box.line(2).x, 110 + 400 - w);
        EXPECT_EQ(box.line(3).x, 110) << "an unknown alignment is the left edge";
    }
    resourcestrings_destroy();
    TTF_Quit();
}

}  // namespace
