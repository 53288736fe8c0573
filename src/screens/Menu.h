#pragma once
// The in-game menu: an 800 x 600 window over the board with a main page and
// the Video, Audio and Game pages. It changes nothing itself: an item turns
// the page, or asks the game (a command to its CommandTarget, or a request
// posted for the next frame). Beside the items of the Video and Audio pages
// stands the state of what they change (full screen, colour depth, shadows,
// the tiles' look, the two volumes), as it is at each tick.

#include "screens/MenuLayout.h"
#include "ui/CommandTarget.h"
#include "ui/Widget.h"

#include "rules/Point.h"

#include "platform/Graphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioManager;
class CommandTarget;
class DirtyRectList;
class Sprite;
class SpriteManager;
class SubMenu;
class TextLabel;
class VideoSettings;

class Menu : public Widget {
public:
    // The video page shows `video`'s state; the pictures are `sprites`'.
    Menu(int x, int y, int w, int h, const std::string& dataDirectory, const VideoSettings& video,
         SpriteManager& sprites, CommandTarget* target = nullptr);
    ~Menu() override;

    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // The menu's picture, from the bags, decoded when the menu is first
    // drawn; false when the bags do not hold it (the menu is then a plain
    // fill, as it is when the picture does not decode).
    bool loadBackdrop(const std::string& name);
    // Opening shows the main page, or the page asked for by openOn.
    void enable() override;
    // The next opening shows `page` (a screen opened from it closes back
    // onto it); the openings after it the main page again.
    void openOn(int page)
    {
        if (page >= 0 && page < MenuLayout::kPages)
            openingPage_ = page;
    }
    void disable() override;
    bool tick(DirtyRectList& screen) override;
    // Open, its state marks are written out at every tick; closed, only
    // its page's buttons may still be finishing a press.
    uint32_t quietMs() const override;
    bool render(DirtyRectList& screen) override;
    bool hover(int x, int y) override;
    // Whose volumes the Audio page shows; without it their rows show nothing.
    void setAudio(const AudioManager* audio) { audio_ = audio; }
    bool click(int x, int y) override;

    // The whole menu is drawn again at the next tick.
    void requestRedraw() { redrawRequest_ = true; }
    bool redrawRequested() const { return redrawRequest_; }
    int32_t page() const { return page_; }
    const SubMenu& subMenu(int page) const { return *pages_[size_t(page)]; }


    // The fill colour without a picture.
    static constexpr uint8_t kFill[4] = {36, 11, 163, 128};
    // The volumes go up a quarter at a time (AudioManager).
    static constexpr int kVolumeSteps = 4;

    // What a setting (MenuLayout::State) is now, as the menu shows it:
    // "On", "Off", "24 bits", and for a volume a row of marks, one filled
    // for each step, then "3 of 4" (or "Off").
    std::string stateText(int state) const;
    // The states standing on the page shown, in item order, as drawn.
    std::vector<std::string> shownStates() const;
    // Where each of them was last set, in display coordinates.
    std::vector<SDL_Rect> stateAreas() const;

private:
    SpriteManager& sprites_;
    struct StateMark {
        int page;
        int state;
        Point at;  // left edge, and the middle of the line
        std::unique_ptr<TextLabel> label;
    };

    // Each state of the page shown set again when it changed.
    void _refreshStates(DirtyRectList* screen);
    bool _post(const Request& asked);
    bool _command(Command code);
    Sprite* _backdrop();

    bool redrawRequest_ = false;
    int32_t page_ = MenuLayout::kMain;
    int32_t openingPage_ = MenuLayout::kMain;
    std::unique_ptr<TextLabel> captionFont_;
    std::array<std::unique_ptr<SubMenu>, MenuLayout::kPages> pages_;
    std::vector<StateMark> states_;
    Sprite* backdrop_ = nullptr;  // the sprite manager's
    std::string backdropName_;    // still to be decoded
    const VideoSettings& video_;
    const AudioManager* audio_ = nullptr;
    CommandTarget* target_;
};
