#include "app/PauseFlow.h"

#include "app/Player.h"
#include "platform/AudioManager.h"
#include "screens/PauseVeil.h"
#include "ui/DirtyRectList.h"
#include "ui/ToolTip.h"

bool PauseFlow::pause(bool inPlay)
{
    if (paused_ || !inPlay || !veil_ || !dirtyRects_)
        return false;
    paused_ = true;
    player_.pauseClock();
    // The sound device closes: a game at rest wakes no thread to mix silence.
    audio_.pause();
    veil_->show(*dirtyRects_);
    // A tip up over the panel would stand on the veil for as long as it lasts.
    if (toolTip_)
        toolTip_->hide(*dirtyRects_);
    return true;
}

bool PauseFlow::playOn()
{
    if (!paused_)
        return false;
    paused_ = false;
    if (veil_ && dirtyRects_)
        veil_->hide(*dirtyRects_);
    audio_.playOn();
    player_.resumeClock();
    return true;
}

bool PauseFlow::windowAway(bool away, bool inPlay)
{
    if (!away || !player_.setup().settings().pauseWhenAway)
        return false;
    return pause(inPlay);
}
