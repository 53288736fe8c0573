#include "platform/AudioManager.h"

#include "files/Diagnostics.h"
#include "platform/Platform.h"
#include "rules/Random.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

namespace {

constexpr int kMusicFadeInMs = 1000;
constexpr int kLoopForever = -1;
constexpr double kVolumeStep = 0.25;

}  // namespace

const char* const AudioManager::kPlaylist[kMusicGroups * kPiecesPerGroup] = {
    "the-meeting-place-loop02.ogg",    "the-meeting-place-loop03.ogg",    "the-meeting-place-30secs.ogg",
    "under-the-bards-tree-60secsa.ogg", "under-the-bards-tree-loop01a.ogg", "under-the-bards-tree-loop02a.ogg",
    "ireland-loop01.ogg",              "ireland-loop02.ogg",              "ireland-loop03.ogg",
    "under-the-bards-tree-30secsa.ogg", "under-the-bards-tree-loop05.ogg",  "under-the-bards-tree-loop06.ogg",
};

AudioManager::~AudioManager()
{
    close();
}

bool AudioManager::open(int frequency, int channels, uint16_t format, int chunkSize)
{
    if (open_)
        return true;  // the mixer counts opens; a second one would outlive close()
    open_ = true;
    Diagnostics::print("Initializing SDL_mixer.\n");
    if (Mix_OpenAudio(frequency, format, channels, chunkSize) != 0) {
        Diagnostics::print("Unable to open audio: %s\n", SDL_GetError());
        open_ = false;
        Diagnostics::print("Running the game without audio.\n");
        return false;
    }

    std::array<char, 256> driver{};
    if (SDL_AudioDriverName(driver.data(), static_cast<int>(driver.size())) == nullptr)
        driver[0] = '\0';
    driver.back() = '\0';
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Diagnostics::print("    opened %s at %d Hz %d bit %s, %d bytes audio buffer\n", driver.data(), frequency_,
                format_ & 0xFF, channels_ > 1 ? "stereo" : "mono", chunkSize);

    SDL_version compiled;
    MIX_VERSION(&compiled);
    Diagnostics::print("    compiled with SDL_mixer version: %d.%d.%d\n", compiled.major, compiled.minor, compiled.patch);
    const SDL_version* linked = Mix_Linked_Version();
    Diagnostics::print("    running with SDL_mixer version: %d.%d.%d\n", linked->major, linked->minor, linked->patch);

    Mix_VolumeMusic(_mixerVolume(musicVolume_));
    return true;
}

bool AudioManager::close()
{
    if (open_) {
        _freeMusic();
        musicPlaying_ = false;
        for (auto slot = sounds_.rbegin(); slot != sounds_.rend(); ++slot) {
            if (*slot != nullptr)
                Mix_FreeChunk(*slot);
        }
        sounds_.clear();
        Mix_CloseAudio();
        open_ = false;
        frequency_ = 0;
        channels_ = 0;
        format_ = 0;
    }
    return true;
}

