#pragma once
// The game's music and sound effects, played through SDL_mixer.
//
// One piece of music plays at a time; every new board moves on to the next
// piece of a playlist of twelve in four groups. Sound effects are short
// samples, each loaded once and then played by its handle on any free mixer
// channel. Audio is opened once at start-up; when that fails the game runs
// silently and every call here quietly does nothing.
//
// An open device is not free even in silence: the mixer's thread wakes some
// twenty times a second to mix and hand the sound card a buffer of nothing,
// which is most of what the game costs a player who sits and thinks. So the
// controller calls idle() every tick, and after kQuietCloseMs with no music
// and no effect playing the device closes; the next sound or piece to play
// opens it again with the format asked for at start-up and plays from its
// first sample. With music and effects switched off it stays closed. Paused
// music keeps the device open (see pauseMusic()).
//
// The mixer converts a sound's samples to the device's format when it is
// loaded, so they stay good across a close as long as the device reopens
// with the same format. Each sound keeps its path, so that when it does not
// (another card, another rate) or when it was loaded while the device was
// closed, it is read again at its next play; music likewise.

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
    // there is no audio; the game then goes on without, and nothing here
    // tries the device again.
    bool open(int frequency, int channels, uint16_t format, int chunkSize);
    // Frees the music and every sound and closes the device. Always true.
    bool close();

    // Called by the controller every tick with the loop's millisecond
    // clock: closes the device once nothing has played for kQuietCloseMs.
    // A play call counts as playing at the time of the last idle().
    void idle(uint32_t nowMs);
    static constexpr uint32_t kQuietCloseMs = 2000;
    // How long from `nowMs` until idle() has something to do: the quiet
    // time's end, or a look at whether what plays has ended; UINT32_MAX
    // with the device closed. The frame loop sleeps no longer than this.
    uint32_t idleDueIn(uint32_t nowMs) const;
    static constexpr uint32_t kPlayingLookMs = 500;

    // Music. A piece is loaded, then played; loading another frees the
    // current one.
    bool loadMusic(const std::string& path);
    // loops -1 repeats forever; a fade-in below 1 ms starts at full volume;
    // a position above 0 starts that many seconds into the piece. True
    // without playing while music is switched off.
    bool playMusic(int loops, int fadeInMs, double position);
    // The piece keeps counting as playing while it fades. A paused piece
    // stops at once.
    bool fadeOutMusic(int ms);
    bool stopMusic();
    // Holds the piece where it is and goes on from there. SDL_mixer 1.2 can
    // tell neither where a piece is nor how long it is, so a looping piece
    // could not be picked up at the same sample after a close: paused music
    // keeps the device open. False when there is nothing to pause or resume.
    bool pauseMusic();
    bool resumeMusic();
    // Loads and starts the next piece of the playlist from dataDir's
    // "/Audio/Music/" folder. The first call picks a random group to start
    // after; each call then moves on to the next group and picks one of its
    // three pieces at random, falling back to the group's other pieces when
    // one does not load. False when none of them does. The first overload
    // draws from the game's generator.
    bool nextMusic(const std::string& dataDir, Random& random);

    // Sounds. loadSound gives a handle, or -1 when the file does not load
    // or there is no audio. While the device is closed only the file's
    // presence is checked; its samples are read when it first plays. Play on
    // channel -1 (the first free one) with loops 0 to sound once.
    int loadSound(const std::string& path);
    bool playSound(int handle, int channel = -1, int loops = 0);
    bool freeSound(int handle);

    // The in-game menu's volume items: 0.25 up at a time, and from full
    // volume round to silence.
    void cycleEffectsVolume();
    void cycleMusicVolume();

    // Whether there is audio at all: opened at start-up and not closed since.
    bool available() const { return available_; }
    // Whether the device is open now; false while it is closed for quiet.
    bool isOpen() const { return open_; }
    bool isMusicPlaying() const { return musicPlaying_; }
    bool isMusicPaused() const { return musicPaused_; }
    // The piece loaded, "" when none; while the device is closed it may be
    // only a path, read when it plays.
    const std::string& musicName() const { return musicName_; }
    double effectsVolume() const { return effectsVolume_; }
    double musicVolume() const { return musicVolume_; }
    // What the device actually gave, and the format the sounds are held in;
    // kept while it is closed for quiet, 0 once audio is closed.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    uint16_t format() const { return format_; }

    // The playlist: group * kPiecesPerGroup + piece.
    static constexpr int kMusicGroups = 4;
    static constexpr int kPiecesPerGroup = 3;
    static const char* const kPlaylist[kMusicGroups * kPiecesPerGroup];

private:
    struct Sound {
        bool used = false;
        std::string path;            // read again when chunk is null; "" once it failed to read
        Mix_Chunk* chunk = nullptr;  // in the device's format
    };

    // Opens the device again after a quiet close; true when it is open.
    bool _wake();
    void _closeForQuiet();
    bool _somethingPlays();
    void _heardNow() { lastHeardMs_ = lastIdleMs_; }
    bool _readMusic();
    void _freeMusic();
    static Mix_Chunk* _readSound(const std::string& path);
    static bool _fileOpens(const std::string& path);
    static int _mixerVolume(double volume);
    static double _nextVolumeStep(double volume);

    bool available_ = false;  // opened at start-up and not closed since
    bool open_ = false;       // the device is open now
    bool reopenFailed_ = false;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    // What open() asked for, asked again at every reopen.
    int askedFrequency_ = 0;
    int askedChannels_ = 0;
    uint16_t askedFormat_ = 0;
    int askedChunkSize_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    uint16_t format_ = 0;
    // The quiet time, on idle()'s clock.
    bool clockStarted_ = false;
    uint32_t lastIdleMs_ = 0;
    uint32_t lastHeardMs_ = 0;
    double effectsVolume_ = 1.0;
    double musicVolume_ = 0.25;
    Mix_Music* music_ = nullptr;  // null with a name: read when it plays
    std::string musicName_;
    std::vector<Sound> sounds_;  // a handle is an index
    int musicGroup_ = -1;        // the playlist's current group; -1 until the first pick
};
