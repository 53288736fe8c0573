/*
 * Builds the menu's pages once, from one table of rows. The first call of instance() runs the
 * constructor, which turns each row into an item on its page and looks up its caption by string
 * id. Later calls return the same object, so the captions stay as they were found then.
 */
#include "Mahjongg/MenuLayout.h"

#include "Util/resourcestrings.h"

namespace {

struct Row {
    int page;
    int y;
    uint32_t caption;
    int captionX;
    int command;
};

constexpr int kItemX = 222;
constexpr int kItemW = 356;
constexpr int kItemH = 49;

// Row order within a page is slot order, and the page value indexes the arrays directly. Rows are
// 70 apart on the main page and at least 80 on the others, so items 49 high never overlap.
const Row kRows[] = {
    {MenuLayout::kMain, 103, 295, 132, MenuLayout::kShowVideo},
    {MenuLayout::kMain, 173, 302, 132, MenuLayout::kShowAudio},
    {MenuLayout::kMain, 243, 305, 134, MenuLayout::kShowGame},
    {MenuLayout::kMain, 313, 309, 121, MenuLayout::kResume},
    {MenuLayout::kMain, 383, 310, 101, MenuLayout::kMainMenu},
    {MenuLayout::kMain, 453, 311, 107, MenuLayout::kQuit},
    {MenuLayout::kVideo, 128, 296, 65, MenuLayout::kFullScreen},
    {MenuLayout::kVideo, 208, 297, 62, MenuLayout::kDepthUp},
    {MenuLayout::kVideo, 288, 298, 65, MenuLayout::kDepthDown},
    {MenuLayout::kVideo, 368, 299, 53, MenuLayout::kShadows},
    {MenuLayout::kVideo, 448, 312, 141, MenuLayout::kBack},
    {MenuLayout::kAudio, 128, 303, 39, MenuLayout::kEffectsVolume},
    {MenuLayout::kAudio, 208, 304, 39, MenuLayout::kMusicVolume},
    {MenuLayout::kAudio, 368, 312, 141, MenuLayout::kBack},
    {MenuLayout::kGame, 128, 306, 93, MenuLayout::kMainMenu},
    {MenuLayout::kGame, 208, 307, 97, MenuLayout::kHighScores},
    {MenuLayout::kGame, 288, 308, 87, MenuLayout::kRestart},
    {MenuLayout::kGame, 368, 326, 130, MenuLayout::kCredits},
    {MenuLayout::kGame, 448, 312, 141, MenuLayout::kBack},
};

}  // namespace

const MenuLayout& MenuLayout::instance()
{
    static const MenuLayout layout;
    return layout;
}

MenuLayout::MenuLayout()
{
    for (const Row& row : kRows) {
        // A reference, so the increment below moves the page's next row on one slot: Video's Back
        // is its fifth row and lands in slot 4.
        int& count = counts[size_t(row.page)];
        auto item = std::make_unique<MenuItemDef>();
        item->rect = SDL_Rect{Sint16(kItemX), Sint16(row.y), Uint16(kItemW), Uint16(kItemH)};
        item->captionX = row.captionX;
        item->caption = resourcestrings_get(row.caption);
        item->command = row.command;
        pages[size_t(row.page)][size_t(count)] = std::move(item);
        ++count;
    }
}