void AudioManager::_freeMusic()
{
    if (music_ != nullptr) {
        // Freeing a piece that is fading out waits for the fade to end;
        // stopping it first makes the change immediate.
        if (Mix_PlayingMusic())
            Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicName_.clear();
}

bool AudioManager::loadMusic(const std::string& path)
{
    if (!open_)
        return false;
    // Whatever was loaded goes, playing or not: with music switched off a
    // piece is loaded at every deal without ever being started.
    _freeMusic();
    musicPlaying_ = false;
    // The kind of music is told by the file's content, not by its name. The
    // piece reads from the stream while it plays and closes it when freed.
    if (SDL_RWops* stream = Platform::openStream(path, "rb"))
        music_ = Mix_LoadMUSType_RW(stream, MUS_NONE, 1);
    if (music_ == nullptr) {
        Diagnostics::print("ERROR: loading music file %s, %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    musicName_ = path;
    return true;
}

bool AudioManager::playMusic(int loops, int fadeInMs, double position)
{
    if (!open_)
        return false;
    if (!musicOn)
        return true;
    if (musicPlaying_) {
        Diagnostics::print("WARNING: music was already playing... restart it?\n");
        Mix_HaltMusic();
    }
    int result = -1;
    if (music_ != nullptr) {
        if (position > 0.0)
            result = Mix_FadeInMusicPos(music_, loops, fadeInMs, position);
        else if (fadeInMs < 1)
            result = Mix_PlayMusic(music_, loops);
        else
            result = Mix_FadeInMusic(music_, loops, fadeInMs);
    }
    musicPlaying_ = result == 0;
    return musicPlaying_;
}

bool AudioManager::fadeOutMusic(int ms)
{
    if (musicOn && musicPlaying_)
        return Mix_FadeOutMusic(ms) == 1;
    return false;
}

bool AudioManager::stopMusic()
{
    _freeMusic();
    musicPlaying_ = false;
    return true;
}

void AudioManager::pauseMusic()
{
    if (open_ && musicPlaying_)
        Mix_PauseMusic();
}

void AudioManager::resumeMusic()
{
    if (open_ && musicPlaying_)
        Mix_ResumeMusic();
}

bool AudioManager::nextMusic(const std::string& dataDir, Random& random)
{
    // The draws happen whether or not audio is open, so that the deals that
    // follow are the same with and without sound.
    if (musicGroup_ < 0)
        musicGroup_ = static_cast<int>(random.draw() & 3u);
    int piece = static_cast<int>(random.draw() % kPiecesPerGroup);
    musicGroup_ = (musicGroup_ + 1) % kMusicGroups;

    for (int attempt = 0; attempt < kPiecesPerGroup; ++attempt) {
        const std::string path = dataDir + "/Audio/Music/" + kPlaylist[musicGroup_ * kPiecesPerGroup + piece];
        if (loadMusic(path))
            return playMusic(kLoopForever, kMusicFadeInMs, 0.0);
        piece = (piece + 1) % kPiecesPerGroup;
    }
    return false;
}

int AudioManager::loadSound(const std::string& path)
{
    if (!open_)
        return -1;
    Mix_Chunk* sample = nullptr;
    if (SDL_RWops* stream = Platform::openStream(path, "rb"))
        sample = Mix_LoadWAV_RW(stream, 1);  // closes the stream either way
    if (sample == nullptr) {
        Diagnostics::print("ERROR: loading sound file %s, %s\n", path.c_str(), SDL_GetError());
        return -1;
    }
    for (size_t slot = 0; slot < sounds_.size(); ++slot) {
        if (sounds_[slot] == nullptr) {
            sounds_[slot] = sample;
            return static_cast<int>(slot);
        }
    }
    sounds_.push_back(sample);
    return static_cast<int>(sounds_.size() - 1);
}

bool AudioManager::playSound(int handle, int channel, int loops)
{
    if (!soundEffectsOn)
        return true;
    if (handle < 0 || static_cast<size_t>(handle) >= sounds_.size() || sounds_[handle] == nullptr)
        return false;
    // The mixer takes -1 for "any channel" but does not check other
    // negative numbers.
    if (channel < -1 || channel >= Mix_AllocateChannels(-1))
        return false;
    Mix_Volume(channel, _mixerVolume(effectsVolume_));  // channel -1 sets them all
    return Mix_PlayChannelTimed(channel, sounds_[handle], loops, -1) >= 0;
}

bool AudioManager::freeSound(int handle)
{
    if (handle < 0 || static_cast<size_t>(handle) >= sounds_.size() || sounds_[handle] == nullptr)
        return false;
    Mix_FreeChunk(sounds_[handle]);
    sounds_[handle] = nullptr;
    return true;
}

void AudioManager::cycleEffectsVolume()
{
    // Takes effect with the next sound played.
    effectsVolume_ = _nextVolumeStep(effectsVolume_);
}

void AudioManager::cycleMusicVolume()
{
    musicVolume_ = _nextVolumeStep(musicVolume_);
    if (open_)
        Mix_VolumeMusic(_mixerVolume(musicVolume_));
}

int AudioManager::_mixerVolume(double volume)
{
    return static_cast<int>(volume * MIX_MAX_VOLUME);
}

double AudioManager::_nextVolumeStep(double volume)
{
    // Full volume wraps round to silence rather than going past it.
    return volume == 1.0 ? 0.0 : volume + kVolumeStep;
}
