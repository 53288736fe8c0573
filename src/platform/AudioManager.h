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
// first sample. With music and effects switched off it stays closed. Pausing
// the game closes it at once and keeps it closed; playing on takes the piece
// up again near where it stopped (see pause()).
//
// The mixer converts a sound's samples to the device's format when it is
// loaded, so they stay good across a close as long as the device reopens
// with the same format. Each sound keeps its path, so that when it does not
// (another card, another rate) or when it was loaded while the device was
// closed, it is read again at its next play; music likewise.

#include "platform/SystemClock.h"

#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class Random;

class AudioManager {
public:
    // The game's audio manager, which counts the music's time on the
    // system's clock. Tests may make their own instead, one open at a time,
    // since there is only one mixer, and give it a clock of their own.
    AudioManager();
    explicit AudioManager(LoopClock& clock);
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
    // loops -1 repeats forever; 0 or 1 plays the piece once, and a higher
    // count plays it that many times and once more (SDL_mixer 1.2's count).
    // A fade-in below 1 ms starts at full volume; a position above 0 starts
    // that many seconds into the piece (the mixer can only do that for Ogg
    // Vorbis). True without playing while music is switched off.
    bool playMusic(int loops, int fadeInMs, double position);
    // The piece keeps counting as playing while it fades. A paused piece is
    // not taken up again.
    bool fadeOutMusic(int ms);
    bool stopMusic();
    // The game pauses: effects end, the piece stops, and the device closes
    // at once rather than after the quiet time, since a paused game runs no
    // ticks and so would never call idle(). Until playOn() effects play
    // nothing (the click of the key that paused included), as with effects
    // switched off, so the device stays closed. The piece stays loaded and
    // its place is kept; playOn() opens the device again and goes on from
    // there with a short fade-in. A piece asked to play a number of times
    // goes on to the end of the pass it was in; one whose length cannot be
    // read (not Ogg Vorbis) goes on from its start; one fading out is not
    // taken up. False when already paused, or when no piece was playing
    // to be taken up (the game is paused all the same); with no audio at all
    // it does nothing. A piece played, loaded or stopped while paused
    // replaces or drops the paused one.
    bool pause();
    // Ends the pause. False when not paused, when there is no piece to go
    // on with, when music was switched off meanwhile (it then stays off,
    // the device closed), or when the piece does not play again.
    bool playOn();
    bool isPaused() const { return paused_; }
    static constexpr int kPlayOnFadeInMs = 500;
    // Where the piece is, in seconds from its start: SDL_mixer 1.2 can tell
    // neither where a piece is nor how long it is, so this counts the time
    // since it started on the manager's clock, and a looping piece starts
    // over at its length, read from the file the first time it is needed.
    // While paused, where it will go on from. 0 when nothing plays or the
    // piece's length cannot be read.
    double musicPosition();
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
    // channel -1 (the first free one) with loops 0 to sound once. Paused,
    // playSound plays nothing and says true.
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
    // Whether a piece plays (fading counts; a paused piece does not).
    bool isMusicPlaying() const { return musicPlaying_; }
    // Whether a paused piece waits for playOn().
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
    void _closeDevice();
    bool _somethingPlays();
    // Where the playing piece is, and the loops to take it up with; false
    // once it has played all it was asked to.
    bool _placeNow(double& position, int& loops);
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
    bool paused_ = false;  // the game is paused: effects play nothing
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    // The piece's time: how it was started, and when on clock_.
    SystemClock systemClock_;
    LoopClock& clock_;
    int musicLoops_ = 0;
    double musicStartPosition_ = 0.0;
    uint32_t musicStartedMs_ = 0;
    double musicSeconds_ = -1.0;  // the piece's length; -1 until read, 0 when it cannot be
    // Where a paused piece goes on from, and the passes it has left.
    double pausedPosition_ = 0.0;
    int pausedLoops_ = 0;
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
