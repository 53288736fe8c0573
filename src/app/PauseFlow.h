#pragma once
// Pausing a level in play: the board goes behind the veil, the level clock
// stops, effects end and the music stops with the sound device closed; P, a
// click or any key plays on, and the music goes on near where it stopped.
// A window that loses the keyboard or is minimised pauses by itself (the
// PauseWhenAway setting), and the veil is what the player finds on coming
// back. Time paused is never counted as time played.

#include <memory>

class AudioManager;
class DirtyRectList;
class PauseVeil;
class Player;
class ToolTip;

class PauseFlow {
public:
    // The veil, the tooltip and the list are the controller's, made at init
    // and gone at shutdown.
    PauseFlow(Player& player, AudioManager& audio, const std::unique_ptr<PauseVeil>& veil,
              const std::unique_ptr<ToolTip>& toolTip, const std::unique_ptr<DirtyRectList>& dirtyRects)
        : player_(player), audio_(audio), veil_(veil), toolTip_(toolTip), dirtyRects_(dirtyRects)
    {
    }

    bool paused() const { return paused_; }
    // Pauses when `inPlay` (a board dealt, nothing over it, the level not
    // ending); false, and nothing changed, otherwise or when paused already.
    bool pause(bool inPlay);
    // Plays on; false when not paused.
    bool playOn();
    // The window lost the keyboard or was minimised (away), or came back.
    // Away pauses a level in play when the player's setting asks for it.
    bool windowAway(bool away, bool inPlay);
    // The widgets are gone: nothing is paused any more.
    void forget() { paused_ = false; }

private:
    Player& player_;
    AudioManager& audio_;
    const std::unique_ptr<PauseVeil>& veil_;
    const std::unique_ptr<ToolTip>& toolTip_;
    const std::unique_ptr<DirtyRectList>& dirtyRects_;
    bool paused_ = false;
};
