#include "platform/AudioManager.h"

#include "files/Diagnostics.h"
#include "platform/MusicLength.h"
#include "platform/Platform.h"
#include "rules/Random.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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

AudioManager::AudioManager() : clock_(systemClock_) {}

AudioManager::AudioManager(LoopClock& clock) : clock_(clock) {}

AudioManager::~AudioManager()
{
    close();
}

bool AudioManager::open(int frequency, int channels, uint16_t format, int chunkSize)
{
    if (available_)
        return true;  // the mixer counts opens; a second one would outlive close()
    Diagnostics::print("Initializing SDL_mixer.\n");
    if (Mix_OpenAudio(frequency, format, channels, chunkSize) != 0) {
        Diagnostics::print("Unable to open audio: %s\n", SDL_GetError());
        Diagnostics::print("Running the game without audio.\n");
        return false;
    }
    available_ = true;
    open_ = true;
    reopenFailed_ = false;
    clockStarted_ = false;
    askedFrequency_ = frequency;
    askedChannels_ = channels;
    askedFormat_ = format;
    askedChunkSize_ = chunkSize;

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
    if (available_) {
        _freeMusic();
        paused_ = false;
        musicPlaying_ = false;
        musicPaused_ = false;
        for (auto slot = sounds_.rbegin(); slot != sounds_.rend(); ++slot) {
            if (slot->chunk != nullptr)
                Mix_FreeChunk(slot->chunk);
        }
        sounds_.clear();
        if (open_)
            Mix_CloseAudio();
        available_ = false;
        open_ = false;
        frequency_ = 0;
        channels_ = 0;
        format_ = 0;
    }
    return true;
}

// ------------------------------------------------------ the quiet close

void AudioManager::idle(uint32_t nowMs)
{
    lastIdleMs_ = nowMs;
    if (!clockStarted_) {
        // The quiet time counts from the first tick.
        clockStarted_ = true;
        lastHeardMs_ = nowMs;
    }
    if (!open_)
        return;
    if (_somethingPlays()) {
        lastHeardMs_ = nowMs;
        return;
    }
    // A clock that stepped back counts as no time at all.
    if (int32_t(nowMs - lastHeardMs_) >= int32_t(kQuietCloseMs))
        _closeDevice();  // nothing plays, so nothing is cut short
}

uint32_t AudioManager::idleDueIn(uint32_t nowMs) const
{
    if (!open_ || !clockStarted_)
        return open_ ? 0 : UINT32_MAX;
    if (musicPaused_ || musicPlaying_ || Mix_Playing(-1) > 0)
        return kPlayingLookMs;
    const int32_t quiet = int32_t(nowMs - lastHeardMs_);
    if (quiet < 0)
        return kQuietCloseMs;
    return uint32_t(quiet) >= kQuietCloseMs ? 0 : kQuietCloseMs - uint32_t(quiet);
}

bool AudioManager::_somethingPlays()
{
    if (musicPlaying_ && !Mix_PlayingMusic())
        musicPlaying_ = false;  // it faded out, or ran its loops
    return musicPlaying_ || Mix_Playing(-1) > 0;
}

void AudioManager::_closeDevice()
{
    // The sounds and the piece stay loaded: they are in the device's format,
    // which the reopen asks for.
    Mix_CloseAudio();
    open_ = false;
}

bool AudioManager::_wake()
{
    if (open_)
        return true;
    if (!available_)
        return false;  // no audio at start-up: never tried again
    if (Mix_OpenAudio(askedFrequency_, askedFormat_, askedChannels_, askedChunkSize_) != 0) {
        // Tried again at the next play, but told only once.
        if (!reopenFailed_)
            Diagnostics::print("Unable to reopen audio: %s\n", SDL_GetError());
        reopenFailed_ = true;
        return false;
    }
    open_ = true;
    reopenFailed_ = false;
    _heardNow();

    int frequency = 0;
    int channels = 0;
    uint16_t format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (frequency != frequency_ || format != format_ || channels != channels_) {
        // The device gave another format than before: what was converted
        // for the old one is read again when it next plays.
        frequency_ = frequency;
        format_ = format;
        channels_ = channels;
        for (Sound& sound : sounds_) {
            if (sound.chunk != nullptr) {
                Mix_FreeChunk(sound.chunk);
                sound.chunk = nullptr;
            }
        }
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
    }
    // Opening the mixer sets every volume to full.
    Mix_VolumeMusic(_mixerVolume(musicVolume_));
    return true;
}

// ---------------------------------------------------------------- music

