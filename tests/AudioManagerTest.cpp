#include "platform/AudioManager.h"
#include "platform/MusicLength.h"
#include "files/Format.h"
#include "files/FileSystem.h"
#include "rules/Random.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <dirent.h>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

void put16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// A RIFF WAVE file of 16-bit mono PCM: a quiet square wave `frames` long.
// `claimedDataSize` lets a test lie about the length of the samples.
std::string wavFile(uint32_t frames, int64_t claimedDataSize = -1)
{
    const uint32_t rate = 22050;
    std::string samples;
    for (uint32_t i = 0; i < frames; ++i)
        put16(samples, (i / 50) % 2 ? 2000u : static_cast<uint16_t>(-2000));
    const uint32_t dataSize =
        claimedDataSize >= 0 ? static_cast<uint32_t>(claimedDataSize) : static_cast<uint32_t>(samples.size());
    std::string out = "RIFF";
    put32(out, 36 + static_cast<uint32_t>(samples.size()));
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);
    put16(out, 1);         // PCM
    put16(out, 1);         // mono
    put32(out, rate);
    put32(out, rate * 2);  // bytes a second
    put16(out, 2);         // bytes a frame
    put16(out, 16);        // bits a sample
    out += "data";
    put32(out, dataSize);
    out += samples;
    return out;
}

// Sets (or with nullptr removes) an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            hadOld_ = true;
            old_ = old;
        }
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (hadOld_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    bool hadOld_ = false;
    std::string old_;
};

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

size_t countOf(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++count;
    return count;
}

// Every test here runs on SDL's silent audio driver, whatever the shell
// says, and leaves SDL's audio part shut down for the next suite.
class SilentAudioDriver {
public:
    SilentAudioDriver() : driver_("SDL_AUDIODRIVER", "dummy") { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
    ~SilentAudioDriver() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

private:
    ScopedEnvironment driver_;
};

// The clock the manager counts the music's time on: the test's own, which
// it moves by hand.
class HandClock : public LoopClock {
public:
    explicit HandClock(const uint32_t& now) : now_(now) {}
    uint32_t now() override { return now_; }
    void waitForInput(uint32_t) override {}

private:
    const uint32_t& now_;
};

// How many files this process holds open.
int openFiles()
{
    int count = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (readdir(folder) != nullptr)
            ++count;
        closedir(folder);
    }
    return count;
}

// A piece of the game's own music as the build makes it: Ogg Vorbis, which
// the mixer can start part-way, exactly 30 seconds long.
std::string builtPiece()
{
    return std::string(TESSARK_TEST_DATA_OUT) + "/Audio/Music/the-meeting-place-30secs.ogg";
}

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::internal::CaptureStdout();
        const bool opened = audio.open(22050, 2, AUDIO_S16LSB, 1024);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(opened) << output;
    }

    // Writes a sound file into the scratch folder and returns its path.
    std::string soundFile(const std::string& name, const std::string& bytes)
    {
        writeFile(folder.file(name), bytes);
        return folder.file(name);
    }

    // A data folder holding every piece of the playlist (as short WAV
    // files under the playlist's names). The path uses the game's
    // backslash, as ".\Data" does.
    std::string musicDataFolder()
    {
        const std::string data = folder.file("Data");
        EXPECT_TRUE(FileSystem::makeFolder(data));
        EXPECT_TRUE(FileSystem::makeFolder(data + "/Audio"));
        EXPECT_TRUE(FileSystem::makeFolder(data + "/Audio/Music"));
        for (const char* piece : AudioManager::kPlaylist)
            writeFile(data + "/Audio/Music/" + piece, wavFile(2205));
        return folder.path() + "\\Data";
    }

    static std::string piecePath(const std::string& dataDir, int group, int piece)
    {
        return dataDir + "/Audio/Music/" + AudioManager::kPlaylist[group * AudioManager::kPiecesPerGroup + piece];
    }

    // Two ticks a quiet time apart, on the test's own clock.
    void closeForQuiet()
    {
        audio.idle(clock);
        clock += AudioManager::kQuietCloseMs;
        audio.idle(clock);
        ASSERT_FALSE(audio.isOpen());
        ASSERT_TRUE(audio.available());
        ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer is closed";
    }

    // A fresh manager's state, for a table of cases.
    void reopen()
    {
        audio.close();
        audio.soundEffectsOn = true;
        audio.musicOn = true;
        testing::internal::CaptureStdout();
        const bool opened = audio.open(22050, 2, AUDIO_S16LSB, 1024);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(opened) << output;
    }

    SilentAudioDriver driver;
    ScratchFolder folder;
    uint32_t clock = 50000;  // idle()'s and the music's
    HandClock musicClock{clock};
    AudioManager audio{musicClock};
};

}  // namespace

