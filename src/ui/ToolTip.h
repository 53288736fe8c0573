#pragma once
// The play screen's one tooltip: when the pointer has rested over the HUD
// panel for more than a quarter of a second, the panel's text for that
// spot is shown on a dark ground just above the part of the panel it tells
// of, inside the screen and clear of the panel's readouts, their captions
// and its buttons; the next movement takes it away, and so does a screen or the
// menu opening over the board.

#include "rules/Point.h"
#include "platform/Timer.h"
#include "ui/Widget.h"

#include "platform/Graphics.h"

#include <memory>
#include <string>
#include <vector>

class DirtyRectList;
class TipSource;
class TextLabel;

class ToolTip : public Widget {
public:
    static constexpr uint32_t kRestMs = 250;
    static constexpr int kFontSize = 14;
    // Between the tip and what it stands above or beside.
    static constexpr int kGap = 3;
    // How far a tip may stand aside from above its anchor to keep clear.
    static constexpr int kSideStep = 120;

    ToolTip();
    ~ToolTip() override;

    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    void start(DirtyRectList& screen, const std::string& dataDirectory);
    // What the tips tell of (not owned); without one there are none.
    void setSource(const TipSource* source) { source_ = source; }
    const TipSource* source() const { return source_; }
    // Every movement starts the rest afresh; a tip is due only for a rest
    // over the source.
    bool hover(int x, int y) override;
    // Only while it is ticked does the tooltip show: a frame drawn without
    // a tick before it (a screen or the menu is up) leaves it out. Without
    // a source it is not ticked at all.
    bool tick(DirtyRectList& screen) override;
    // A tip is due when the rest is long enough, and again at each second
    // of it (a button's tip can change with the time rested).
    uint32_t quietMs() const override;
    bool render(DirtyRectList& screen) override;
    // Takes the tooltip away at once, its place drawn again at this frame,
    // and keeps it away until the pointer moves. For when a screen or the
    // menu opens over the board.
    void hide(DirtyRectList& screen);
    void release();

    // Where a tip of size `tip` (w, h) goes for a pointer over `anchor`:
    // centred above the anchor, held inside a screen of `screenW` x
    // `screenH`; where that covers one of `keepClear`, beside it if a
    // place there is free and near, else above it.
    static SDL_Rect place(const SDL_Rect& tip, const SDL_Rect& anchor, const std::vector<SDL_Rect>& keepClear,
                          int screenW, int screenH);

    // The rest clock; tests hand in their own.
    void useTimer(std::unique_ptr<Timer> timer) { restTimer_ = std::move(timer); }
    const std::string& text() const { return text_; }
    bool shown() const { return shown_; }
    const TextLabel* label() const { return label_.get(); }

private:
    const TipSource* source_ = nullptr;
    bool shown_ = false;
    bool ticked_ = false;
    SDL_Rect lastRect_ = {0, 0, 0, 0};
    SDL_Rect staleRect_ = {0, 0, 0, 0};
    bool armed_ = false;
    Point pointer_;
    std::string text_;
    std::unique_ptr<Timer> restTimer_ = std::make_unique<Timer>();
    std::unique_ptr<TextLabel> label_;
};
