// The game's music and sound effects as the build makes them: every file
// the game asks for is there as stereo Ogg Vorbis at the mixer's rate,
// decodes through SDL_mixer, lasts as long as its name or its purpose says,
// stays below full scale, starts and ends cleanly, runs from its end back
// into its start without a jump when it loops, and is as loud as its kin.

#include "platform/AudioManager.h"
#include "platform/MusicLength.h"
#include "TestSupport.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

const int kRate = 22050;
const double kFullScale = 32768.0;

std::string audioFolder()
{
    return std::string(TESSARK_TEST_DATA_OUT) + "/Audio/";
}

std::vector<std::string> musicFiles()
{
    std::vector<std::string> files;
    for (const char* piece : AudioManager::kPlaylist)
        files.push_back(std::string("Music/") + piece);
    return files;
}

// The sound effects the game loads, with the lengths that suit what each
// one marks: clicks and knocks are over in a blink, the applause, the
// fanfare, the chimes and the birds take a few seconds.
struct EffectCase {
    const char* file;
    double shortest;  // seconds
    double longest;
};
const EffectCase kEffects[] = {
    {"MenuTick.ogg", 0.02, 0.25},        {"MatchTick.ogg", 0.2, 1.5},   {"WrongSelection2.ogg", 0.05, 0.4},
    {"WrongMatch.ogg", 0.15, 0.8},       {"BirdsChirping.ogg", 2.0, 8.0}, {"CLAP.ogg", 1.5, 5.0},
    {"YouWin.ogg", 1.5, 5.0},            {"Coins.ogg", 0.5, 3.0},       {"Chimes.ogg", 2.0, 7.0},
    {"Help_Screen.ogg", 0.2, 1.2},       {"WarningPopup.ogg", 0.2, 1.5},
};

std::vector<std::string> allFiles()
{
    std::vector<std::string> files = musicFiles();
    for (const EffectCase& effect : kEffects)
        files.push_back(effect.file);
    return files;
}

// Interleaved 16-bit stereo, as the mixer hands it over.
struct Pcm {
    std::vector<int16_t> samples;
    long frames() const { return long(samples.size() / 2); }
    double seconds() const { return double(frames()) / kRate; }
    int at(long frame, int side) const { return samples[size_t(frame) * 2 + size_t(side)]; }
};

double db(double ratio)
{
    return 20.0 * std::log10(std::max(ratio, 1e-9));
}

double rmsOf(const Pcm& pcm, long from, long count)
{
    double sum = 0.0;
    for (long f = from; f < from + count; ++f)
        for (int side = 0; side < 2; ++side)
            sum += double(pcm.at(f, side)) * pcm.at(f, side);
    return std::sqrt(sum / (2.0 * double(std::max(count, 1L)))) / kFullScale;
}

// The loudest 400 ms of a sound (a short one counts as padded with
// silence), relative to full scale.
double loudestMoment(const Pcm& pcm)
{
    const long window = kRate * 2 / 5;
    if (pcm.frames() <= window)
        return rmsOf(pcm, 0, pcm.frames()) * std::sqrt(double(pcm.frames()) / double(window));
    double best = 0.0;
    for (long from = 0; from + window <= pcm.frames(); from += kRate / 20)
        best = std::max(best, rmsOf(pcm, from, window));
    return best;
}

int peakOf(const Pcm& pcm)
{
    int peak = 0;
    for (int16_t s : pcm.samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// The channel count and sample rate in a Vorbis identification header.
bool vorbisFormat(const std::string& bytes, int& channels, long& rate)
{
    if (bytes.compare(0, 4, "OggS") != 0)
        return false;
    size_t at = bytes.find("\x01vorbis");
    if (at == std::string::npos || at > 64 || bytes.size() < at + 16)
        return false;
    const auto byte = [&](size_t i) { return long(uint8_t(bytes[at + i])); };
    channels = int(byte(11));
    rate = byte(12) | byte(13) << 8 | byte(14) << 16 | byte(15) << 24;
    return true;
}

// Opens the mixer on SDL's silent driver as the game opens it, decodes every
// sound once for all the tests, and shuts audio down again afterwards.
class AudioData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            hadDriver_ = true;
            oldDriver_ = old;
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        opened_ = Mix_OpenAudio(kRate, AUDIO_S16LSB, 2, 1024) == 0;
        if (!opened_)
            return;
        for (const std::string& file : allFiles()) {
            const std::string path = audioFolder() + file;
            Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
            if (chunk == nullptr)
                continue;
            Pcm pcm;
            const int16_t* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
            pcm.samples.assign(samples, samples + chunk->alen / 2);
            Mix_FreeChunk(chunk);
            decoded_[file] = std::move(pcm);
        }
    }

    static void TearDownTestSuite()
    {
        decoded_.clear();
        if (opened_)
            Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (hadDriver_)
            setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    void SetUp() override { ASSERT_TRUE(opened_) << "the mixer did not open on the dummy driver"; }

    // The decoded sound, or null (with a failure) when it did not decode.
    static const Pcm* sound(const std::string& file)
    {
        auto found = decoded_.find(file);
        if (found == decoded_.end() || found->second.frames() == 0) {
            ADD_FAILURE() << file << " did not decode";
            return nullptr;
        }
        return &found->second;
    }

    static bool opened_;
    static bool hadDriver_;
    static std::string oldDriver_;
    static std::map<std::string, Pcm> decoded_;
};

bool AudioData::opened_ = false;
bool AudioData::hadDriver_ = false;
std::string AudioData::oldDriver_;
std::map<std::string, Pcm> AudioData::decoded_;

}  // namespace

