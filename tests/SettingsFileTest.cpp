/*
 * Pins down how settings travel between the ini file, the command line and VideoSettings. Most
 * tests write a small file into a scratch folder, read it through a set of targets, and compare
 * the resulting fields and the exact text printed. Three behaviours run through the cases: a
 * refused value leaves the one held before, the flag keys and options toggle bits rather than set
 * them, and so the order of lines and arguments decides the result. Tests that need defaults for
 * each case build their own settings object, while the others share the fixture's. The choice of
 * the fastest mode is checked on its own with made-up displays.
 */
#include "files/SettingsFile.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"
#include "files/VideoSettings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Settings as the game holds them, with the targets the file writes into.
struct SettingsUnderTest {
    VideoSettings video;
    std::string saveGamePath = ".\\";
    bool sound = true;
    bool music = true;
    // The targets refer to this object's own members, so a read through the temporary returned
    // here changes this object, and the object must outlive the targets. Only the fixture's
    // instance gets a known display from SetUp; instances built inside tests keep the default one.
    SettingsFile::Targets targets() { return {video, saveGamePath, sound, music}; }
};

class SettingsFileTest : public ::testing::Test {
protected:
    // FastestFlag and -fast weigh what the display said it can do: here a
    // display that accelerates nothing, as SDL's dummy driver answers.
    void SetUp() override { settings.video.display.known = true; }

    // Reads the given text as a settings file and returns what it printed.
    std::string readText(const std::string& text)
    {
        writeFile(folder.file("game.ini"), text);
        testing::internal::CaptureStdout();
        SettingsFile::read(folder.file("game.ini"), settings.targets());
        return testing::internal::GetCapturedStdout();
    }

    ScratchFolder folder;
    SettingsUnderTest settings;
};

// Both kinds of slash end the folder part on whatever platform the test is built for, and the
// folder itself is dropped. A name without a dot simply gains the extension.
TEST(SettingsFileName, IsTheProgramNameWithTheExtensionIni)
{
    const struct {
        const char* program;
        const char* expected;
    } cases[] = {
        {"C:\\Games\\Tessark.exe", "Tessark.ini"},
        {"Tessark.exe", "Tessark.ini"},
        {"./tessark", "tessark.ini"},
        {"/usr/games/tessark", "tessark.ini"},
        {"tessark", "tessark.ini"},
        {"build/out/tessark.bin", "tessark.ini"},
        {"/opt/v1.2/tessark", "tessark.ini"},  // a dot in a folder is not the extension
        {"game.tar.gz", "game.tar.ini"},       // the last dot decides
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsFile::fileNameFor(c.program), c.expected) << "program path " << c.program;
}

TEST_F(SettingsFileTest, MissingFileKeepsDefaultsAndSaysSo)
{
    testing::internal::CaptureStdout();
    SettingsFile::read(folder.file("absent.ini"), settings.targets());
    // The whole output is compared, so a missing file has to give this one line and nothing else.
    // The fields below are the defaults the later tables rely on: 1024 x 768 at 24 bits.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error, parsing ini file, failed to open " + folder.file("absent.ini") + "\n");
    EXPECT_EQ(settings.video.width, 1024);
    EXPECT_EQ(settings.video.height, 768);
    EXPECT_EQ(settings.video.bitsPerPixel, 24);
    EXPECT_EQ(settings.video.videoFlags, 0u);
    EXPECT_EQ(settings.video.dataDirectory, ".\\Data");
}

