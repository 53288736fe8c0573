/*
 * Reads and writes the settings as lines of key and value, and lays command line options over the
 * same fields. Reading cuts a line into two tokens and picks the target by key, so brackets, tabs
 * and the equals sign only separate. Sides, depth, window scale and tile look pass through shared
 * or matching range checks, which warn and keep the value held so far. Some options flip a flag
 * instead of setting it, so their result depends on what was applied before, and the order of read
 * and applyCommandLine matters. Writing formats every line up front and replaces the old file only
 * at the commit.
 */
#include "files/SettingsFile.h"

#include "files/AtomicFile.h"
#include "files/Diagnostics.h"
#include "files/Format.h"
#include "files/LineReader.h"
#include "files/FileSystem.h"
#include "files/VideoSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

// A carriage return separates too, so CR LF files read cleanly here; and a
// value ends at a zero byte as it does at a blank.
const std::string kSeparators(" ,\t\n=[]\r\0", 9);

// Gives the first two runs of characters between separators and drops the rest of the line.
// "[ScreenResX]\t = 1024" gives "ScreenResX" and "1024"; a line of separators alone gives nothing.
std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> found;
    size_t pos = 0;
    while (found.size() < 2) {
        pos = line.find_first_not_of(kSeparators, pos);
        if (pos == std::string::npos)
            break;
        const size_t end = line.find_first_of(kSeparators, pos);
        found.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        // At the end of the line this is npos, from which the next search finds nothing, and the
        // loop ends.
        pos = end;
    }
    return found;
}

// Case does not count, so "screenresx" in a file edited by hand works too.
bool keyIs(const std::string& key, const char* name)
{
    return strcasecmp(key.c_str(), name) == 0;
}

// The smallest and largest screen side taken from a file or the command
// line; a value outside, or a depth no display has, is damaged: it is said
// and the value held so far stays.
constexpr int kSmallestSide = 320;
constexpr int kLargestSide = 16384;

// Both limits are themselves allowed. A word reaches this as 0 from atoi and is refused as out of
// range. The key is used only in the warning, so a file and an option each name themselves in it.
void setSide(const char* key, int value, int32_t& side)
{
    if (value < kSmallestSide || value > kLargestSide) {
        Diagnostics::print("WARNING: %s of %d is out of range (%d to %d), keeping %d\n", key, value, kSmallestSide,
                           kLargestSide, int(side));
        return;
    }
    side = value;
}

// A depth that is accepted also clears the any-format flag, because a particular depth has now
// been asked for. A refused one leaves both the depth and the flag alone.
bool setDepth(const char* key, int value, VideoSettings& video)
{
    if (value != 8 && value != 15 && value != 16 && value != 24 && value != 32) {
        Diagnostics::print("WARNING: %s of %d is not a colour depth (8, 15, 16, 24 or 32), keeping %d\n", key, value,
                           int(video.bitsPerPixel));
        return false;
    }
    video.bitsPerPixel = value;
    video.clearFlag(VideoSettings::kAnyFormat);
    return true;
}

// A window scale is a whole number from 0 (automatic) to the largest factor;
// anything else, a word included, is said and the value held so far stays.
void setWindowScale(const char* key, const std::string& text, int32_t& scale)
{
    const char* start = text.c_str();
    char* end = nullptr;
    // The text is parsed here rather than by atoi so that a word can be told from a real 0, which
    // means automatic: for "big" no digit is read and end stays at start.
    const long value = std::strtol(start, &end, 10);
    if (end == start || value < 0 || value > VideoSettings::kLargestWindowScale) {
        Diagnostics::print("WARNING: %s of %s is out of range (0 to %d), keeping %d\n", key, text.c_str(),
                           VideoSettings::kLargestWindowScale, int(scale));
        return;
    }
    // The range test has already bounded the value, so narrowing it from long loses nothing.
    scale = int32_t(value);
}