TEST_F(AudioData, EverySoundIsStereoVorbisAtTheMixersRate)
{
    for (const std::string& file : allFiles()) {
        SCOPED_TRACE(file);
        const std::string path = audioFolder() + file;
        ASSERT_TRUE(fileExists(path));
        int channels = 0;
        long rate = 0;
        ASSERT_TRUE(vorbisFormat(readFile(path), channels, rate)) << "not Ogg Vorbis";
        EXPECT_EQ(channels, 2);
        EXPECT_EQ(rate, kRate) << "the game opens the mixer at 22050 Hz; any other rate is resampled crudely";
    }
}

// Where a paused piece goes on is counted against its length: the length
// read from the file must be the length the mixer plays.
TEST_F(AudioData, EveryPiecesLengthReadsAsTheMixerDecodesIt)
{
    for (const std::string& file : musicFiles()) {
        SCOPED_TRACE(file);
        const Pcm* pcm = sound(file);
        if (pcm == nullptr)
            continue;
        EXPECT_NEAR(MusicLength::ofFile(audioFolder() + file), pcm->seconds(), 1.0 / kRate);
    }
}

TEST_F(AudioData, EverySoundDecodesAndStaysBelowFullScale)
{
    for (const std::string& file : allFiles()) {
        SCOPED_TRACE(file);
        const Pcm* pcm = sound(file);
        if (pcm == nullptr)
            continue;
        const int peak = peakOf(*pcm);
        EXPECT_LT(peak, 32000) << "peak " << db(peak / kFullScale) << " dBFS: clipped or about to";
        EXPECT_GT(rmsOf(*pcm, 0, pcm->frames()), 0.003) << "next to silent";
    }
}

TEST_F(AudioData, MusicLastsWhatItsNameSaysAndLoopsRunHalfAMinuteToNinetySeconds)
{
    for (const std::string& file : musicFiles()) {
        SCOPED_TRACE(file);
        const Pcm* pcm = sound(file);
        if (pcm == nullptr)
            continue;
        if (file.find("30secs") != std::string::npos) {
            EXPECT_NEAR(pcm->seconds(), 30.0, 0.01);
        } else if (file.find("60secs") != std::string::npos) {
            EXPECT_NEAR(pcm->seconds(), 60.0, 0.01);
        } else {
            EXPECT_GE(pcm->seconds(), 30.0);
            EXPECT_LE(pcm->seconds(), 90.0);
        }
    }
}

TEST_F(AudioData, EffectsLastAsLongAsWhatTheyMark)
{
    for (const EffectCase& effect : kEffects) {
        SCOPED_TRACE(effect.file);
        const Pcm* pcm = sound(effect.file);
        if (pcm == nullptr)
            continue;
        EXPECT_GE(pcm->seconds(), effect.shortest);
        EXPECT_LE(pcm->seconds(), effect.longest);
    }
}

// Coefficients of a linear predictor of the given order for a stretch of
// wave (the autocorrelation method): x[i] is guessed from x[i-1..i-order].
std::vector<double> predictor(const std::vector<double>& wave, int order)
{
    std::vector<double> r(size_t(order) + 1, 0.0);
    for (int k = 0; k <= order; ++k)
        for (size_t i = size_t(k); i < wave.size(); ++i)
            r[size_t(k)] += wave[i] * wave[i - size_t(k)];
    r[0] = r[0] * 1.0001 + 1e-9;
    std::vector<double> a(size_t(order) + 1, 0.0);
    double error = r[0];
    for (int i = 1; i <= order; ++i) {
        double acc = r[size_t(i)];
        for (int j = 1; j < i; ++j)
            acc -= a[size_t(j)] * r[size_t(i - j)];
        const double k = acc / error;
        std::vector<double> next = a;
        next[size_t(i)] = k;
        for (int j = 1; j < i; ++j)
            next[size_t(j)] = a[size_t(j)] - k * a[size_t(i - j)];
        a = next;
        error *= 1.0 - k * k;
    }
    return a;
}