void AudioManager::_freeMusic()
{
    if (music_ != nullptr) {
        // Freeing a piece that is fading out waits for the fade to end;
        // stopping it first makes the change immediate.
        if (open_ && Mix_PlayingMusic())
            Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    musicName_.clear();
    musicPaused_ = false;
    musicSeconds_ = -1.0;
}

bool AudioManager::loadMusic(const std::string& path)
{
    if (!available_)
        return false;
    // Whatever was loaded goes, playing or not: with music switched off a
    // piece is loaded at every deal without ever being started.
    _freeMusic();
    musicPlaying_ = false;
    if (!open_) {
        // Read when it plays, which opens the device.
        if (!_fileOpens(path)) {
            Diagnostics::print("ERROR: loading music file %s, %s\n", path.c_str(), SDL_GetError());
            return false;
        }
        musicName_ = path;
        return true;
    }
    musicName_ = path;
    return _readMusic();
}

bool AudioManager::_readMusic()
{
    // The kind of music is told by the file's content, not by its name. The
    // piece reads from the stream while it plays and closes it when freed.
    if (SDL_RWops* stream = Platform::openStream(musicName_, "rb"))
        music_ = Mix_LoadMUSType_RW(stream, MUS_NONE, 1);
    if (music_ == nullptr) {
        Diagnostics::print("ERROR: loading music file %s, %s\n", musicName_.c_str(), SDL_GetError());
        musicName_.clear();
        return false;
    }
    return true;
}

bool AudioManager::playMusic(int loops, int fadeInMs, double position)
{
    if (!available_)
        return false;
    if (!musicOn)
        return true;
    if (musicName_.empty() || !_wake())
        return false;
    if (music_ == nullptr && !_readMusic())
        return false;
    if (musicPlaying_) {
        Diagnostics::print("WARNING: music was already playing... restart it?\n");
        Mix_HaltMusic();
    }
    int result = -1;
    if (position > 0.0)
        result = Mix_FadeInMusicPos(music_, loops, fadeInMs, position);
    else if (fadeInMs < 1)
        result = Mix_PlayMusic(music_, loops);
    else
        result = Mix_FadeInMusic(music_, loops, fadeInMs);
    musicPlaying_ = result == 0;
    musicPaused_ = false;  // a new start plays, paused or not
    musicLoops_ = loops;
    musicStartPosition_ = std::max(position, 0.0);
    musicStartedMs_ = clock_.now();
    _heardNow();
    return musicPlaying_;
}

bool AudioManager::fadeOutMusic(int ms)
{
    if (!musicOn)
        return false;
    if (musicPaused_) {
        // Nothing sounds to fade: the piece is simply not taken up.
        musicPaused_ = false;
        return true;
    }
    if (!musicPlaying_ || !open_)
        return false;
    return Mix_FadeOutMusic(ms) == 1;
}

bool AudioManager::stopMusic()
{
    _freeMusic();
    musicPlaying_ = false;
    return true;
}

bool AudioManager::_placeNow(double& position, int& loops)
{
    const int32_t ms = int32_t(clock_.now() - musicStartedMs_);  // a clock that stepped back: no time
    const double played = musicStartPosition_ + (ms > 0 ? ms / 1000.0 : 0.0);
    if (musicSeconds_ < 0.0)
        musicSeconds_ = MusicLength::ofFile(musicName_);
    position = 0.0;
    loops = musicLoops_;
    if (musicSeconds_ <= 0.0)
        return true;  // unknown: from the start, as it was asked
    // Each pass after the first starts from the piece's start.
    const double passes = std::floor(played / musicSeconds_);
    position = std::fmod(played, musicSeconds_);
    if (musicLoops_ < 0)
        return true;
    // The mixer's count: 0 or 1 plays a piece once, a higher count that
    // many times and once more. Two passes cannot be asked for that way, so
    // a piece taken up plays to the end of the pass it was in.
    const double times = musicLoops_ <= 1 ? 1.0 : musicLoops_ + 1.0;
    loops = 0;
    return passes < times;
}

double AudioManager::musicPosition()
{
    if (musicPaused_)
        return pausedPosition_;
    double position = 0.0;
    int loops = 0;
    if (!musicPlaying_ || !_placeNow(position, loops))
        return 0.0;
    return position;
}

bool AudioManager::pause()
{
    if (!available_ || paused_)
        return false;
    paused_ = true;
    if (!open_)
        return false;  // closed for quiet: nothing sounds
    double position = 0.0;
    int loops = 0;
    // A piece fading out was on its way to silence anyway.
    const bool takeUp = musicPlaying_ && Mix_PlayingMusic() && Mix_FadingMusic() != MIX_FADING_OUT &&
                        _placeNow(position, loops);
    Mix_HaltChannel(-1);
    if (Mix_PlayingMusic())
        Mix_HaltMusic();
    musicPlaying_ = false;
    _closeDevice();
    if (!takeUp)
        return false;
    musicPaused_ = true;
    pausedPosition_ = position;
    pausedLoops_ = loops;
    return true;
}

bool AudioManager::playOn()
{
    if (!paused_)
        return false;
    paused_ = false;
    if (!musicPaused_)
        return false;
    musicPaused_ = false;
    if (!musicOn)
        return false;
    return playMusic(pausedLoops_, kPlayOnFadeInMs, pausedPosition_);
}

bool AudioManager::nextMusic(const std::string& dataDir, Random& random)
{
    // The draws happen whether or not audio is open, so that the deals that
    // follow are the same with and without sound.
    if (musicGroup_ < 0)
        musicGroup_ = static_cast<int>(random.draw() & 3u);
    int piece = static_cast<int>(random.draw() % kPiecesPerGroup);
    musicGroup_ = (musicGroup_ + 1) % kMusicGroups;

    // The piece is about to play: opening the device first reads each one
    // as it is loaded, so a piece that does not read gives way to the next.
    if (musicOn)
        _wake();
    for (int attempt = 0; attempt < kPiecesPerGroup; ++attempt) {
        const std::string path = dataDir + "/Audio/Music/" + kPlaylist[musicGroup_ * kPiecesPerGroup + piece];
        if (loadMusic(path))
            return playMusic(kLoopForever, kMusicFadeInMs, 0.0);
        piece = (piece + 1) % kPiecesPerGroup;
    }
    return false;
}

// --------------------------------------------------------------- sounds

Mix_Chunk* AudioManager::_readSound(const std::string& path)
{
    Mix_Chunk* sample = nullptr;
    if (SDL_RWops* stream = Platform::openStream(path, "rb"))
        sample = Mix_LoadWAV_RW(stream, 1);  // closes the stream either way
    if (sample == nullptr)
        Diagnostics::print("ERROR: loading sound file %s, %s\n", path.c_str(), SDL_GetError());
    return sample;
}

bool AudioManager::_fileOpens(const std::string& path)
{
    SDL_RWops* stream = Platform::openStream(path, "rb");
    if (stream == nullptr)
        return false;
    SDL_RWclose(stream);
    return true;
}

int AudioManager::loadSound(const std::string& path)
{
    if (!available_)
        return -1;
    Sound sound;
    sound.used = true;
    sound.path = path;
    if (open_) {
        sound.chunk = _readSound(path);
        if (sound.chunk == nullptr)
            return -1;
    } else if (!_fileOpens(path)) {
        // Read when it plays; until then only whether it is there is known.
        Diagnostics::print("ERROR: loading sound file %s, %s\n", path.c_str(), SDL_GetError());
        return -1;
    }
    for (size_t slot = 0; slot < sounds_.size(); ++slot) {
        if (!sounds_[slot].used) {
            sounds_[slot] = std::move(sound);
            return static_cast<int>(slot);
        }
    }
    sounds_.push_back(std::move(sound));
    return static_cast<int>(sounds_.size() - 1);
}

bool AudioManager::playSound(int handle, int channel, int loops)
{
    if (!soundEffectsOn || paused_)
        return true;
    if (handle < 0 || static_cast<size_t>(handle) >= sounds_.size() || !sounds_[handle].used)
        return false;
    Sound& sound = sounds_[handle];
    if (sound.chunk == nullptr && sound.path.empty())
        return false;  // it did not read
    // The mixer takes -1 for "any channel" but does not check other
    // negative numbers.
    if (channel < -1 || channel >= Mix_AllocateChannels(-1))
        return false;
    if (!_wake())
        return false;
    if (sound.chunk == nullptr) {
        sound.chunk = _readSound(sound.path);
        if (sound.chunk == nullptr) {
            sound.path.clear();  // read once, not at every play
            return false;
        }
    }
    _heardNow();
    Mix_Volume(channel, _mixerVolume(effectsVolume_));  // channel -1 sets them all
    return Mix_PlayChannelTimed(channel, sound.chunk, loops, -1) >= 0;
}

bool AudioManager::freeSound(int handle)
{
    if (handle < 0 || static_cast<size_t>(handle) >= sounds_.size() || !sounds_[handle].used)
        return false;
    if (sounds_[handle].chunk != nullptr)
        Mix_FreeChunk(sounds_[handle].chunk);
    sounds_[handle] = Sound();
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
        Mix_VolumeMusic(_mixerVolume(musicVolume_));  // a closed device gets it when it reopens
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
