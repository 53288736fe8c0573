#pragma once
// A button that stays selected after a press until its owner deselects it,
// and that can be locked: the background choice. Frames: 0 the picture,
// 1 the selected overlay, 2 the highlight overlay, 3 the locked overlay,
// each loaded on its own.

#include "ui/Button.h"

class ToggleButton : public Button {
public:
    using Button::Button;
    ~ToggleButton() override = default;

    // Sends the command when not locked, and stays selected when the
    // target took it. Always false, so the owner looks no further.
    bool press() override;
    void deselect() override;
    bool render(DirtyRectList& screen) override;

    // One picture as frame `frame`, `keyRgb` (0xRRGGBB) see-through, and
    // see-through as a whole by `alpha` when that is not 1.
    bool loadFrame(SpriteManager& sprites, const std::string& picture, int frame, uint32_t keyRgb, float alpha);

    // A locked toggle ignores presses and shows its locked overlay.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

private:
    bool enabled_ = true;
};
