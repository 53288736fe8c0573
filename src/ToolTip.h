#pragma once
// The play screen's one tooltip: when the pointer has rested over the HUD
// panel for more than a quarter of a second, the panel's text for that
// spot is shown just above the pointer on a dark ground, kept inside the
// screen; the next movement takes it away.

#include "Util/Point.h"
#include "Util/Timer.h"

#include <SDL.h>

#include <memory>
#include <string>

class DirtyRectList;
class Panel;
class TextLabel;

class ToolTip {
public:
    static constexpr uint32_t kRestMs = 250;

    ToolTip();
    virtual ~ToolTip();

    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    void start(DirtyRectList& screen, const std::string& dataDirectory);
    void hover(int x, int y, bool overPanel);
    bool tick(DirtyRectList& screen, const Panel& panel);
    bool render(DirtyRectList& screen);
    void release();

    // The rest clock; tests hand in their own.
    void useTimer(std::unique_ptr<Timer> timer) { restTimer_ = std::move(timer); }
    const std::string& text() const { return text_; }
    bool shown() const { return shown_; }
    const TextLabel* label() const { return label_.get(); }

private:
    bool shown_ = false;
    SDL_Rect lastRect_ = {0, 0, 0, 0};
    bool armed_ = false;
    Point pointer_;
    std::string text_;
    std::unique_ptr<Timer> restTimer_ = std::make_unique<Timer>();
    std::unique_ptr<TextLabel> label_;
};
