#pragma once
// Screen mode, tile sets and paths: what the settings file and the command
// line decide, read before the window opens and written back at exit.

#include <cstdint>
#include <string>

class VideoSettings {
public:
    // The largest side and depth taken seriously in the fastest-mode choice.
    static constexpr int32_t kLargestSide = 65535;
    static constexpr int32_t kDeepestPixel = 64;
    static constexpr uint32_t kFullScreen = 0x80000000u;
    static constexpr uint32_t kDoubleBuffer = 0x40000000u;
    static constexpr uint32_t kAnyFormat = 0x10000000u;
    static constexpr uint32_t kHardwareSurface = 0x00000001u;
    // The largest factor a window is shown enlarged by.
    static constexpr int kLargestWindowScale = 3;
    // The tiles' look: the stage's own set, or always one of the three sets
    // (TileSet, TileSet2, TileSet3: Gold, Silver and Bronze as shipped).
    enum TileLook : int32_t { kLookByStage = 0, kLookFirstSet = 1, kLookSecondSet = 2, kLookThirdSet = 3 };
    static constexpr int32_t kTileLooks = 4;
    // The set a look always shows, or -1 for the stage's.
    static int fixedSetOf(int32_t look) { return look > kLookByStage && look < kTileLooks ? int(look) - 1 : -1; }

    // What the display says it can do, as far as the fastest mode asks.
    struct DisplayAbilities {
        bool known = false;           // the display could be asked at all
        bool colourKeyBlits = false;  // colour-keyed blits between hardware surfaces are accelerated
        bool fills = false;           // colour fills on hardware surfaces are accelerated
        uint32_t videoKilobytes = 0;
    };

    VideoSettings() = default;
    virtual ~VideoSettings() = default;

    // Asks for the fastest mode the hardware allows: full screen always,
    // a hardware surface when it can blit colour keys and fill, and double
    // buffering when the video memory holds a whole screen. A display that
    // could not be asked gets full screen and nothing else changes. The
    // first weighs what `display` holds.
    void chooseFastestMode() { chooseFastestMode(display); }
    void chooseFastestMode(const DisplayAbilities& abilities);

    // Windowed mode is only offered on a desktop of at least 1024 x 768.
    // Prints the refusal and clears windowedAllowed otherwise.
    void checkDesktopSize(int width, int height);

    void flipFlag(uint32_t bit) { videoFlags ^= bit; }
    void clearFlag(uint32_t bit) { videoFlags &= ~bit; }
    bool hasFlag(uint32_t bit) const { return (videoFlags & bit) != 0; }

    uint8_t fastest = 0;
    uint8_t dropShadows = 1;
    uint8_t windowedAllowed = 1;
    uint8_t cheatsEnabled = 0;
    int32_t width = 1024;
    int32_t height = 768;
    int32_t bitsPerPixel = 24;
    uint32_t videoFlags = 0;
    // Filled in once the video has started, before the settings file and
    // the command line are read; never written to the file.
    DisplayAbilities display;
    // Written as the bags name them: "Tiles\Gold\Tile_Gold_00.PNG" and so on.
    std::string tileSets[3] = {"Tiles\\Gold", "Tiles\\Silver", "Tiles\\Bronze"};
    std::string dataDirectory = ".\\Data";
    std::string layout;
    // Deal only boards that can be cleared; 0 leaves the deal to chance.
    uint8_t solvableDeals = 1;
    // 1 leaves SDL's display path as it comes (OpenGL where it can); 0, the
    // default, asks for the lean software one (see Platform::chooseDisplayPath).
    uint8_t acceleratedDisplay = 0;
    // 1: a journey level left unfinished is saved at quit and Continue
    // Journey takes it up again; 0 deals it afresh.
    uint8_t resumeBoard = 1;
    // 1: the game pauses by itself when its window loses the keyboard or is
    // minimised, and shows the pause veil when it comes back.
    uint8_t pauseWhenAway = 1;
    // 1: the panel says at once when a move has left a board that can no
    // longer be cleared, and offers the way back; 0 plays as if nobody knew.
    uint8_t warnWhenStuck = 1;
    // How many times its size the window is shown: 1 to 3, or 0 for the
    // largest that fits the desktop (see Platform::automaticWindowScale).
    int32_t windowScale = 0;
    // Which tiles the boards show (TileLook): by stage unless the player
    // chose one set for every board.
    int32_t tileLook = kLookByStage;
};
