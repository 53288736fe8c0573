#pragma once
// One page of the in-game menu: its item buttons, in order.

#include "screens/MenuLayout.h"
#include "ui/ButtonRow.h"
#include "ui/Widget.h"

#include "platform/Graphics.h"

#include <memory>
#include <vector>

class Button;
class DirtyRectList;
class SpriteManager;
class TextLabel;

class SubMenu : public Widget {
public:
    SubMenu();
    ~SubMenu() override;

    SubMenu(const SubMenu&) = delete;
    SubMenu& operator=(const SubMenu&) = delete;

    // A text button for each of the first `count` items, placed from the
    // menu's corner, its caption drawn with `font` (the menu's), centred.
    void setLayout(SpriteManager& sprites, TextLabel* font, int count, const std::array<std::unique_ptr<MenuItemDef>, MenuLayout::kSlots>& items,
                   const SDL_Rect& origin);
    bool tick(DirtyRectList& screen) override;
    uint32_t quietMs() const override { return buttons_.quietMs(); }
    bool render(DirtyRectList& screen) override;
    bool hover(int x, int y) override;
    // The command of the first active item under the point; kNoItem if none.
    int commandAt(int x, int y) const;

    size_t buttonCount() const { return buttons_.size(); }
    Button& button(size_t i) const { return buttons_.at(i); }

private:
    ButtonRow buttons_;
    std::vector<int32_t> items_;  // each button's item (MenuLayout)
};