// A tile look is a whole number from 0 (by stage) to the last set; anything
// else, a word included, is said and the look held so far stays.
void setTileLook(const char* key, const std::string& text, int32_t& look)
{
    const char* start = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(start, &end, 10);
    // The whole text must be the number: "2x" stops at the x and is refused. The last look allowed
    // is kTileLooks - 1, and a number too big for long comes back as the largest long and fails
    // the upper limit.
    if (end == start || *end != '\0' || value < 0 || value >= VideoSettings::kTileLooks) {
        Diagnostics::print("WARNING: %s of %s is out of range (0 to %d), keeping %d\n", key, text.c_str(),
                           int(VideoSettings::kTileLooks - 1), int(look));
        return;
    }
    look = int32_t(value);
}

}  // namespace

// The directory is cut off before the dot is looked for, so a dot in a folder name is not taken
// for an extension. Both kinds of slash count on every platform. Only the last extension goes:
// "tessark.v2.exe" has its last dot at 10, keeps 11 characters and becomes "tessark.v2.ini".
std::string SettingsFile::fileNameFor(const std::string& programPath)
{
    const size_t slash = programPath.find_last_of("\\/");
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // A program file without an extension gets ".ini" appended rather than
    // "ini" glued onto its name.
    if (dot == std::string::npos)
        return name + ".ini";
    return name.substr(0, dot + 1) + "ini";
}

// Nothing is reset first: a key the file does not mention keeps the value the targets came with.
// For a plain value given twice, the later line wins.
void SettingsFile::read(const std::string& path, const Targets& targets)
{
    FILE* file = FileSystem::openFile(path, "r");
    if (file == nullptr) {
        Diagnostics::print("Error, parsing ini file, failed to open %s\n", path.c_str());
        return;
    }
    std::string piece;
    while (LineReader::readPiece(file, piece))
        _applyLine(piece, targets);
    std::fclose(file);
}

void SettingsFile::_applyLine(const std::string& line, const Targets& targets)
{
    const std::vector<std::string> found = tokens(line);
    // A key with no value is passed over silently. That is also how an empty tile set or path
    // written by write() comes back: the line holds only its key, and the target keeps what it
    // had.
    if (found.size() < 2)
        return;
    const std::string& key = found[0];
    const std::string& value = found[1];
    // Worked out for every key but used only by the numeric ones. A word gives 0, so "DropShadows
    // = yes" switches the shadows off.
    const int number = std::atoi(value.c_str());
    VideoSettings& video = targets.video;

    if (keyIs(key, "ScreenResX")) {
        setSide("ScreenResX", number, video.width);
    } else if (keyIs(key, "ScreenResY")) {
        setSide("ScreenResY", number, video.height);
    } else if (keyIs(key, "ScreenResBPP")) {
        setDepth("ScreenResBPP", number, video);
    } else if (keyIs(key, "FullScreen")) {
        // Zero clears the flag whatever it was; any other number, a negative one included, flips
        // it from its present state.
        if (number == 0)
            video.clearFlag(VideoSettings::kFullScreen);
        else
            video.flipFlag(VideoSettings::kFullScreen);
    } else if (keyIs(key, "FastestFlag")) {
        // Zero does nothing here, and the same goes for HardwareAccel and DoubleBuffer below. The
        // plain switches differ: they are set either way, and a negative number counts as off.
        if (number != 0)
            video.chooseFastestMode();
    } else if (keyIs(key, "DropShadows")) {
        video.dropShadows = number > 0;
    } else if (keyIs(key, "HardwareAccel")) {
        if (number != 0)
            video.flipFlag(VideoSettings::kHardwareSurface);
    } else if (keyIs(key, "DoubleBuffer")) {
        if (number != 0)
            video.flipFlag(VideoSettings::kDoubleBuffer);
    } else if (keyIs(key, "AssetPath")) {
        video.dataDirectory = value;
    } else if (keyIs(key, "TileSet")) {
        video.tileSets[0] = value;
    } else if (keyIs(key, "TileSet2")) {
        video.tileSets[1] = value;
    } else if (keyIs(key, "TileSet3")) {
        video.tileSets[2] = value;
    } else if (keyIs(key, "SaveGamePath")) {
        targets.saveGamePath = value;
    } else if (keyIs(key, "AudioFX")) {
        targets.soundEffectsOn = number > 0;
    } else if (keyIs(key, "MusicLooping")) {
        targets.musicOn = number > 0;
    } else if (keyIs(key, "CheatsEnabled")) {
        video.cheatsEnabled = number > 0;
    } else if (keyIs(key, "Layout")) {
        video.layout = value;
    } else if (keyIs(key, "SolvableDeals")) {
        video.solvableDeals = number > 0;
    } else if (keyIs(key, "AcceleratedDisplay")) {
        video.acceleratedDisplay = number > 0;
    } else if (keyIs(key, "ResumeBoard")) {
        video.resumeBoard = number > 0;
    } else if (keyIs(key, "PauseWhenAway")) {
        video.pauseWhenAway = number > 0;
    } else if (keyIs(key, "WarnWhenStuck")) {
        video.warnWhenStuck = number > 0;
    } else if (keyIs(key, "WindowScale")) {
        // This and the tile look get the text instead of the number, so that a word is refused and
        // not read as 0.
        setWindowScale("WindowScale", value, video.windowScale);
    } else if (keyIs(key, "TileLook")) {
        setTileLook("TileLook", value, video.tileLook);
    } else {
        // An unknown key does no harm to the rest of the file: it is named in the log and the next
        // line is read.
        Diagnostics::print("WARNING: ignoring token[%s] = %s\n", key.c_str(), value.c_str());
    }
}