TEST(AudioOpen, ReportsWhatTheDeviceGave)
{
    SilentAudioDriver driver;
    const struct {
        int frequency;
        int channels;
        uint16_t format;
        int chunkSize;
        const char* opened;
    } cases[] = {
        {22050, 2, AUDIO_S16LSB, 1024, "    opened dummy at 22050 Hz 16 bit stereo, 1024 bytes audio buffer\n"},
        {11025, 1, AUDIO_U8, 512, "    opened dummy at 11025 Hz 8 bit mono, 512 bytes audio buffer\n"},
    };
    SDL_version compiled;
    MIX_VERSION(&compiled);
    const SDL_version* linked = Mix_Linked_Version();
    const std::string versions =
        Format::str("    compiled with SDL_mixer version: %d.%d.%d\n", compiled.major, compiled.minor, compiled.patch) +
        Format::str("    running with SDL_mixer version: %d.%d.%d\n", linked->major, linked->minor, linked->patch);

    for (const auto& c : cases) {
        AudioManager audio;
        testing::internal::CaptureStdout();
        const bool opened = audio.open(c.frequency, c.channels, c.format, c.chunkSize);
        const std::string output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(opened) << output;
        EXPECT_EQ(output, std::string("Initializing SDL_mixer.\n") + c.opened + versions);
        EXPECT_TRUE(audio.isOpen());
        EXPECT_EQ(audio.frequency(), c.frequency);
        EXPECT_EQ(audio.channels(), c.channels);
        EXPECT_EQ(audio.format(), c.format);
        EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "music starts at a quarter of full volume";

        EXPECT_TRUE(audio.close());
        EXPECT_FALSE(audio.isOpen());
        EXPECT_EQ(audio.frequency(), 0);
        EXPECT_TRUE(audio.close()) << "closing twice is harmless";
    }
}