// The game loops every piece, so the last sample of a piece is followed by
// its first. A cut that does not join shows as a click: a sample that the
// wave just before it does not predict. Around the join (20 ms either
// side) the wave is fitted with one predictor; what it fails to predict
// across the join must be no more than what it fails to predict anywhere
// else there (the codec's own noise included).
TEST_F(AudioData, MusicEndsWhereItStartsSoTheLoopHasNoJump)
{
    const long near = kRate / 50;
    const int order = 16;
    for (const std::string& file : musicFiles()) {
        SCOPED_TRACE(file);
        const Pcm* pcm = sound(file);
        if (pcm == nullptr)
            continue;
        const long n = pcm->frames();
        for (int side = 0; side < 2; ++side) {
            std::vector<double> wave;  // the end's last 20 ms, then the start's first
            for (long f = n - near; f < n; ++f)
                wave.push_back(pcm->at(f, side));
            for (long f = 0; f < near; ++f)
                wave.push_back(pcm->at(f, side));
            const std::vector<double> a = predictor(wave, order);
            const size_t join = size_t(near);  // wave[join] is the piece's first sample
            double acrossJoin = 0.0, elsewhere = 0.0;
            for (size_t i = size_t(order); i < wave.size(); ++i) {
                double guess = 0.0;
                for (int k = 1; k <= order; ++k)
                    guess += a[size_t(k)] * wave[i - size_t(k)];
                const double miss = std::fabs(wave[i] - guess);
                if (i >= join && i < join + 3)
                    acrossJoin = std::max(acrossJoin, miss);
                else if (i < join || i > join + size_t(order))
                    elsewhere = std::max(elsewhere, miss);
            }
            EXPECT_LE(acrossJoin, elsewhere * 2.0 + 20.0) << "side " << side << ": the join clicks";
        }
    }
}

// A one-shot sound that starts or stops mid-wave clicks.
TEST_F(AudioData, EffectsStartAndEndInSilence)
{
    const int quiet = int(kFullScale * 0.01);
    for (const EffectCase& effect : kEffects) {
        SCOPED_TRACE(effect.file);
        const Pcm* pcm = sound(effect.file);
        if (pcm == nullptr)
            continue;
        for (int side = 0; side < 2; ++side) {
            EXPECT_LE(std::abs(pcm->at(0, side)), quiet) << "side " << side << " starts with a click";
            EXPECT_LE(std::abs(pcm->at(pcm->frames() - 1, side)), quiet) << "side " << side << " ends with a click";
        }
    }
}

// One piece must not come in louder than the one before it; the same for
// the effects among themselves. Short knocks and clicks can only be as
// loud as full scale lets them, so an effect may fall short of the others'
// level only when its peak is already near the top.
TEST_F(AudioData, PiecesAreEquallyLoudAndSoAreEffects)
{
    std::vector<std::pair<std::string, double>> music;
    for (const std::string& file : musicFiles())
        if (const Pcm* pcm = sound(file))
            music.push_back({file, db(rmsOf(*pcm, 0, pcm->frames()))});
    std::vector<std::pair<std::string, double>> effects;
    std::map<std::string, double> effectPeaks;
    for (const EffectCase& effect : kEffects) {
        if (const Pcm* pcm = sound(effect.file)) {
            effects.push_back({effect.file, db(loudestMoment(*pcm))});
            effectPeaks[effect.file] = db(peakOf(*pcm) / kFullScale);
        }
    }
    const auto median = [](std::vector<std::pair<std::string, double>> levels) {
        std::sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        return levels.empty() ? 0.0 : levels[levels.size() / 2].second;
    };
    const double musicLevel = median(music);
    for (const auto& [file, level] : music)
        EXPECT_NEAR(level, musicLevel, 1.5) << file << " RMS in dBFS";
    const double effectLevel = median(effects);
    for (const auto& [file, level] : effects) {
        const bool peakBound = effectPeaks[file] > -3.0;
        EXPECT_LE(level, effectLevel + 3.0) << file << " loudest 400 ms in dBFS";
        if (!peakBound) {
            EXPECT_GE(level, effectLevel - 3.0) << file << " loudest 400 ms in dBFS";
        }
    }
}
