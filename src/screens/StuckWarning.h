#pragma once
// The word that the board can no longer be cleared, above the panel's left
// half, where no tile lies: a line that says so, and under it the way back
// (a button, key B), or that the way back is being looked for, or that no
// board before this one could be cleared. It stands beside the play, never
// over it: the board stays in play under a warning.

#include "ui/FramedField.h"
#include "ui/Widget.h"

#include <memory>
#include <string>

class CommandTarget;
class DirtyRectList;
class FramedButton;
class TextLabel;

class StuckWarning : public Widget {
public:
    enum class Offer {
        LookingBack,  // the way back is still being looked for
        WayBack,      // the button that goes back
        NoWayBack,    // no board on the undo stack could be cleared
    };
    static constexpr uint8_t kTitleInk[3] = {232, 200, 114};
    // The texts of the string file.
    static constexpr uint32_t kTitleText = 470;
    static constexpr uint32_t kWayBackText = 471;
    static constexpr uint32_t kLookingBackText = 472;
    static constexpr uint32_t kNoWayBackText = 473;
    // Where it stands: from the panel's top-left corner, a little up from
    // its own top, in the strip the board leaves free.
    static constexpr int kLeft = 12;
    static constexpr int kWidth = 404;
    static constexpr int kHeight = 72;

    // In the strip above the panel at (panelX, panelY); the way back's
    // button sends Command::WayBack to `target`. Hidden at first.
    StuckWarning(int panelX, int panelY, const std::string& dataDirectory, CommandTarget* target);
    ~StuckWarning() override;

    StuckWarning(const StuckWarning&) = delete;
    StuckWarning& operator=(const StuckWarning&) = delete;

    // Shown with this offer; drawn again when it changed.
    void show(DirtyRectList& screen, Offer offer);
    void hide(DirtyRectList& screen);
    Offer offer() const { return offer_; }

    bool hover(int x, int y) override;
    bool click(int x, int y) override;
    bool tick(DirtyRectList& screen) override;
    uint32_t quietMs() const override;
    bool render(DirtyRectList& screen) override;
    bool covers(int x, int y) const { return inside(x, y); }

    const FramedButton& button() const { return *button_; }
    const TextLabel& title() const { return *title_; }

private:
    std::unique_ptr<TextLabel> title_;
    std::unique_ptr<TextLabel> line_;
    std::unique_ptr<FramedButton> button_;
    Offer offer_ = Offer::LookingBack;
};
