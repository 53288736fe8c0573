#pragma once
// A picture button of the screens, the menu and the panel: frame 0 normal,
// frames 1 to N - 2 a highlight that swings while the pointer is over it,
// frame N - 1 pressed, shown for six ticks after a click. Pressing sends
// the button's command to its CommandTarget (the controller in play).

#include "platform/Timer.h"
#include "ui/Command.h"
#include "ui/Widget.h"

#include <cstdint>
#include <string>

class CommandTarget;
class DirtyRectList;
class Sprite;
class SpriteManager;

class Button : public Widget {
public:
    enum State : int32_t { kNormal = 0, kHighlighted = 1, kSelected = 2 };
    static constexpr uint32_t kPressedTicks = 6;
    // The sprite-manager group of every button's pictures.
    static constexpr int kGroup = 1;

    Button(int x, int y, int w, int h, Command command, CommandTarget* target = nullptr);
    ~Button() override = default;

    // Starts the pressed frames and sends the command; the target's answer.
    virtual bool press();
    virtual void deselect() {}
    // Marks the rectangle dirty while something is due; true when it did.
    bool tick(DirtyRectList& screen) override;
    // Quiet unless pressed, hovered (its highlight cycles) or due a repaint.
    uint32_t quietMs() const override;
    bool render(DirtyRectList& screen) override;
    // Highlights while (x, y) is inside; returns whether it is.
    bool hover(int x, int y) override;
    // Presses the button when (x, y) is inside it; whether it was.
    bool click(int x, int y) override;

    void setHighlight(bool inside);
    void setState(int32_t state);

    // The frames as one strip of button-sized bands, `keyRgb` (0xRRGGBB)
    // see-through. False, and nothing changed, when the button has frames.
    bool loadFrames(SpriteManager& sprites, const std::string& picture, uint32_t keyRgb);

    void setTarget(CommandTarget* target) { target_ = target; }
    int32_t state() const { return state_; }
    Command command() const { return command_; }
    uint32_t repaint() const { return repaint_; }
    uint32_t pressedTicks() const { return pressedTicks_; }
    int32_t animationStep() const { return animationStep_; }
    Sprite* sprite() const { return sprite_; }

    // The highlight frame for the current step of the swing, from frame
    // N - 2 down to 1 and back; keeps the step inside one swing.
    int highlightFrame();

protected:
    bool _send();
    static uint32_t _key(Sprite* sprite, uint32_t rgb, int frame);

    int32_t state_ = kNormal;
    Sprite* sprite_ = nullptr;  // the sprite manager's
    Command command_ = Command::None;
    uint32_t repaint_ = 0;
    uint32_t pressedTicks_ = 0;
    Timer hoverTimer_;
    int32_t animationStep_ = 0;
    CommandTarget* target_ = nullptr;
};
