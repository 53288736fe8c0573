#pragma once
// The in-game menu: an 800 x 600 window over the board with a main page and
// the Video, Audio and Game pages. It changes nothing itself: an item turns
// the page, or asks the game (a command to its CommandTarget, or a request
// posted for the next frame).

#include "Mahjongg/MenuLayout.h"
#include "Widget.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CommandTarget;
class DirtyRectList;
class Sprite;
class SubMenu;
class TextLabel;

class Menu : public Widget {
public:
    Menu(int x, int y, int w, int h, const std::string& dataDirectory, CommandTarget* target = nullptr);
    ~Menu() override;

    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // The menu's picture, from the bags, decoded when the menu is first
    // drawn; false when the bags do not hold it (the menu is then a plain
    // fill, as it is when the picture does not decode).
    bool loadBackdrop(const std::string& name);
    // Opening shows the main page.
    void enable() override;
    void disable() override;
    bool tick(DirtyRectList& screen);
    bool render(DirtyRectList& screen);
    bool hover(int x, int y);
    bool click(int x, int y) override;

    // The whole menu is drawn again at the next tick.
    void requestRedraw() { redrawRequest_ = true; }
    bool redrawRequested() const { return redrawRequest_; }
    int32_t page() const { return page_; }
    const SubMenu& subMenu(int page) const { return *pages_[size_t(page)]; }


    // The fill colour without a picture.
    static constexpr uint8_t kFill[4] = {36, 11, 163, 128};

private:
    bool _post(int code, intptr_t data1 = 0);
    bool _command(int code);
    Sprite* _backdrop();

    bool redrawRequest_ = false;
    int32_t page_ = MenuLayout::kMain;
    std::unique_ptr<TextLabel> captionFont_;
    std::array<std::unique_ptr<SubMenu>, MenuLayout::kPages> pages_;
    Sprite* backdrop_ = nullptr;  // the sprite manager's
    std::string backdropName_;    // still to be decoded
    CommandTarget* target_;
};
