#pragma once
// The menu's video settings carried out: full screen or a window, the
// colour depth, and the tiles' drop shadows. A new mode restarts the
// video and has the whole screen drawn again at once.

#include <memory>

class Board;
class CommandTarget;
class DirtyRectList;
class VideoSettings;

class VideoActions {
public:
    // The widgets are the controller's pointers, made at init and gone at
    // shutdown; `game` is where a screen, a frame and the quit are asked for.
    VideoActions(VideoSettings& video, const std::unique_ptr<Board>& board,
                 const std::unique_ptr<DirtyRectList>& dirtyRects, CommandTarget& game)
        : video_(video), board_(board), dirtyRects_(dirtyRects), game_(game)
    {
    }

    bool toggleFullScreen();
    // `step` depths up (or down, when negative) among whole bytes a pixel.
    bool changeDepth(int step);
    bool toggleShadows();

private:
    bool _resetVideoMode();
    void _markWholeScreen();

    VideoSettings& video_;
    const std::unique_ptr<Board>& board_;
    const std::unique_ptr<DirtyRectList>& dirtyRects_;
    CommandTarget& game_;
};