TEST(AudioOpen, WithoutADeviceTheGameGoesOnSilently)
{
    ScratchFolder folder;
    writeFile(folder.file("tick.wav"), wavFile(100));
    ASSERT_TRUE(FileSystem::makeFolder(folder.file("Audio")));
    ASSERT_TRUE(FileSystem::makeFolder(folder.file("Audio/Music")));
    for (const char* piece : AudioManager::kPlaylist)
        writeFile(folder.file("Audio/Music/") + piece, wavFile(100));

    // The driver is chosen when SDL's audio part starts, so it must not be
    // running yet.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    {
        ScopedEnvironment noDriver("SDL_AUDIODRIVER", "no-such-driver");
        AudioManager audio;
        testing::internal::CaptureStdout();
        const bool opened = audio.open(22050, 2, AUDIO_S16LSB, 1024);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(opened);
        EXPECT_FALSE(audio.isOpen());
        const std::string head = "Initializing SDL_mixer.\nUnable to open audio: ";
        const std::string tail = "\nRunning the game without audio.\n";
        ASSERT_GT(output.size(), head.size() + tail.size()) << output;
        EXPECT_TRUE(startsWith(output, head)) << output;
        EXPECT_EQ(output.substr(output.size() - tail.size()), tail) << output;
        EXPECT_EQ(countOf(output, "\n"), 3u) << "one line for the reason: " << output;

        // Everything after that is a quiet no-op.
        testing::internal::CaptureStdout();
        EXPECT_EQ(audio.loadSound(folder.file("tick.wav")), -1);
        EXPECT_FALSE(audio.playSound(-1));
        EXPECT_FALSE(audio.loadMusic(folder.file("Audio/Music/ireland-loop01.ogg")));
        EXPECT_FALSE(audio.playMusic(-1, 1000, 0.0));
        Random random(5);
        EXPECT_FALSE(audio.nextMusic(folder.path(), random));
        EXPECT_FALSE(audio.fadeOutMusic(1000));
        EXPECT_TRUE(audio.stopMusic());
        audio.cycleMusicVolume();
        audio.cycleEffectsVolume();
        EXPECT_TRUE(audio.close());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(audio.musicVolume(), 0.5);
        EXPECT_EQ(audio.effectsVolume(), 0.0);

        // The music choice still draws from the generator, so the deals
        // that share it do not depend on whether there is sound.
        Random expected(5);
        expected.draw();
        expected.draw();
        EXPECT_EQ(random.draw(), expected.draw());
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AudioOpen, AFailedStartIsNeverTriedAgain)
{
    SilentAudioDriver driver;
    ScratchFolder folder;
    writeFile(folder.file("tick.wav"), wavFile(100));
    AudioManager audio;
    {
        ScopedEnvironment noDriver("SDL_AUDIODRIVER", "no-such-driver");
        testing::internal::CaptureStdout();
        const bool opened = audio.open(22050, 2, AUDIO_S16LSB, 1024);
        testing::internal::GetCapturedStdout();
        ASSERT_FALSE(opened);
    }
    // From here a try would find the silent driver and succeed.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    testing::internal::CaptureStdout();
    for (uint32_t now : {0u, AudioManager::kQuietCloseMs, 3 * AudioManager::kQuietCloseMs}) {
        audio.idle(now);
        EXPECT_EQ(audio.loadSound(folder.file("tick.wav")), -1);
        EXPECT_FALSE(audio.playSound(0));
        EXPECT_FALSE(audio.playMusic(-1, 0, 0.0));
        Random random(1);
        EXPECT_FALSE(audio.nextMusic(folder.path(), random));
        EXPECT_FALSE(audio.pause());
        EXPECT_FALSE(audio.playOn());
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer was never opened again";
}

// After kQuietCloseMs with nothing playing the device closes; anything that
// plays keeps it open and starts the count afresh. A pause closes it at once.
TEST_F(AudioManagerTest, TheDeviceClosesAfterTheQuietTimeAndNotBefore)
{
    const std::string data = musicDataFolder();
    const std::string click = soundFile("click.wav", wavFile(2205));
    using Act = std::function<void(AudioManager&, int click)>;
    const Act nothing = [](AudioManager&, int) {};
    const Act clickOnce = [](AudioManager& a, int h) {
        EXPECT_TRUE(a.playSound(h));
        Mix_HaltChannel(-1);  // over before the next tick
    };
    const Act clickOn = [](AudioManager& a, int h) { EXPECT_TRUE(a.playSound(h, -1, -1)); };
    const Act clicksEnd = [](AudioManager&, int) { Mix_HaltChannel(-1); };
    const Act music = [&data](AudioManager& a, int) {
        ASSERT_TRUE(a.loadMusic(piecePath(data, 1, 2)));
        EXPECT_TRUE(a.playMusic(-1, 0, 0.0));
    };
    const Act pause = [](AudioManager& a, int) { EXPECT_TRUE(a.pause()); };
    const Act stop = [](AudioManager& a, int) { EXPECT_TRUE(a.stopMusic()); };
    const Act musicOff = [&data](AudioManager& a, int) {
        a.musicOn = false;
        ASSERT_TRUE(a.loadMusic(piecePath(data, 1, 2)));
        EXPECT_TRUE(a.playMusic(-1, 0, 0.0));
    };
    const Act effectsOff = [](AudioManager& a, int h) {
        a.soundEffectsOn = false;
        EXPECT_TRUE(a.playSound(h, -1, -1));
    };

    // Each step: a tick at `at` ms, whether the device is open after it,
    // then what happens in that tick.
    struct Step {
        uint32_t at;
        bool open;
        Act then;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"nothing plays: counted from the first tick", {{0, true, nothing}, {1999, true, nothing}, {2000, false, nothing}}},
        {"an effect, over within its tick",
         {{0, true, nothing}, {1500, true, clickOnce}, {3499, true, nothing}, {3501, false, nothing}}},
        {"an effect still sounding",
         {{0, true, clickOn}, {60000, true, clicksEnd}, {61999, true, nothing}, {62001, false, nothing}}},
        {"music playing", {{0, true, music}, {60000, true, stop}, {61999, true, nothing}, {62001, false, nothing}}},
        {"music paused", {{0, true, music}, {100, true, pause}, {101, false, nothing}}},
        {"music switched off", {{0, true, musicOff}, {2000, false, nothing}}},
        {"effects switched off", {{0, true, effectsOff}, {2000, false, nothing}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        const int handle = audio.loadSound(click);
        ASSERT_EQ(handle, 0);
        for (const Step& step : c.steps) {
            audio.idle(clock + step.at);
            EXPECT_EQ(audio.isOpen(), step.open) << "at " << step.at << " ms";
            if (audio.isOpen())
                step.then(audio, handle);
        }
    }
}

TEST_F(AudioManagerTest, TheNextSoundReopensTheDeviceWithTheVolumesSet)
{
    const int click = audio.loadSound(soundFile("click.wav", wavFile(2205)));
    ASSERT_EQ(click, 0);
    const std::string data = musicDataFolder();
    ASSERT_TRUE(audio.loadMusic(piecePath(data, 3, 0)));
    audio.cycleEffectsVolume();  // silence
    audio.cycleEffectsVolume();  // a quarter
    audio.cycleMusicVolume();    // a half
    closeForQuiet();
    const uint32_t closedAt = clock;

    // A sound loaded while closed is only looked for; a missing one is
    // reported at once, one that does not read when it first plays.
    testing::internal::CaptureStdout();
    const int late = audio.loadSound(soundFile("late.wav", wavFile(2205)));
    const int missing = audio.loadSound(folder.file("missing.wav"));
    const int broken = audio.loadSound(soundFile("broken.wav", "RIFF but not a sound"));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(late, 1);
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(broken, 2);
    EXPECT_TRUE(startsWith(output, "ERROR: loading sound file " + folder.file("missing.wav") + ", ")) << output;
    EXPECT_EQ(countOf(output, "\n"), 1u) << output;
    EXPECT_FALSE(audio.isOpen()) << "loading plays nothing";

    ASSERT_TRUE(audio.playSound(click, -1, -1));
    ASSERT_TRUE(audio.isOpen());
    EXPECT_EQ(audio.frequency(), 22050);
    EXPECT_EQ(Mix_Playing(-1), 1) << "playing straight away";
    const Mix_Chunk* playing = Mix_GetChunk(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->alen, 2205u * 4) << "the whole sound, as loaded for 22050 Hz 16-bit stereo";
    EXPECT_EQ(Mix_Volume(-1, -1), 32) << "the effects volume";
    EXPECT_EQ(Mix_VolumeMusic(-1), 64) << "the music volume";

    EXPECT_TRUE(audio.playSound(late, -1, -1)) << "read now";
    EXPECT_EQ(Mix_Playing(-1), 2);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(audio.playSound(broken));
    EXPECT_FALSE(audio.playSound(broken)) << "and not read again";
    const std::string brokenOutput = testing::internal::GetCapturedStdout();
    EXPECT_EQ(countOf(brokenOutput, "ERROR: loading sound file "), 1u) << brokenOutput;
    EXPECT_TRUE(audio.freeSound(broken));

    // The piece loaded before the close plays too.
    EXPECT_TRUE(audio.playMusic(-1, 0, 0.0));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    Mix_HaltChannel(-1);
    EXPECT_TRUE(audio.stopMusic());

    // The quiet time starts again from the reopen, at the last tick.
    audio.idle(closedAt + AudioManager::kQuietCloseMs - 1);
    EXPECT_TRUE(audio.isOpen());
    audio.idle(closedAt + AudioManager::kQuietCloseMs);
    EXPECT_FALSE(audio.isOpen());
    // Closing for good frees what is loaded while the device is closed.
    ASSERT_TRUE(audio.loadMusic(piecePath(data, 0, 0)));
    EXPECT_TRUE(audio.close());
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.playSound(click));
}

TEST_F(AudioManagerTest, SwitchedOffNothingOpensTheDevice)
{
    const std::string data = musicDataFolder();
    const int click = audio.loadSound(soundFile("click.wav", wavFile(2205)));
    ASSERT_EQ(click, 0);
    closeForQuiet();

    audio.soundEffectsOn = false;
    audio.musicOn = false;
    Random random(9);
    EXPECT_TRUE(audio.playSound(click));
    EXPECT_TRUE(audio.nextMusic(data, random)) << "a piece chosen, only its path kept";
    const std::string chosen = audio.musicName();
    EXPECT_NE(chosen, "");
    EXPECT_TRUE(audio.playMusic(-1, 0, 0.0));
    EXPECT_FALSE(audio.fadeOutMusic(100));
    EXPECT_FALSE(audio.pause());
    EXPECT_FALSE(audio.playOn());
    audio.cycleMusicVolume();
    audio.idle(clock + 10000);
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);

    // Music switched back on plays the piece chosen meanwhile.
    audio.musicOn = true;
    EXPECT_TRUE(audio.playMusic(-1, 0, 0.0));
    EXPECT_TRUE(audio.isOpen());
    EXPECT_EQ(audio.musicName(), chosen);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

// A pause ends every sound and closes the device at once (a paused game
// runs no ticks, so the quiet time would never come), and no effect opens
// it again until the game plays on; playing on brings back the music and
// nothing else, and only when there was music to bring.
TEST_F(AudioManagerTest, APauseClosesTheDeviceAtOnceAndPlayingOnBringsOnlyTheMusicBack)
{
    const int click = audio.loadSound(soundFile("click.wav", wavFile(2205)));
    ASSERT_EQ(click, 0);
    const std::string data = musicDataFolder();
    const struct {
        const char* name;
        bool musicOn;
        bool music;       // a piece plays at the pause
        bool effect;      // an effect sounds at the pause
        bool quietFirst;  // the device closed for quiet before the pause
        bool takenUp;     // pause() finds a piece to take up
    } cases[] = {
        {"music and an effect", true, true, true, false, true},
        {"music alone", true, true, false, false, true},
        {"music switched off, an effect sounding", false, false, true, false, false},
        {"nothing sounding, the device still open", true, false, false, false, false},
        {"the device already closed for quiet", true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        ASSERT_EQ(audio.loadSound(folder.file("click.wav")), click);
        audio.musicOn = c.musicOn;
        ASSERT_TRUE(audio.loadMusic(piecePath(data, 1, 0)));
        if (c.music) {
            ASSERT_TRUE(audio.playMusic(-1, 0, 0.0));
        }
        if (c.effect) {
            ASSERT_TRUE(audio.playSound(click, -1, -1));
        }
        if (c.quietFirst) {
            closeForQuiet();
        }
        ASSERT_EQ(audio.isOpen(), !c.quietFirst);

        EXPECT_EQ(audio.pause(), c.takenUp);
        EXPECT_FALSE(audio.isOpen());
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer is closed";
        EXPECT_EQ(audio.isMusicPaused(), c.takenUp);
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_FALSE(audio.pause()) << "already paused";
        EXPECT_TRUE(audio.isPaused());
        EXPECT_TRUE(audio.playSound(click)) << "asked for, and not an error";
        clock += 60000;
        audio.idle(clock);
        EXPECT_FALSE(audio.isOpen()) << "no effect opens it while paused";

        EXPECT_EQ(audio.playOn(), c.takenUp);
        EXPECT_EQ(audio.isOpen(), c.takenUp);
        EXPECT_FALSE(audio.isPaused());
        EXPECT_FALSE(audio.isMusicPaused());
        if (c.takenUp) {
            EXPECT_TRUE(audio.isMusicPlaying());
            EXPECT_EQ(Mix_PlayingMusic(), 1);
            EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN) << "a short fade-in";
            EXPECT_EQ(Mix_Playing(-1), 0) << "the effect ended for good";
            EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "at the music's volume";
        } else {
            EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "nothing to play: it stays closed";
        }
        EXPECT_FALSE(audio.playOn()) << "already playing on";
        EXPECT_TRUE(audio.playSound(click, -1, -1));
        EXPECT_EQ(Mix_Playing(-1), 1) << "effects sound again";
        Mix_HaltChannel(-1);
    }
}

// The piece goes on where its time, counted on the clock while it played,
// has brought it: a looping piece starts over at its length, one asked to
// play a number of times goes on to the end of the pass it was in, and one
// that has played them all is not taken up.
TEST_F(AudioManagerTest, PlayingOnGoesOnWhereThePieceStopped)
{
    const std::string piece = builtPiece();
    ASSERT_NEAR(MusicLength::ofFile(piece), 30.0, 0.01);
    const struct {
        const char* name;
        int loops;
        double from;      // the position it was started at
        uint32_t played;  // ms it played before the pause
        bool takenUp;
        double at;        // where it goes on
        double later;     // where it is 20 s after playing on, 0 when over
    } cases[] = {
        {"paused at once", -1, 0.0, 0, true, 0.0, 20.0},
        {"looping, in its first pass", -1, 0.0, 12000, true, 12.0, 2.0},
        {"looping, in its third pass", -1, 0.0, 75500, true, 15.5, 5.5},
        {"started part-way", -1, 20.0, 15000, true, 5.0, 25.0},
        {"once, part-way", 0, 0.0, 5000, true, 5.0, 25.0},
        {"once, and over", 0, 0.0, 31000, false, 0.0, 0.0},
        // The mixer plays a piece asked for 2 loops three times.
        {"2 loops, in the second pass: to its end", 2, 0.0, 45000, true, 15.0, 0.0},
        {"2 loops, all three played", 2, 0.0, 91000, false, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        ASSERT_TRUE(audio.loadMusic(piece));
        ASSERT_TRUE(audio.playMusic(c.loops, 0, c.from));
        clock += c.played;
        EXPECT_EQ(audio.pause(), c.takenUp);
        EXPECT_NEAR(audio.musicPosition(), c.at, 0.001);
        clock += 300000;  // time paused is not time played
        EXPECT_EQ(audio.playOn(), c.takenUp);
        EXPECT_EQ(Mix_PlayingMusic(), c.takenUp ? 1 : 0);
        EXPECT_NEAR(audio.musicPosition(), c.at, 0.001);
        clock += 20000;
        EXPECT_NEAR(audio.musicPosition(), c.later, 0.001);
        audio.stopMusic();
    }
}

// Music the mixer cannot start part-way, here WAV, has no length to count
// with: it goes on from its start.
TEST_F(AudioManagerTest, APieceOfUnknownLengthGoesOnFromItsStart)
{
    const std::string data = musicDataFolder();
    ASSERT_TRUE(audio.loadMusic(piecePath(data, 2, 2)));
    ASSERT_TRUE(audio.playMusic(-1, 0, 0.0));
    clock += 12000;
    EXPECT_EQ(audio.musicPosition(), 0.0);
    ASSERT_TRUE(audio.pause());
    clock += 1000;
    EXPECT_TRUE(audio.playOn());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(audio.musicPosition(), 0.0);
}

// Over many pauses the piece is neither read again nor started twice, no
// file is left open, and only the time played counts.
TEST_F(AudioManagerTest, PausingOverAndOverNeitherLeaksNorStartsTwice)
{
    const std::string piece = builtPiece();
    ASSERT_TRUE(audio.loadMusic(piece));
    ASSERT_TRUE(audio.playMusic(-1, 0, 0.0));
    testing::internal::CaptureStdout();
    const int filesOpen = openFiles();
    for (int cycle = 1; cycle <= 20; ++cycle) {
        clock += 700;
        audio.idle(clock);
        ASSERT_TRUE(audio.pause()) << "cycle " << cycle;
        EXPECT_FALSE(audio.pause());
        EXPECT_FALSE(audio.isOpen());
        clock += 60000;
        ASSERT_TRUE(audio.playOn()) << "cycle " << cycle;
        EXPECT_FALSE(audio.playOn());
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(audio.musicName(), piece);
    }
    const int filesOpenAtTheEnd = openFiles();  // stdout still captured, as at the first count
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no second start, nothing read again";
    EXPECT_EQ(filesOpenAtTheEnd, filesOpen);
    EXPECT_NEAR(audio.musicPosition(), 14.0, 0.001);
}

// What happens to the music while the game is paused decides what playing
// on brings back: never a piece stopped, faded or replaced meanwhile, and
// never a second start.
TEST_F(AudioManagerTest, MusicChangedWhilePausedIsWhatPlaysOn)
{
    const std::string data = musicDataFolder();
    const std::string piece = builtPiece();
    const int click = audio.loadSound(soundFile("click.wav", wavFile(2205)));
    ASSERT_EQ(click, 0);
    enum Heard { kSilence, kPausedPiece, kNextPiece };
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        bool playsOn;  // what playOn() says
        Heard heard;   // after it
    } cases[] = {
        {"an effect asked for", [&] { EXPECT_TRUE(audio.playSound(click)); }, true, kPausedPiece},
        {"stopped", [&] { EXPECT_TRUE(audio.stopMusic()); }, false, kSilence},
        {"faded out", [&] { EXPECT_TRUE(audio.fadeOutMusic(1000)); }, false, kSilence},
        {"music switched off", [&] { audio.musicOn = false; }, false, kSilence},
        {"another loaded", [&] { EXPECT_TRUE(audio.loadMusic(piecePath(data, 0, 0))); }, false, kSilence},
        {"the next of the playlist started",
         [&] {
             Random random(4);
             EXPECT_TRUE(audio.nextMusic(data, random));
         },
         false, kNextPiece},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        ASSERT_EQ(audio.loadSound(folder.file("click.wav")), click);
        ASSERT_TRUE(audio.loadMusic(piece));
        ASSERT_TRUE(audio.playMusic(-1, 0, 0.0));
        clock += 5000;
        ASSERT_TRUE(audio.pause());
        c.meanwhile();
        const std::string loaded = audio.musicName();
        testing::internal::CaptureStdout();
        EXPECT_EQ(audio.playOn(), c.playsOn);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "nothing started twice";
        EXPECT_FALSE(audio.isMusicPaused());
        EXPECT_EQ(audio.musicName(), loaded) << "playing on loads nothing";
        EXPECT_EQ(audio.isMusicPlaying(), c.heard != kSilence);
        EXPECT_EQ(Mix_PlayingMusic() == 1, c.heard != kSilence && audio.isOpen());
        if (c.heard == kPausedPiece) {
            EXPECT_EQ(loaded, piece);
            EXPECT_NEAR(audio.musicPosition(), 5.0, 0.001);
        } else if (c.heard == kNextPiece) {
            EXPECT_NE(loaded, piece);
            EXPECT_EQ(audio.musicPosition(), 0.0) << "from its start; a WAV's place is never counted";
        }
    }
}

// When the device comes back in another format (here the mixer was already
// open at 11025 Hz, which a reopen then shares), what was converted for the
// old one is read again for the new.
TEST_F(AudioManagerTest, AReopenInAnotherFormatReadsTheSoundsAgain)
{
    const int click = audio.loadSound(soundFile("click.wav", wavFile(2205)));
    ASSERT_EQ(click, 0);
    const std::string data = musicDataFolder();
    ASSERT_TRUE(audio.loadMusic(piecePath(data, 1, 0)));
    closeForQuiet();

    ASSERT_EQ(Mix_OpenAudio(11025, AUDIO_S16LSB, 2, 512), 0);
    ASSERT_TRUE(audio.playSound(click, -1, -1));
    EXPECT_EQ(audio.frequency(), 11025);
    const Mix_Chunk* playing = Mix_GetChunk(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_NEAR(static_cast<double>(playing->alen), 2205.0 / 2 * 4, 100.0) << "converted for 11025 Hz";
    EXPECT_TRUE(audio.playMusic(-1, 0, 0.0));
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    Mix_HaltChannel(-1);
    audio.close();
    Mix_CloseAudio();  // the test's own open
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

TEST_F(AudioManagerTest, FreedSoundSlotsAreReused)
{
    const std::string tick = soundFile("tick.wav", wavFile(100));
    EXPECT_EQ(audio.loadSound(tick), 0);
    EXPECT_EQ(audio.loadSound(tick), 1);
    EXPECT_EQ(audio.loadSound(tick), 2);

    EXPECT_TRUE(audio.freeSound(1));
    EXPECT_FALSE(audio.freeSound(1)) << "already free";
    EXPECT_FALSE(audio.playSound(1)) << "a freed handle plays nothing";
    EXPECT_EQ(audio.loadSound(tick), 1) << "the first empty slot is taken";
    EXPECT_EQ(audio.loadSound(tick), 3) << "no empty slot: appended";

    EXPECT_TRUE(audio.freeSound(0));
    EXPECT_TRUE(audio.freeSound(2));
    EXPECT_EQ(audio.loadSound(tick), 0);
    EXPECT_EQ(audio.loadSound(tick), 2);

    for (int handle : {-1, -7, 4, 1000})
        EXPECT_FALSE(audio.freeSound(handle)) << "handle " << handle;
}

TEST_F(AudioManagerTest, SoundsThatDoNotLoadAreReportedAndTakeNoSlot)
{
    std::string fakeHeader = "RIFF";
    put32(fakeHeader, 1000);
    fakeHeader += "WAVEfmt ";
    const struct {
        const char* name;
        std::string bytes;
        bool write;
    } cases[] = {
        {"empty.ogg", "", true},
        {"text.ogg", "this is not a sound at all\n", true},
        {"cut.wav", fakeHeader, true},
        {"missing.ogg", "", false},
    };
    for (const auto& c : cases) {
        const std::string path = c.write ? soundFile(c.name, c.bytes) : folder.file(c.name);
        testing::internal::CaptureStdout();
        const int handle = audio.loadSound(path);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(handle, -1) << c.name;
        EXPECT_TRUE(startsWith(output, "ERROR: loading sound file " + path + ", ")) << output;
        EXPECT_EQ(countOf(output, "\n"), 1u) << output;
        EXPECT_FALSE(audio.playSound(handle)) << c.name;
    }
    EXPECT_EQ(audio.loadSound(soundFile("good.wav", wavFile(100))), 0) << "the failures left no slots behind";
}

TEST_F(AudioManagerTest, LyingSampleCountsDoNotCrash)
{
    // The data chunk claims far more samples than the file holds.
    const int handle = audio.loadSound(soundFile("liar.wav", wavFile(100, 0x7FFFFFF0)));
    if (handle >= 0) {
        EXPECT_TRUE(audio.playSound(handle));
    }
}

TEST_F(AudioManagerTest, PlaysOnAnyFreeChannelAtTheEffectsVolume)
{
    // The game's own backslashes reach the file system as folders.
    soundFile("click.wav", wavFile(2205));
    const int handle = audio.loadSound(folder.path() + "\\click.wav");
    ASSERT_EQ(handle, 0);

    // Looping forever so that the check below does not race the sample's end.
    EXPECT_TRUE(audio.playSound(handle, -1, -1));
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Volume(-1, -1), 128) << "effects start at full volume";

    EXPECT_FALSE(audio.playSound(handle, -2, 0)) << "no channel -2";
    EXPECT_FALSE(audio.playSound(handle, Mix_AllocateChannels(-1), 0)) << "past the last channel";
    EXPECT_FALSE(audio.playSound(1)) << "never loaded";

    Mix_HaltChannel(-1);
    EXPECT_TRUE(audio.close());
    EXPECT_FALSE(audio.playSound(handle)) << "closing freed every sound";
}

TEST_F(AudioManagerTest, EffectsSwitchedOffPlayNothingButSucceed)
{
    const int handle = audio.loadSound(soundFile("click.wav", wavFile(2205)));
    ASSERT_EQ(handle, 0);
    audio.soundEffectsOn = false;
    for (int h : {handle, -1, 5})
        EXPECT_TRUE(audio.playSound(h, -1, -1)) << "handle " << h;
    EXPECT_EQ(Mix_Playing(-1), 0);

    audio.soundEffectsOn = true;
    EXPECT_TRUE(audio.playSound(handle, -1, -1));
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
}

TEST_F(AudioManagerTest, VolumesStepByAQuarterAndWrapFromFullToSilence)
{
    const int handle = audio.loadSound(soundFile("click.wav", wavFile(100)));
    ASSERT_EQ(handle, 0);

    const struct {
        double volume;
        int mixer;
    } effectsSteps[] = {{0.0, 0}, {0.25, 32}, {0.5, 64}, {0.75, 96}, {1.0, 128}, {0.0, 0}, {0.25, 32}};
    for (const auto& step : effectsSteps) {
        audio.cycleEffectsVolume();
        EXPECT_EQ(audio.effectsVolume(), step.volume);
        EXPECT_TRUE(audio.playSound(handle));  // the new volume applies from here
        EXPECT_EQ(Mix_Volume(-1, -1), step.mixer) << "effects volume " << step.volume;
    }
    Mix_HaltChannel(-1);

    const struct {
        double volume;
        int mixer;
    } musicSteps[] = {{0.5, 64}, {0.75, 96}, {1.0, 128}, {0.0, 0}, {0.25, 32}, {0.5, 64}};
    for (const auto& step : musicSteps) {
        audio.cycleMusicVolume();
        EXPECT_EQ(audio.musicVolume(), step.volume);
        EXPECT_EQ(Mix_VolumeMusic(-1), step.mixer) << "music volume " << step.volume;  // at once
    }
}

TEST_F(AudioManagerTest, MusicPlaysFadesAndStops)
{
    const std::string data = musicDataFolder();
    const std::string piece = piecePath(data, 2, 1);
    ASSERT_TRUE(audio.loadMusic(piece));
    EXPECT_EQ(audio.musicName(), piece);
    EXPECT_FALSE(audio.isMusicPlaying());

    EXPECT_TRUE(audio.playMusic(-1, 0, 0.0));
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    testing::internal::CaptureStdout();
    EXPECT_TRUE(audio.playMusic(-1, 500, 0.0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: music was already playing... restart it?\n");
    EXPECT_EQ(Mix_PlayingMusic(), 1);

    EXPECT_TRUE(audio.fadeOutMusic(60000));
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    EXPECT_TRUE(audio.isMusicPlaying()) << "a fading piece still counts as playing";

    // Replacing a fading piece does not wait for the fade.
    ASSERT_TRUE(audio.loadMusic(piecePath(data, 0, 0)));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_TRUE(audio.playMusic(-1, 1000, 0.0));
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);

    EXPECT_TRUE(audio.stopMusic());
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(audio.musicName(), "");
    EXPECT_FALSE(audio.fadeOutMusic(1000)) << "nothing left to fade";
    EXPECT_FALSE(audio.playMusic(-1, 0, 0.0)) << "nothing loaded";
}

TEST_F(AudioManagerTest, MusicThatDoesNotLoadIsReported)
{
    const std::string data = musicDataFolder();
    ASSERT_TRUE(audio.loadMusic(piecePath(data, 0, 0)));
    ASSERT_TRUE(audio.playMusic(-1, 0, 0.0));

    const std::string missing = data + "/Audio/Music/nothing-here.ogg";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(audio.loadMusic(missing));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(startsWith(output, "ERROR: loading music file " + missing + ", ")) << output;
    EXPECT_EQ(countOf(output, "\n"), 1u) << output;
    EXPECT_EQ(audio.musicName(), "") << "the old piece is gone too";
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioManagerTest, MusicSwitchedOffStillLoadsButNeverPlays)
{
    const std::string data = musicDataFolder();
    audio.musicOn = false;
    Random random(3);
    for (int deal = 0; deal < 5; ++deal) {
        EXPECT_TRUE(audio.nextMusic(data, random)) << "deal " << deal;
        EXPECT_NE(audio.musicName(), "") << "deal " << deal;
        EXPECT_FALSE(audio.isMusicPlaying());
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        EXPECT_FALSE(audio.fadeOutMusic(1000));
    }
    EXPECT_TRUE(audio.playMusic(-1, 0, 0.0));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

// Each deal moves on to the next group, round the four in order from a
// random start, and picks the group's piece with the game's generator.
TEST_F(AudioManagerTest, EveryDealPlaysTheNextGroupOfThePlaylist)
{
    const std::string data = musicDataFolder();
    for (uint32_t seed : {0u, 1u, 2u, 3u, 1000000007u}) {
        AudioManager fresh;  // the start group is picked on a manager's first deal
        audio.close();
        ASSERT_TRUE(fresh.open(22050, 2, AUDIO_S16LSB, 1024));
        Random random(seed);
        Random predicted = random;
        int group = static_cast<int>(predicted.draw() & 3u);
        std::set<int> groupsHeard;
        for (int deal = 0; deal < 8; ++deal) {
            const int piece = static_cast<int>(predicted.draw() % 3u);
            group = (group + 1) % 4;
            EXPECT_TRUE(fresh.nextMusic(data, random)) << "seed " << seed << " deal " << deal;
            EXPECT_EQ(fresh.musicName(), piecePath(data, group, piece)) << "seed " << seed << " deal " << deal;
            EXPECT_TRUE(fresh.isMusicPlaying());
            if (deal < 4)
                groupsHeard.insert(group);
        }
        EXPECT_EQ(groupsHeard.size(), 4u) << "four deals hear all four groups; seed " << seed;
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN) << "each piece fades in";
    }
}

TEST_F(AudioManagerTest, TheGeneratorGivenChoosesTheMusic)
{
    const std::string data = musicDataFolder();
    Random random(77);
    Random predicted = random;
    const int group = static_cast<int>((predicted.draw() & 3u) + 1) % 4;
    const int piece = static_cast<int>(predicted.draw() % 3u);
    EXPECT_TRUE(audio.nextMusic(data, random));
    EXPECT_EQ(audio.musicName(), piecePath(data, group, piece));
}

TEST_F(AudioManagerTest, AMissingPieceIsReplacedByTheNextOfItsGroup)
{
    const std::string data = musicDataFolder();
    const std::string nativeData = FileSystem::nativePath(data);
    // missing: how many pieces of the chosen group are gone, starting with
    // the chosen one; the next of the group (wrapping after piece 2) plays.
    for (int missing = 1; missing <= 3; ++missing) {
        for (uint32_t seed : {0u, 1u, 4u}) {
            SCOPED_TRACE(Format::str("%d missing, seed %u", missing, seed));
            AudioManager fresh;
            audio.close();
            ASSERT_TRUE(fresh.open(22050, 2, AUDIO_S16LSB, 1024));
            Random random(seed);
            Random predicted = random;
            const int group = static_cast<int>((predicted.draw() & 3u) + 1) % 4;
            const int piece = static_cast<int>(predicted.draw() % 3u);
            for (int k = 0; k < missing; ++k)
                std::remove(FileSystem::nativePath(piecePath(data, group, (piece + k) % 3)).c_str());

            testing::internal::CaptureStdout();
            const bool played = fresh.nextMusic(data, random);
            const std::string output = testing::internal::GetCapturedStdout();
            EXPECT_EQ(countOf(output, "ERROR: loading music file "), static_cast<size_t>(missing)) << output;
            if (missing < 3) {
                EXPECT_TRUE(played);
                EXPECT_EQ(fresh.musicName(), piecePath(data, group, (piece + missing) % 3));
                EXPECT_EQ(Mix_PlayingMusic(), 1);
            } else {
                EXPECT_FALSE(played) << "silence until the next deal";
                EXPECT_EQ(fresh.musicName(), "");
                EXPECT_EQ(Mix_PlayingMusic(), 0);
                // The next deal moves on to the next group.
                const int nextPiece = static_cast<int>(predicted.draw() % 3u);
                EXPECT_TRUE(fresh.nextMusic(data, random));
                EXPECT_EQ(fresh.musicName(), piecePath(data, (group + 1) % 4, nextPiece));
            }

            // Put the pieces back for the next case.
            for (const char* name : AudioManager::kPlaylist)
                writeFile(nativeData + "/Audio/Music/" + name, wavFile(2205));
        }
    }
}
