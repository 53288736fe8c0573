#include "screens/SubMenu.h"

#include "ui/TextButton.h"
#include "ui/TextLabel.h"
#include "rules/Point.h"

#include <algorithm>

namespace {

constexpr const char* kItemPicture = "Menu\\menubuttons.png";
constexpr uint32_t kItemKeyRgb = 0xFF00FF;

}  // namespace

SubMenu::SubMenu() = default;

SubMenu::~SubMenu()
{
    buttons_.clear();
    items_.clear();
}

void SubMenu::setLayout(SpriteManager& sprites, TextLabel* font, int count,
                        const std::array<std::unique_ptr<MenuItemDef>, MenuLayout::kSlots>& items,
                        const SDL_Rect& origin)
{
    for (int i = 0; i < count && i < MenuLayout::kSlots; ++i) {
        const MenuItemDef* item = items[size_t(i)].get();
        if (item == nullptr)
            continue;
        auto button = std::make_unique<TextButton>(origin.x + item->rect.x, origin.y + item->rect.y, item->rect.w,
                                                   item->rect.h, Command::None);
        // Centred on the item where the font can measure it.
        const int measured = font != nullptr ? font->textWidth(item->caption) : 0;
        const int captionX = measured > 0 ? std::max(0, (int(item->rect.w) - measured) / 2) : item->captionX;
        button->setCaption(item->caption, font, Point(captionX, 0));
        // Without its picture the item draws nothing, but still takes clicks.
        button->loadFrames(sprites, kItemPicture, kItemKeyRgb);
        buttons_.add(std::move(button));
        items_.push_back(item->command);
    }
}

bool SubMenu::tick(DirtyRectList& screen)
{
    return buttons_.tick(screen);
}

bool SubMenu::render(DirtyRectList& screen)
{
    return buttons_.render(screen);
}

bool SubMenu::hover(int x, int y)
{
    return buttons_.hover(x, y);
}

int SubMenu::commandAt(int x, int y) const
{
    // The menu's items act on the menu itself: their buttons send no
    // command, the menu asks which item is under the point.
    const int i = buttons_.indexAt(x, y);
    return i < 0 ? MenuLayout::kNoItem : items_[size_t(i)];
}
