#include "app/VideoActions.h"

#include "app/Player.h"
#include "app/PlayerFolder.h"

#include "files/Diagnostics.h"
#include "files/VideoSettings.h"
#include "files/resourcestrings.h"
#include "platform/DisplayLoss.h"
#include "platform/Graphics.h"
#include "platform/Platform.h"
#include "screens/Board.h"
#include "screens/SplashScreen.h"
#include "screens/Tileset.h"
#include "ui/CommandTarget.h"
#include "ui/DirtyRectList.h"

#include <algorithm>
#include <cstdint>
#include <vector>

VideoActions::VideoActions(Player& player, const std::unique_ptr<Board>& board,
                           const std::unique_ptr<Tileset>& tileset, const std::unique_ptr<DirtyRectList>& dirtyRects,
                           PlayerFolder& folder, CommandTarget& game)
    : player_(player), video_(player.setup().settings()), board_(board), tileset_(tileset), folder_(folder),
      dirtyRects_(dirtyRects), game_(game)
{
}

bool VideoActions::toggleFullScreen()
{
    VideoSettings& video = video_;
    if (video.hasFlag(SDL_FULLSCREEN) && !video.windowedAllowed) {
        game_.request(request::ShowScreen{SplashScreen::kResolution});
        return false;
    }
    video.flipFlag(SDL_FULLSCREEN);
    return _resetVideoMode();
}

bool VideoActions::changeDepth(int step)
{
    // The menu steps among whole bytes a pixel; a depth between them (15
    // bits, from the settings file) steps to the next one either way.
    static const int kDepths[] = {8, 16, 24, 32};
    VideoSettings& video = video_;
    // The depths that way, nearest first; a step past the last is refused.
    std::vector<int> thatWay;
    for (int depth : kDepths)
        if (step > 0 ? depth > video.bitsPerPixel : depth < video.bitsPerPixel)
            thatWay.push_back(depth);
    if (step < 0)
        std::reverse(thatWay.begin(), thatWay.end());
    const size_t steps = size_t(step < 0 ? -int64_t(step) : int64_t(step));
    if (steps == 0 || steps > thatWay.size())
        return false;
    video.bitsPerPixel = thatWay[steps - 1];
    return _resetVideoMode();
}

bool VideoActions::_resetVideoMode()
{
    const VideoSettings& video = video_;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(1000);
    // The window's factor (Platform::chooseWindowScale) stays in the
    // environment; the scale method follows full screen and is read as the
    // video starts.
    Platform::chooseScaleMethod(video.hasFlag(SDL_FULLSCREEN));
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        game_.request(request::Quit{});
        return false;
    }
    SDL_Surface* surface = SDL_SetVideoMode(video.width, video.height, video.bitsPerPixel, video.videoFlags);
    if (surface == nullptr)
        Diagnostics::print("Couldn't set %dx%d video mode: %s\n", video.width, video.height, SDL_GetError());
    SDL_WM_SetCaption(resourcestrings_get(313).c_str(), "quillmoor");
    DisplayLoss::renew();
    _markWholeScreen();
    game_.post(request::FrameNow{});
    return surface != nullptr;
}

bool VideoActions::toggleShadows()
{
    uint8_t& shadows = video_.dropShadows;
    shadows = shadows ? 0 : 1;
    if (board_)
        board_->setDropShadows(shadows != 0);
    _markWholeScreen();
    return true;
}

bool VideoActions::stepTileLook()
{
    int32_t& look = video_.tileLook;
    look = look >= 0 && look < VideoSettings::kTileLooks - 1 ? look + 1 : VideoSettings::kLookByStage;
    // The same faces in the other pictures: the board in hand is drawn
    // again whole, under the menu that stays open.
    if (tileset_) {
        tileset_->setLook(look);
        if (tileset_->applyLook())
            _markWholeScreen();
    }
    game_.post(request::FrameNow{});
    // Kept at once, as the journey is: a crash later does not lose it.
    const PlayerSetup& setup = player_.setup();
    if (!folder_.locked() && !setup.settingsFilePath().empty()) {
        std::string whyNot;
        if (!setup.saveSettings(&whyNot))
            folder_.tellSaveFailure(kSettingsFailedText, setup.settingsFilePath(), whyNot);
    }
    return true;
}

void VideoActions::_markWholeScreen()
{
    if (dirtyRects_)
        dirtyRects_->setWholeScreen();
}