// Walks from the last argument to the first and looks at each place as a possible value, with its
// option one before it. When an option is repeated, the leftmost therefore wins: "-width 800
// -width 1024" sets 1024 at i = 4 and then 800 at i = 2. Option names must match exactly, case
// included.
bool SettingsFile::applyCommandLine(VideoSettings& video, int argc, const char* const* argv)
{
    auto is = [&](int index, const char* option) { return std::strcmp(argv[index], option) == 0; };
    int i = argc - 1;
    // Stops before the program name at index 0. At i = 1 the look back reaches argv[0], which
    // exists; with no arguments the loop is not entered.
    while (i >= 1) {
        // The order of the tests decides when a value looks like an option. "-scale -flip" hands
        // "-flip" to the scale, which refuses it, as this group is tested before the bare flags;
        // "-data -flip" takes the flag, and "-data" is then left alone and ends in the usage line.
        if (is(i - 1, "-width")) {
            setSide("-width", std::atoi(argv[i]), video.width);
            i -= 2;
        } else if (is(i - 1, "-height")) {
            setSide("-height", std::atoi(argv[i]), video.height);
            i -= 2;
        } else if (is(i - 1, "-bpp")) {
            setDepth("-bpp", std::atoi(argv[i]), video);
            i -= 2;
        } else if (is(i - 1, "-scale")) {
            setWindowScale("-scale", argv[i], video.windowScale);
            i -= 2;
        } else if (is(i, "-fast")) {
            video.chooseFastestMode();
            i -= 1;
        } else if (is(i, "-hw")) {
            video.flipFlag(VideoSettings::kHardwareSurface);
            i -= 1;
        } else if (is(i, "-flip")) {
            video.flipFlag(VideoSettings::kDoubleBuffer);
            i -= 1;
        } else if (is(i - 1, "-tileset")) {
            video.tileSets[0] = argv[i];
            i -= 2;
        } else if (is(i - 1, "-tileset2")) {
            video.tileSets[1] = argv[i];
            i -= 2;
        } else if (is(i - 1, "-tileset3")) {
            video.tileSets[2] = argv[i];
            i -= 2;
        } else if (is(i - 1, "-data")) {
            video.dataDirectory = argv[i];
            i -= 2;
        } else if (is(i - 1, "-layout")) {
            video.layout = argv[i];
            i -= 2;
        } else if (is(i, "-fullscreen")) {
            video.flipFlag(VideoSettings::kFullScreen);
            i -= 1;
        } else {
            // Every option above, as the README and the manual page list them.
            Diagnostics::print("Usage: %s [-width N] [-height N] [-bpp N] [-fast] [-hw] [-flip] [-fullscreen] "
                               "[-scale N] [-tileset DIR] [-tileset2 DIR] [-tileset3 DIR] [-data DIR] "
                               "[-layout FILE]\n",
                               argv[0]);
            // Options to the right of the unknown one have already been applied to video by now.
            return false;
        }
    }
    return true;
}

