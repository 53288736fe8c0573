#pragma once
// What covers the board while the game is paused: a plain field over the
// whole board, so that no tile can be studied while the clock stands, with
// a line saying the game is paused and one saying how to go on. The
// controller takes the click, key or P that plays on.

#include "ui/FramedField.h"
#include "ui/Widget.h"

#include <memory>
#include <string>

class DirtyRectList;
class TextLabel;

class PauseVeil : public Widget {
public:
    // The field in the game's deep violet, framed in the panel's gold; the
    // lines in the screens' pale ink.
    static constexpr const uint8_t* kField = FramedField::kDeepViolet;
    static constexpr const uint8_t* kEdge = FramedField::kGold;
    static constexpr const uint8_t* kInk = FramedField::kPaleInk;
    // The texts of the string file.
    static constexpr uint32_t kTitleText = 460;
    static constexpr uint32_t kHowToGoOnText = 461;

    // Over (x, y, w, h); the texts in dataDirectory's font. Hidden at first.
    PauseVeil(int x, int y, int w, int h, const std::string& dataDirectory);
    ~PauseVeil() override;

    PauseVeil(const PauseVeil&) = delete;
    PauseVeil& operator=(const PauseVeil&) = delete;

    // Shown: the whole field is drawn in the next frame. Hidden: what lies
    // under it is drawn again.
    void show(DirtyRectList& screen);
    void hide(DirtyRectList& screen);

    // Draws the field and its two lines; the field goes into the surface
    // whole, the list decides what of it reaches the window.
    bool render(DirtyRectList& screen) override;

    const TextLabel& title() const { return *title_; }
    const TextLabel& howToGoOn() const { return *howToGoOn_; }

private:
    std::unique_ptr<TextLabel> title_;
    std::unique_ptr<TextLabel> howToGoOn_;
};
