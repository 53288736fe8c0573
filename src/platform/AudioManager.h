#pragma once
// The game's music and sound effects, played through SDL_mixer.
//
// One piece of music plays at a time; every new board moves on to the next
// piece of a playlist of twelve in four groups. Sound effects are short
// samples, each loaded once and then played by its handle on any free mixer
// channel. Audio is opened once at start-up; when that fails the game runs
// silently and every call here quietly does nothing.

#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class Random;

class AudioManager {
public:
    // The game's audio manager. Tests may make their own instead, one open
    // at a time, since there is only one mixer.
    AudioManager() = default;
    virtual ~AudioManager();  // closes audio
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // The two switches of the settings file; they may change at any time.
    bool soundEffectsOn = true;  // settings key AudioFX
    bool musicOn = true;         // settings key MusicLooping

    // Opens the audio device (the game asks for 22050 Hz, 2 channels,
    // AUDIO_S16LSB and 1024-sample chunks). False, with a message, when
    // there is no audio; the game then goes on without.
    bool open(int frequency, int channels, uint16_t format, int chunkSize);
    // Frees the music and every sound and closes the device. Always true.
    bool close();

    // Music. A piece is loaded, then played; loading another frees the
    // current one.
    bool loadMusic(const std::string& path);
    // loops -1 repeats forever; a fade-in below 1 ms starts at full volume;
    // a position above 0 starts that many seconds into the piece. True
    // without playing while music is switched off.
    bool playMusic(int loops, int fadeInMs, double position);
    // The piece keeps counting as playing while it fades.
    bool fadeOutMusic(int ms);
    bool stopMusic();
    // Holds the piece where it is, and goes on from there.
    void pauseMusic();
    void resumeMusic();
    // Loads and starts the next piece of the playlist from dataDir's
    // "/Audio/Music/" folder. The first call picks a random group to start
    // after; each call then moves on to the next group and picks one of its
    // three pieces at random, falling back to the group's other pieces when
    // one does not load. False when none of them does. The first overload
    // draws from the game's generator.
    bool nextMusic(const std::string& dataDir, Random& random);

    // Sounds. loadSound gives a handle, or -1 when the file does not load
    // or audio is closed. Play on channel -1 (the first free one) with
    // loops 0 to sound once.
    int loadSound(const std::string& path);
    bool playSound(int handle, int channel = -1, int loops = 0);
    bool freeSound(int handle);

    // The in-game menu's volume items: 0.25 up at a time, and from full
    // volume round to silence.
    void cycleEffectsVolume();
    void cycleMusicVolume();

    bool isOpen() const { return open_; }
    bool isMusicPlaying() const { return musicPlaying_; }
    const std::string& musicName() const { return musicName_; }
    double effectsVolume() const { return effectsVolume_; }
    double musicVolume() const { return musicVolume_; }
    // What the device actually gave; 0 while closed.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    uint16_t format() const { return format_; }

    // The playlist: group * kPiecesPerGroup + piece.
    static constexpr int kMusicGroups = 4;
    static constexpr int kPiecesPerGroup = 3;
    static const char* const kPlaylist[kMusicGroups * kPiecesPerGroup];

private:
    void _freeMusic();
    static int _mixerVolume(double volume);
    static double _nextVolumeStep(double volume);

    bool open_ = false;
    bool musicPlaying_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    uint16_t format_ = 0;
    double effectsVolume_ = 1.0;
    double musicVolume_ = 0.25;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::vector<Mix_Chunk*> sounds_;  // a handle is an index; freed slots hold null
    int musicGroup_ = -1;             // the playlist's current group; -1 until the first pick
};