bool SettingsFile::write(const std::string& path, const Targets& targets, std::string* whyNot)
{
    AtomicFile out(path);
    // Logs the message for the maintainer's eyes and fetches the player's reason from the file
    // object, then gives false so that callers can return it directly.
    const auto failed = [&](const std::string& message) {
        Diagnostics::write(message);
        if (whyNot != nullptr)
            *whyNot = out.failureText();
        return false;
    };
    if (!out.open("w"))
        return failed("Error, saving ini file " + path + "\n");
    const VideoSettings& video = targets.video;
    struct Line {
        std::string text;
        const char* failureKey;
    };
    // The order here is the order in the file. The padding is only for looks, since the reader
    // skips tabs, blanks, brackets and the equals sign alike. A new key needs both a line here and
    // a branch in _applyLine, or it will not survive a save and a load.
    const Line lines[] = {
        {Format::str("[ScreenResX]\t = %d\n", video.width), "ScreenResX"},
        {Format::str("[ScreenResY]\t = %d\n", video.height), "ScreenResY"},
        {Format::str("[ScreenResBPP]\t = %d\n", video.bitsPerPixel), "ScreenResBPP"},
        {Format::str("[FullScreen]\t = %d\n", video.hasFlag(VideoSettings::kFullScreen) ? 1 : 0), "FullScreen"},
        {Format::str("[FastestFlag]\t = %d\n", video.fastest ? 1 : 0), "FastestFlag"},
        {Format::str("[DropShadows]\t = %d\n", video.dropShadows ? 1 : 0), "FastestFlag"},
        {Format::str("[HardwareAccel]  = %d\n", video.hasFlag(VideoSettings::kHardwareSurface) ? 1 : 0),
         "HardwareAccel"},
        {Format::str("[DoubleBuffer]\t = %d\n", video.hasFlag(VideoSettings::kDoubleBuffer) ? 1 : 0),
         "DoubleBuffer"},
        {Format::str("[AssetPath]\t = %s\n", video.dataDirectory.c_str()), "AssetPath"},
        {Format::str("[TileSet]        = %s\n", video.tileSets[0].c_str()), "TileSet"},
        {Format::str("[TileSet2]       = %s\n", video.tileSets[1].c_str()), "TileSet2"},
        {Format::str("[TileSet3]       = %s\n", video.tileSets[2].c_str()), "TileSet3"},
        {Format::str("[SaveGamePath]\t = %s\n", targets.saveGamePath.c_str()), "SaveGamePath"},
        {Format::str("[AudioFX]        = %d\n", targets.soundEffectsOn ? 1 : 0), "AudioFX"},
        {Format::str("[MusicLooping]\t = %d\n", targets.musicOn ? 1 : 0), "MusicLooping"},
        {Format::str("[CheatsEnabled]  = %d\n", video.cheatsEnabled ? 1 : 0), "FastestFlag"},
        // Ours, after the keys every version of the file has had.
        {Format::str("[SolvableDeals]  = %d\n", video.solvableDeals ? 1 : 0), "SolvableDeals"},
        {Format::str("[AcceleratedDisplay] = %d\n", video.acceleratedDisplay ? 1 : 0), "AcceleratedDisplay"},
        {Format::str("[ResumeBoard]    = %d\n", video.resumeBoard ? 1 : 0), "ResumeBoard"},
        {Format::str("[WindowScale]    = %d\n", int(video.windowScale)), "WindowScale"},
        {Format::str("[PauseWhenAway]  = %d\n", video.pauseWhenAway ? 1 : 0), "PauseWhenAway"},
        {Format::str("[WarnWhenStuck]  = %d\n", video.warnWhenStuck ? 1 : 0), "WarnWhenStuck"},
        {Format::str("[TileLook]       = %d\n", int(video.tileLook)), "TileLook"},
    };
    for (const Line& line : lines) {
        if (!out.write(line.text)) {
            // One failed line gives up the whole new file, so that a partial set of keys never
            // replaces the old settings.
            out.abandon();
            return failed(std::string("Error, saving ini file, invalid data [") + line.failureKey + "]\n");
        }
    }
    // Until this succeeds nothing has been saved, even if every line was written.
    if (!out.commit())
        return failed("Error, saving ini file " + path + "\n");
    return true;
}
