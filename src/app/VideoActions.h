#pragma once
// The menu's video settings carried out: full screen or a window, the
// colour depth, the tiles' drop shadows and their look. A new mode restarts
// the video and has the whole screen drawn again at once; a new look shows
// the board in hand in its set at once, and is written to the settings file.

#include <cstdint>
#include <memory>

class Board;
class CommandTarget;
class DirtyRectList;
class Player;
class PlayerFolder;
class Tileset;
class VideoSettings;

class VideoActions {
public:
    // The widgets are the controller's pointers, made at init and gone at
    // shutdown; `game` is where a screen, a frame and the quit are asked for.
    // The settings are `player`'s; a failed write is told through `folder`.
    VideoActions(Player& player, const std::unique_ptr<Board>& board, const std::unique_ptr<Tileset>& tileset,
                 const std::unique_ptr<DirtyRectList>& dirtyRects, PlayerFolder& folder, CommandTarget& game);

    // The text that tells the player the settings file could not be written.
    static constexpr uint32_t kSettingsFailedText = 706;

    bool toggleFullScreen();
    // `step` depths up (or down, when negative) among whole bytes a pixel.
    bool changeDepth(int step);
    bool toggleShadows();
    // The next look (by stage, then each set, then by stage again).
    bool stepTileLook();

private:
    bool _resetVideoMode();
    void _markWholeScreen();

    Player& player_;
    VideoSettings& video_;
    const std::unique_ptr<Board>& board_;
    const std::unique_ptr<Tileset>& tileset_;
    PlayerFolder& folder_;
    const std::unique_ptr<DirtyRectList>& dirtyRects_;
    CommandTarget& game_;
};