TEST_F(SettingsFileTest, ReadsEveryKeyWhateverItsCase)
{
    // The keys come with and without brackets, in mixed case, and with a tab or a blank before the
    // equals sign. Each value differs from the default it replaces, or else a skipped key would
    // pass unnoticed.
    const std::string out = readText(
        "screenresx = 800\n"
        "[SCREENRESY] = 600\n"
        "[ScreenResBPP]\t = 16\n"
        "[DropShadows] = 0\n"
        "[AssetPath] = /srv/tessark/Data\n"
        "[TileSet] = /Tiles/A/\n[TileSet2] = /Tiles/B/\n[TileSet3] = /Tiles/C/\n"
        "[SaveGamePath] = /home/p/\n"
        "[AudioFX] = 0\n[MusicLooping] = 0\n[CheatsEnabled] = 1\n"
        "[Layout] = /Layouts/test.layout\n[SolvableDeals] = 0\n[AcceleratedDisplay] = 1\n[ResumeBoard] = 0\n"
        "[windowscale] = 2\n[PauseWhenAway] = 0\n[WarnWhenStuck] = 0\n[tilelook] = 3\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(settings.video.width, 800);
    EXPECT_EQ(settings.video.height, 600);
    EXPECT_EQ(settings.video.bitsPerPixel, 16);
    EXPECT_EQ(settings.video.dropShadows, 0);
    EXPECT_EQ(settings.video.dataDirectory, "/srv/tessark/Data");
    EXPECT_EQ(settings.video.tileSets[0], "/Tiles/A/");
    EXPECT_EQ(settings.video.tileSets[1], "/Tiles/B/");
    EXPECT_EQ(settings.video.tileSets[2], "/Tiles/C/");
    EXPECT_EQ(settings.saveGamePath, "/home/p/");
    EXPECT_FALSE(settings.sound);
    EXPECT_FALSE(settings.music);
    EXPECT_EQ(settings.video.cheatsEnabled, 1);
    EXPECT_EQ(settings.video.layout, "/Layouts/test.layout");
    EXPECT_EQ(settings.video.solvableDeals, 0);
    EXPECT_EQ(settings.video.acceleratedDisplay, 1);
    EXPECT_EQ(settings.video.resumeBoard, 0);
    EXPECT_EQ(settings.video.windowScale, 2);
    EXPECT_EQ(settings.video.pauseWhenAway, 0);
    EXPECT_EQ(settings.video.warnWhenStuck, 0);
    EXPECT_EQ(settings.video.tileLook, VideoSettings::kLookThirdSet);
}

TEST_F(SettingsFileTest, ValuesEndAtTheFirstSeparator)
{
    // The folder name is cut at its blank, so a path with blanks cannot be held in the file. The
    // number ends where its digits end: 800abc gives 800 without a complaint from this test.
    readText("[AssetPath] = .\\My Data\n[ScreenResX] = 800abc\n");
    EXPECT_EQ(settings.video.dataDirectory, ".\\My");
    EXPECT_EQ(settings.video.width, 800);
}

// A size or depth no display could give comes from a damaged file (or a
// slip on the command line): it is said, and the window opens as before.
TEST_F(SettingsFileTest, ScreenValuesOutOfRangeAreSaidAndLeftOut)
{
    // The first two rows hold the ends of the ranges, 320 and 16384, which are taken, while 16385
    // is refused. A word for a screen side counts as 0 and is reported as 0, but WindowScale
    // reports the word itself. Rows with two lines show that a refusal keeps the value read last,
    // not the default: 2 followed by -1 stays 2.
    const struct {
        const char* text;
        int width, height, bpp;
        const char* said;  // empty when the values are taken
        int scale = 0;
    } cases[] = {
        {"[ScreenResX] = 1280\n[ScreenResY] = 1024\n[ScreenResBPP] = 32\n", 1280, 1024, 32, ""},
        {"[ScreenResX] = 320\n[ScreenResY] = 16384\n[ScreenResBPP] = 8\n", 320, 16384, 8, ""},
        {"[ScreenResX] = 0\n", 1024, 768, 24, "WARNING: ScreenResX of 0 is out of range (320 to 16384), keeping 1024\n"},
        {"[ScreenResY] = tall\n", 1024, 768, 24, "WARNING: ScreenResY of 0 is out of range (320 to 16384), keeping 768\n"},
        {"[ScreenResX] = -1024\n", 1024, 768, 24, "out of range"},
        {"[ScreenResX] = 2000000000\n", 1024, 768, 24, "out of range"},
        {"[ScreenResY] = 16385\n", 1024, 768, 24, "out of range"},
        {"[ScreenResBPP] = 0\n", 1024, 768, 24,
         "WARNING: ScreenResBPP of 0 is not a colour depth (8, 15, 16, 24 or 32), keeping 24\n"},
        {"[ScreenResBPP] = 64\n", 1024, 768, 24, "not a colour depth"},
        {"[ScreenResBPP] = -24\n", 1024, 768, 24, "not a colour depth"},
        {"[WindowScale] = 3\n", 1024, 768, 24, "", 3},
        {"[WindowScale] = 1\n[WindowScale] = 0\n", 1024, 768, 24, "", 0},
        {"[WindowScale] = 7\n", 1024, 768, 24, "WARNING: WindowScale of 7 is out of range (0 to 3), keeping 0\n"},
        {"[WindowScale] = 2\n[WindowScale] = -1\n", 1024, 768, 24,
         "WARNING: WindowScale of -1 is out of range (0 to 3), keeping 2\n", 2},
        {"[WindowScale] = big\n", 1024, 768, 24, "WARNING: WindowScale of big is out of range (0 to 3), keeping 0\n"},
    };
    for (const auto& c : cases) {
        // A fresh object for each row keeps a value taken in one case from becoming the "keeping"
        // value of the next.
        SettingsUnderTest s;
        const std::string path = folder.file("damaged.ini");
        writeFile(path, c.text);
        testing::internal::CaptureStdout();
        SettingsFile::read(path, s.targets());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(s.video.width, c.width) << c.text;
        EXPECT_EQ(s.video.height, c.height) << c.text;
        EXPECT_EQ(s.video.bitsPerPixel, c.bpp) << c.text;
        EXPECT_EQ(s.video.windowScale, c.scale) << c.text;
        // An empty text is found in any string, so the silent cases need an exact comparison; a
        // search would pass whatever was printed.
        if (c.said[0] == '\0')
            EXPECT_EQ(out, "") << c.text;
        else
            EXPECT_NE(out.find(c.said), std::string::npos) << c.text << " said: " << out;
    }
    const struct {
        std::vector<const char*> args;
        int width, height, bpp;
    } options[] = {
        {{"-width", "10"}, 1024, 768, 24},
        {{"-height", "99999"}, 1024, 768, 24},
        {{"-bpp", "12"}, 1024, 768, 24},
        {{"-width", "-hw"}, 1024, 768, 24},
        {{"-scale", "4"}, 1024, 768, 24},
        {{"-scale", "-1"}, 1024, 768, 24},
        {{"-scale", "-hw"}, 1024, 768, 24},
    };
    for (const auto& o : options) {
        SettingsUnderTest s;
        std::vector<const char*> argv = {"./tessark"};
        argv.insert(argv.end(), o.args.begin(), o.args.end());
        testing::internal::CaptureStdout();
        // A refused number is not a wrong command line. The call still returns true and only the
        // one setting is left out, so the game can go on and start.
        EXPECT_TRUE(SettingsFile::applyCommandLine(s.video, int(argv.size()), argv.data())) << o.args[0];
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(s.video.width, o.width) << o.args[0];
        EXPECT_EQ(s.video.height, o.height) << o.args[0];
        EXPECT_EQ(s.video.bitsPerPixel, o.bpp) << o.args[0];
        EXPECT_EQ(s.video.windowScale, 0) << o.args[0];
        // The dash after the colon is the start of the option's name. It tells these warnings from
        // those of the file, which name the key, as in "WARNING: ScreenResX".
        EXPECT_NE(out.find("WARNING: -"), std::string::npos) << o.args[0] << " said: " << out;
    }
}

// The depths a display has, 15 among them, are taken from the file and the
// command line alike; any other is said and left out.
TEST_F(SettingsFileTest, EveryColourDepthOfADisplayIsTakenAndNoOther)
{
    const struct {
        const char* depth;
        bool taken;
    } cases[] = {
        {"8", true},   {"15", true},  {"16", true},  {"24", true},  {"32", true},  {"0", false},
        {"7", false},  {"12", false}, {"14", false}, {"17", false}, {"23", false}, {"31", false},
        {"33", false}, {"48", false}, {"-15", false}, {"deep", false},
    };
    for (const auto& c : cases) {
        // atoi gives 0 for "deep", which is also the number the warning is expected to show. For a
        // refused depth the expected value is the default of 24.
        const int expected = c.taken ? std::atoi(c.depth) : 24;
        const std::string warning = c.taken ? "" : " is not a colour depth (8, 15, 16, 24 or 32), keeping 24\n";

        SettingsUnderTest fromFile;
        // The any-format bit is set beforehand to show its tie to the depth: naming a valid depth
        // clears it, while a refused one must leave it set. Without this start value the check
        // below could not tell the two apart.
        fromFile.video.videoFlags = VideoSettings::kAnyFormat;
        writeFile(folder.file("depth.ini"), std::string("[ScreenResBPP]\t = ") + c.depth + "\n");
        // One capture serves both the file and the command line. The second take() is compared
        // with the command line's warning alone, so the first must have emptied the capture; the
        // two calls have to stay in this order.
        Diagnostics::Capture said;
        SettingsFile::read(folder.file("depth.ini"), fromFile.targets());
        EXPECT_EQ(fromFile.video.bitsPerPixel, expected) << "file, " << c.depth;
        EXPECT_EQ(fromFile.video.hasFlag(VideoSettings::kAnyFormat), !c.taken) << "file, " << c.depth;
        const std::string fileSaid = said.take();
        EXPECT_EQ(fileSaid, c.taken ? "" : "WARNING: ScreenResBPP of " + std::to_string(std::atoi(c.depth)) + warning)
            << "file, " << c.depth;

        SettingsUnderTest fromLine;
        fromLine.video.videoFlags = VideoSettings::kAnyFormat;
        const char* argv[] = {"./tessark", "-bpp", c.depth};
        EXPECT_TRUE(SettingsFile::applyCommandLine(fromLine.video, 3, argv)) << "-bpp " << c.depth;
        EXPECT_EQ(fromLine.video.bitsPerPixel, expected) << "-bpp " << c.depth;
        EXPECT_EQ(fromLine.video.hasFlag(VideoSettings::kAnyFormat), !c.taken) << "-bpp " << c.depth;
        EXPECT_EQ(said.take(), c.taken ? "" : "WARNING: -bpp of " + std::to_string(std::atoi(c.depth)) + warning)
            << "-bpp " << c.depth;

        // What was taken is written back as it was read.
        if (c.taken) {
            // The round trip matters most for 15, which must not come back as 16 merely because
            // both use two bytes a pixel.
            ASSERT_TRUE(SettingsFile::write(folder.file("again.ini"), fromFile.targets()));
            SettingsUnderTest again;
            SettingsFile::read(folder.file("again.ini"), again.targets());
            EXPECT_EQ(again.video.bitsPerPixel, expected) << "written and read, " << c.depth;
        }
    }
}

TEST_F(SettingsFileTest, AZeroByteEndsAValueAsABlankDoes)
{
    // The length is given because a string built from the literal alone would stop at the first
    // zero byte, after 14 characters. The 51 bytes are 22 for the first line and 29 for the
    // second, newlines included; a change to the text needs a new count. The first zero stands
    // before a value and is passed over, the second cuts "junk" off.
    readText(std::string("[AssetPath] = \0.\\Data\n[TileSet] = /Tiles/Gold\0junk\n", 51));
    EXPECT_EQ(settings.video.dataDirectory, ".\\Data");
    EXPECT_EQ(settings.video.tileSets[0], "/Tiles/Gold");
}

TEST_F(SettingsFileTest, LinesWithoutValueAreSkippedAndUnknownKeysWarned)
{
    // A key without a value and blank lines must be silent, so the only output is the warning for
    // the unknown key, which repeats the whole line. The last line shows that the equals sign
    // needs no blanks around it.
    const std::string out = readText("CheatsEnabled\n\n   \n[Volume] = 11\n[ScreenResX]=640\n");
    EXPECT_EQ(settings.video.cheatsEnabled, 0);
    EXPECT_EQ(settings.video.width, 640);
    EXPECT_EQ(out, "WARNING: ignoring token[Volume] = 11\n");
}

TEST_F(SettingsFileTest, CarriageReturnsFromAnotherSystemAreNotPartOfValues)
{
    // With the carriage return left on, the folder names would end in an invisible character and
    // no longer match what is on disk.
    readText("[AssetPath]\t = .\\Data\r\n[TileSet] = /Tiles/Gold/\r\n");
    EXPECT_EQ(settings.video.dataDirectory, ".\\Data");
    EXPECT_EQ(settings.video.tileSets[0], "/Tiles/Gold/");
}

TEST_F(SettingsFileTest, LongLinesAreReadInPiecesOf511Bytes)
{
    // 511 bytes of blanks end the first piece; the rest reads as a line of its own.
    const std::string out = readText("[ScreenResX] = 800" + std::string(511 - 18, ' ') + "[ScreenResY] = 480\n" +
                                     "[AssetPath] = " + std::string(2000, 'x') + "\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(settings.video.width, 800);
    EXPECT_EQ(settings.video.height, 480);
    // The value's first piece is what the file holds within the window.
    EXPECT_EQ(settings.video.dataDirectory, std::string(511 - 14, 'x'));
}

TEST_F(SettingsFileTest, FlagKeysFlipWhatTheLinesBeforeThemLeft)
{
    // A 1 toggles the bit, so two equal FullScreen lines end at 0. The keys differ for a 0:
    // FullScreen clears its bit, while HardwareAccel and DoubleBuffer leave theirs as it was. The
    // last row has no flag key at all; a valid depth drops the any-format bit.
    const struct {
        const char* text;
        uint32_t start;
        uint32_t expected;
    } cases[] = {
        {"[FullScreen] = 1\n", 0, VideoSettings::kFullScreen},
        {"[FullScreen] = 1\n[FullScreen] = 1\n", 0, 0},
        {"[FullScreen] = 0\n", VideoSettings::kFullScreen, 0},
        {"[FullScreen] = 0\n", 0, 0},
        {"[HardwareAccel] = 1\n", 0, VideoSettings::kHardwareSurface},
        {"[HardwareAccel] = 1\n", VideoSettings::kHardwareSurface, 0},
        {"[HardwareAccel] = 0\n", VideoSettings::kHardwareSurface, VideoSettings::kHardwareSurface},
        {"[DoubleBuffer] = 1\n", 0, VideoSettings::kDoubleBuffer},
        {"[DoubleBuffer] = 0\n", VideoSettings::kDoubleBuffer, VideoSettings::kDoubleBuffer},
        {"[ScreenResBPP] = 32\n", VideoSettings::kAnyFormat, 0},
    };
    for (const auto& c : cases) {
        // The fixture's settings live through the whole loop, so the flags have to be set again
        // before each read or one row's toggles would feed the next.
        settings.video.videoFlags = c.start;
        readText(c.text);
        EXPECT_EQ(settings.video.videoFlags, c.expected) << c.text << " from flags " << std::hex << c.start;
    }
}

TEST(FastestVideoMode, TakesWhatTheHardwareAllows)
{
    const struct {
        const char* what;
        bool colourKeyBlits;
        bool fills;
        uint32_t videoKilobytes;
        uint32_t expected;
        int32_t bits = 24;
    } cases[] = {
        {"no acceleration", false, false, 65536, VideoSettings::kFullScreen},
        {"fills only", false, true, 65536, VideoSettings::kFullScreen},
        {"accelerated, room for a screen", true, true, 4096,
         VideoSettings::kFullScreen | VideoSettings::kHardwareSurface | VideoSettings::kDoubleBuffer},
        // 1024 x 768 x 24 bits is 2304 KiB: exactly that is not more than a screen.
        {"accelerated, memory exactly one screen", true, true, 2304, VideoSettings::kFullScreen},
        {"accelerated, too little memory", true, true, 1024, VideoSettings::kFullScreen},
        // 15 bits are kept in two bytes a pixel: a screen is 1536 KiB, not 1440.
        {"15 bits, memory short of a screen of two-byte pixels", true, true, 1500, VideoSettings::kFullScreen, 15},
        {"15 bits, room for a screen", true, true, 1537,
         VideoSettings::kFullScreen | VideoSettings::kHardwareSurface | VideoSettings::kDoubleBuffer, 15},
    };
    // Sizes no display has, from a damaged settings file: never a fit, and
    // no overflow on the way (the sanitizer build would stop here).
    const struct {
        int32_t width, height, bits;
    } damaged[] = {{2000000000, 2000000000, 2000000000}, {-5, 768, 24}, {1024, 768, 0}, {70000, 10, 32}};
    for (const auto& d : damaged) {
        VideoSettings::DisplayAbilities display;
        display.known = true;
        display.colourKeyBlits = true;
        display.fills = true;
        // The display claims every ability and the largest memory the field can hold, so only the
        // sizes can keep the hardware flags away.
        display.videoKilobytes = 0xFFFFFFFFu;
        VideoSettings video;
        video.width = d.width;
        video.height = d.height;
        video.bitsPerPixel = d.bits;
        video.chooseFastestMode(display);
        EXPECT_EQ(video.videoFlags, VideoSettings::kFullScreen) << d.width << " x " << d.height << " x " << d.bits;
    }
    for (const auto& c : cases) {
        VideoSettings::DisplayAbilities display;
        display.known = true;
        display.colourKeyBlits = c.colourKeyBlits;
        display.fills = c.fills;
        display.videoKilobytes = c.videoKilobytes;
        VideoSettings video;
        video.bitsPerPixel = c.bits;
        video.display = display;
        // Without an argument the method goes by the display stored in the settings; the loop
        // above passes one in. Together the two loops cover both ways of calling it.
        video.chooseFastestMode();
        EXPECT_EQ(video.videoFlags, c.expected) << c.what;
        EXPECT_EQ(video.fastest, 1) << c.what;
    }
    // A display that could not be asked: full screen, and the flags asked
    // for before stay as they were.
    VideoSettings unasked;
    unasked.videoFlags = VideoSettings::kHardwareSurface | VideoSettings::kDoubleBuffer;
    unasked.chooseFastestMode();
    EXPECT_EQ(unasked.videoFlags,
              VideoSettings::kFullScreen | VideoSettings::kHardwareSurface | VideoSettings::kDoubleBuffer);
    EXPECT_EQ(unasked.fastest, 1);
}

TEST_F(SettingsFileTest, WritesEveryKeyInItsFixedLayout)
{
    const std::string path = folder.file("out.ini");
    ASSERT_TRUE(SettingsFile::write(path, settings.targets()));
    // The whole file is compared, so key order and the mix of tabs and blanks count too. The order
    // has a meaning for the reader: FastestFlag can change the video flags, and HardwareAccel and
    // DoubleBuffer then toggle what it left. SaveGamePath ends in a single backslash followed by
    // the newline.
    EXPECT_EQ(readFile(path),
              "[ScreenResX]\t = 1024\n"
              "[ScreenResY]\t = 768\n"
              "[ScreenResBPP]\t = 24\n"
              "[FullScreen]\t = 0\n"
              "[FastestFlag]\t = 0\n"
              "[DropShadows]\t = 1\n"
              "[HardwareAccel]  = 0\n"
              "[DoubleBuffer]\t = 0\n"
              "[AssetPath]\t = .\\Data\n"
              "[TileSet]        = Tiles\\Gold\n"
              "[TileSet2]       = Tiles\\Silver\n"
              "[TileSet3]       = Tiles\\Bronze\n"
              "[SaveGamePath]\t = .\\\n"
              "[AudioFX]        = 1\n"
              "[MusicLooping]\t = 1\n"
              "[CheatsEnabled]  = 0\n"
              "[SolvableDeals]  = 1\n"
              "[AcceleratedDisplay] = 0\n"
              "[ResumeBoard]    = 1\n"
              "[WindowScale]    = 0\n"
              "[PauseWhenAway]  = 1\n"
              "[WarnWhenStuck]  = 1\n"
              "[TileLook]       = 0\n");
}

TEST_F(SettingsFileTest, WrittenFlagsAreBitsAndTheLayoutIsNeverWritten)
{
    // Each flag is a bit in one word, but its line must say 1 and not the bit's own value. The
    // any-format bit is set among them although the file has no key for it.
    settings.video.videoFlags = VideoSettings::kFullScreen | VideoSettings::kHardwareSurface |
                                VideoSettings::kDoubleBuffer | VideoSettings::kAnyFormat;
    settings.video.fastest = 1;
    settings.video.layout = "/Layouts/mine.layout";
    const std::string path = folder.file("out.ini");
    ASSERT_TRUE(SettingsFile::write(path, settings.targets()));
    const std::string text = readFile(path);
    EXPECT_NE(text.find("[FullScreen]\t = 1\n"), std::string::npos);
    EXPECT_NE(text.find("[FastestFlag]\t = 1\n"), std::string::npos);
    EXPECT_NE(text.find("[HardwareAccel]  = 1\n"), std::string::npos);
    EXPECT_NE(text.find("[DoubleBuffer]\t = 1\n"), std::string::npos);
    EXPECT_EQ(text.find("Layout"), std::string::npos);
}

TEST_F(SettingsFileTest, AFileWrittenByTheGameReadsBackTheSame)
{
    settings.video.width = 1280;
    settings.video.height = 800;
    settings.video.bitsPerPixel = 32;
    settings.video.videoFlags = VideoSettings::kFullScreen;
    settings.video.dropShadows = 0;
    settings.video.dataDirectory = "/srv/data";
    settings.saveGamePath = "/home/player/";
    settings.sound = false;
    settings.video.windowScale = 3;
    settings.video.tileLook = VideoSettings::kLookSecondSet;
    const std::string path = folder.file("round.ini");
    ASSERT_TRUE(SettingsFile::write(path, settings.targets()));

    // Reading back gives the same flags only because the new object starts with none: the line
    // "[FullScreen] = 1" toggles the bit on. Read into settings that were already full screen, the
    // same file would turn it off.
    SettingsUnderTest again;
    testing::internal::CaptureStdout();
    SettingsFile::read(path, again.targets());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(again.video.width, 1280);
    EXPECT_EQ(again.video.height, 800);
    EXPECT_EQ(again.video.bitsPerPixel, 32);
    EXPECT_EQ(again.video.videoFlags, VideoSettings::kFullScreen);
    EXPECT_EQ(again.video.dropShadows, 0);
    EXPECT_EQ(again.video.dataDirectory, "/srv/data");
    EXPECT_EQ(again.saveGamePath, "/home/player/");
    EXPECT_FALSE(again.sound);
    EXPECT_TRUE(again.music);
    EXPECT_EQ(again.video.windowScale, 3);
    EXPECT_EQ(again.video.tileLook, VideoSettings::kLookSecondSet);
}

// The tiles' look is 0 (by stage) or one of the three sets; anything else,
// from a damaged or hand-edited file, is said and the look held so far stays.
TEST_F(SettingsFileTest, TheTileLookIsByStageOrOneSetAndNothingElse)
{
    // Unlike a screen side, the look must be a number to its end: "2x" is refused where "800abc"
    // counts as 800. The last value is too large even for 64 bits and must be refused rather than
    // wrapped into the range. After 2, a -1 leaves 2 and the warning names it.
    const struct {
        const char* text;
        int32_t look;
        const char* said;  // empty when the value is taken
    } cases[] = {
        {"[TileLook] = 0\n", VideoSettings::kLookByStage, ""},
        {"[TileLook] = 1\n", VideoSettings::kLookFirstSet, ""},
        {"[TileLook] = 3\n", VideoSettings::kLookThirdSet, ""},
        {"[TileLook] = 4\n", VideoSettings::kLookByStage, "WARNING: TileLook of 4 is out of range (0 to 3), keeping 0\n"},
        {"[TileLook] = 2\n[TileLook] = -1\n", VideoSettings::kLookSecondSet,
         "WARNING: TileLook of -1 is out of range (0 to 3), keeping 2\n"},
        {"[TileLook] = Gold\n", VideoSettings::kLookByStage, "TileLook of Gold is out of range"},
        {"[TileLook] = 2x\n", VideoSettings::kLookByStage, "TileLook of 2x is out of range"},
        {"[TileLook] = 99999999999999999999\n", VideoSettings::kLookByStage, "out of range"},
    };
    for (const auto& c : cases) {
        // The warnings name the look being kept, so each case has to start from the default of 0.
        SettingsUnderTest s;
        const std::string path = folder.file("look.ini");
        writeFile(path, c.text);
        testing::internal::CaptureStdout();
        SettingsFile::read(path, s.targets());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(s.video.tileLook, c.look) << c.text;
        if (c.said[0] == '\0')
            EXPECT_EQ(out, "") << c.text;
        else
            EXPECT_NE(out.find(c.said), std::string::npos) << c.text << " said: " << out;
    }
}

TEST_F(SettingsFileTest, HardwareFlagsGrantedByFastestModeFlipOffOnTheNextStart)
{
    // What the game wrote after the fastest mode gave it a hardware,
    // double-buffered screen: the flag lines come after FastestFlag.
    readText("[FullScreen]\t = 1\n[FastestFlag]\t = 1\n[HardwareAccel]  = 1\n[DoubleBuffer]\t = 1\n");
    // The display has no acceleration, so the fastest mode only adds full
    // screen (already on); the two flag lines then turn their bits on.
    EXPECT_TRUE(settings.video.hasFlag(VideoSettings::kFullScreen));
    EXPECT_EQ(settings.video.fastest, 1);
    EXPECT_TRUE(settings.video.hasFlag(VideoSettings::kHardwareSurface));
    EXPECT_TRUE(settings.video.hasFlag(VideoSettings::kDoubleBuffer));

    // Where the fastest mode did grant them, the same lines flip them off.
    SettingsUnderTest granted;
    // The flags are set by hand here in place of a display that grants them. Each line toggles its
    // bit from 1 to 0, and full screen stays because this file has no key for it.
    granted.video.videoFlags = VideoSettings::kFullScreen | VideoSettings::kHardwareSurface |
                               VideoSettings::kDoubleBuffer;
    writeFile(folder.file("g.ini"), "[HardwareAccel]  = 1\n[DoubleBuffer]\t = 1\n");
    SettingsFile::read(folder.file("g.ini"), granted.targets());
    EXPECT_EQ(granted.video.videoFlags, VideoSettings::kFullScreen);
}

TEST_F(SettingsFileTest, AFailedWriteKeepsThePreviousFileAndSaysWhy)
{
    const std::string path = folder.file("keep.ini");
    // The old file is written before the limit exists, since its 19 bytes would themselves exceed
    // the 8 allowed.
    writeFile(path, "[ScreenResX] = 640\n");
    std::string whyNot;
    {
        Diagnostics::Capture said;
        FileSizeLimit full(8);
        EXPECT_FALSE(SettingsFile::write(path, settings.targets(), &whyNot));
        EXPECT_EQ(said.text(), "Error, saving ini file " + path + "\n");
    }
    EXPECT_EQ(whyNot, "file too large");
    EXPECT_EQ(readFile(path), "[ScreenResX] = 640\n");
    // The folder must hold nothing but the old file, so a failed save may not leave a partly
    // written file beside it.
    EXPECT_EQ(FileSystem::filesIn(folder.path()), std::vector<std::string>{"keep.ini"});
}

TEST_F(SettingsFileTest, CommandLineAppliesFromTheLastArgumentTowardsTheFirst)
{
    const struct {
        std::vector<const char*> args;
        bool ok;
        uint32_t startFlags;
        int width, height, bpp;
        uint32_t flags;
        int scale = 0;
    } cases[] = {
        {{}, true, 0, 1024, 768, 24, 0},
        {{"-width", "800", "-height", "600"}, true, 0, 800, 600, 24, 0},
        {{"-bpp", "16"}, true, VideoSettings::kAnyFormat, 1024, 768, 16, 0},
        {{"-hw", "-flip"}, true, 0, 1024, 768, 24, VideoSettings::kHardwareSurface | VideoSettings::kDoubleBuffer},
        {{"-hw", "-hw"}, true, 0, 1024, 768, 24, 0},
        // The file turned full screen on; the option flips it off.
        {{"-fullscreen"}, true, VideoSettings::kFullScreen, 1024, 768, 24, 0},
        // "-width -hw" is a width of "-hw" (out of range), not a lone -hw.
        {{"-width", "-hw"}, true, 0, 1024, 768, 24, 0},
        // Taken from the end: -hw applies, then -tileset stands alone.
        {{"-tileset", "-hw"}, false, 0, 1024, 768, 24, VideoSettings::kHardwareSurface},
        {{"-width"}, false, 0, 1024, 768, 24, 0},
        {{"-window"}, false, 0, 1024, 768, 24, 0},
        {{"640", "-height", "480"}, false, 0, 1024, 480, 24, 0},
        {{"-scale", "2"}, true, 0, 1024, 768, 24, 0, 2},
        // Applied last, the first wins.
        {{"-scale", "1", "-scale", "3"}, true, 0, 1024, 768, 24, 0, 1},
        // Out of range: said and left out, as for the screen sides.
        {{"-scale", "3", "-scale", "9"}, true, 0, 1024, 768, 24, 0, 3},
        {{"-scale"}, false, 0, 1024, 768, 24, 0},
    };
    for (const auto& c : cases) {
        SettingsUnderTest s;
        s.video.videoFlags = c.startFlags;
        // The first entry is the program's name, which is not an option and comes back in the
        // usage line.
        std::vector<const char*> argv = {"./tessark"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string label;
        for (const char* a : c.args)
            label += std::string(a) + " ";
        testing::internal::CaptureStdout();
        const bool ok = SettingsFile::applyCommandLine(s.video, int(argv.size()), argv.data());
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, c.ok) << label;
        EXPECT_EQ(s.video.width, c.width) << label;
        EXPECT_EQ(s.video.height, c.height) << label;
        EXPECT_EQ(s.video.bitsPerPixel, c.bpp) << label;
        EXPECT_EQ(s.video.videoFlags, c.flags) << label;
        EXPECT_EQ(s.video.windowScale, c.scale) << label;
        // A successful call may still print a warning, as "-width -hw" does, so only the usage
        // line is ruled out. After a failure the usage must be the whole output.
        if (c.ok)
            EXPECT_EQ(out.find("Usage"), std::string::npos) << label;
        else
            // Every option the game takes, and nothing it does not.
            EXPECT_EQ(out, "Usage: ./tessark [-width N] [-height N] [-bpp N] [-fast] [-hw] [-flip] [-fullscreen] "
                           "[-scale N] [-tileset DIR] [-tileset2 DIR] [-tileset3 DIR] [-data DIR] [-layout FILE]\n")
                << label;
    }
}

TEST_F(SettingsFileTest, CommandLinePathsOverrideTheFile)
{
    readText("[AssetPath] = /from/file\n[TileSet] = /file/tiles/\n");
    const char* argv[] = {"tessark", "-data", "/from/cmdline", "-tileset2", "/T2/", "-tileset3", "/T3/",
                          "-tileset", "/T1/", "-layout", "/Layouts/x.layout", "-fast"};
    // The 12 counts the program name, five options with a value and the lone -fast; it must follow
    // any change to the array. The tile sets come out of order to show that each option picks its
    // own slot, -tileset being slot 0. The fixture's display accelerates nothing, so for -fast
    // only full screen is checked.
    ASSERT_TRUE(SettingsFile::applyCommandLine(settings.video, 12, argv));
    EXPECT_EQ(settings.video.dataDirectory, "/from/cmdline");
    EXPECT_EQ(settings.video.tileSets[0], "/T1/");
    EXPECT_EQ(settings.video.tileSets[1], "/T2/");
    EXPECT_EQ(settings.video.tileSets[2], "/T3/");
    EXPECT_EQ(settings.video.layout, "/Layouts/x.layout");
    EXPECT_EQ(settings.video.fastest, 1);
    EXPECT_TRUE(settings.video.hasFlag(VideoSettings::kFullScreen));
}

}  // namespace
