#pragma once
// The HUD panel along the bottom of the play screen: the level clock, the
// tiles left and the score; six buttons (reshuffle, hint, undo, menu, help,
// quit) that send their commands to the game; and the lunar calendar, one
// small moon lit for each stage reached, the full moon in the last stage,
// and a piece for each level already won in the stage. It also says what
// the tooltip shows over its buttons and the calendar.

#include "screens/PanelLayout.h"
#include "ui/ButtonRow.h"
#include "ui/TipSource.h"
#include "ui/Widget.h"

#include "platform/Graphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Board;
class Button;
class CommandTarget;
class DirtyRectList;
class Sprite;
class SpriteManager;
class TextLabel;
class Point;
class PlayerView;

class Panel : public Widget, public TipSource {
public:
    // The panel shows `player`'s figures; its buttons talk to `target`.
    Panel(int x, int y, int w, int h, const PlayerView& player, SpriteManager& sprites,
          CommandTarget* target = nullptr);
    ~Panel() override;

    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    // The backdrop, buttons, labels and calendar pictures; false (with its
    // message) at the first part that failed, the parts before it kept.
    bool load(DirtyRectList& screen, const std::string& dataDirectory);
    bool click(int x, int y) override;
    bool hover(int x, int y) override;
    // What the tiles box's tooltip adds on whether the board can still be
    // cleared: nothing, or that it can, cannot, or is being checked.
    enum class ClearState { NotTold, Clears, Stuck, Checking };
    void setClearState(ClearState state) { clearState_ = state; }
    ClearState clearState() const { return clearState_; }
    // The board whose tiles left and free pairs the panel shows (not owned).
    void setBoard(const Board* board) { board_ = board; }
    // The clock, tiles left and score as they are now; buttons' repaints.
    // The pairs that can be taken are kept for the tiles box's tooltip
    // (below 0: not known, and the tooltip tells only the tiles).
    bool update(DirtyRectList& screen, int tilesLeft, int freePairs = -1);
    // update() with the board's counts; without a board, the last ones.
    bool tick(DirtyRectList& screen) override;
    // Its figures change with play, which wakes the loop, and the clock
    // (whose own widget tells when); its buttons tell their own.
    uint32_t quietMs() const override { return buttons_.quietMs(); }
    bool render(DirtyRectList& screen) override;
    // The tooltip for a point that has rested `hoverMs` milliseconds; false
    // over no part of the panel that has one.
    bool getToolTipText(std::string& text, const Point& point, unsigned hoverMs) const;
    // The same, and in `anchor` the part of the panel it tells of (a
    // button, the tiles box, the calendar's square), in display coordinates.
    bool toolTipAt(const Point& point, unsigned hoverMs, std::string& text, SDL_Rect& anchor) const override;
    // The readouts with their captions, in display coordinates.
    std::vector<SDL_Rect> labelAreas() const;
    // What a tooltip never covers: the readouts with their captions, the
    // calendar and the buttons.
    std::vector<SDL_Rect> keepClearAreas() const override;
    bool covers(int x, int y) const override { return inside(x, y); }
    // The clock with its caption: a click there pauses.
    SDL_Rect clockArea() const;

    // The clock as the panel shows it: minutes and seconds, "%02d:%02d",
    // held at kLongestClock for a longer game rather than rolling over.
    static std::string clockText(unsigned elapsedMs);
    static constexpr unsigned kLongestClockSeconds = 99 * 60 + 59;

    size_t buttonCount() const { return buttons_.size(); }
    Button& button(size_t i) const { return buttons_.at(i); }
    const TextLabel& label(size_t i) const { return *labels_[i]; }
    Sprite* smallMoons() const { return smallMoons_; }
    Sprite* levelPieces() const { return levelPieces_; }
    Sprite* fullMoon() const { return fullMoon_; }
    const PanelLayout& layout() const { return layout_; }

private:
    SpriteManager& sprites_;
    bool _loadButtons(const std::string& dataDirectory);
    bool _loadMoons();

    Sprite* smallMoons_ = nullptr;   // the sprite manager's
    Sprite* levelPieces_ = nullptr;  // the sprite manager's
    Sprite* fullMoon_ = nullptr;     // the sprite manager's
    ButtonRow buttons_;
    std::vector<std::unique_ptr<TextLabel>> labels_;
    std::array<int64_t, 3> shownValues_{{-1, -1, -1}};  // what the labels show: seconds, tiles, score
    int tilesLeft_ = 0;
    int freePairs_ = -1;
    ClearState clearState_ = ClearState::NotTold;
    const PanelLayout layout_;
    const PlayerView& player_;
    CommandTarget* target_;
    const Board* board_ = nullptr;
};
