/*
 * Holds the menu's items as one table of rows and sorts them into pages when a MenuLayout is
 * constructed. Each row names its page, and its place among that page's rows becomes its slot.
 */
#include "screens/MenuLayout.h"

#include "files/resourcestrings.h"

namespace {

struct Row {
    int page;
    int y;
    uint32_t caption;
    int captionX;
    int command;
    // The two defaults let rows without a state beside them stop after the command.
    int state = MenuLayout::kNoState;
    int stateDy = 0;
};

constexpr int kItemX = 222;
constexpr int kItemW = 356;
constexpr int kItemH = 49;

// Row order within a page is slot order, and a page has room for kSlots rows. The main page's rows
// are 70 apart and 49 high, which leaves 21 between items. The depth state's 35 is half that
// spacing, so it stands midway between the captions of its two items.
const Row kRows[] = {
    {MenuLayout::kMain, 103, 295, 132, MenuLayout::kShowVideo},
    {MenuLayout::kMain, 173, 302, 132, MenuLayout::kShowAudio},
    {MenuLayout::kMain, 243, 305, 134, MenuLayout::kShowGame},
    {MenuLayout::kMain, 313, 309, 121, MenuLayout::kResume},
    {MenuLayout::kMain, 383, 310, 101, MenuLayout::kMainMenu},
    {MenuLayout::kMain, 453, 311, 107, MenuLayout::kQuit},
    // Spaced as the main page is.
    {MenuLayout::kVideo, 103, 296, 104, MenuLayout::kFullScreen, MenuLayout::kFullScreenState},
    // The depth stands between its two items.
    {MenuLayout::kVideo, 173, 297, 66, MenuLayout::kDepthUp, MenuLayout::kDepthState, 35},
    {MenuLayout::kVideo, 243, 298, 47, MenuLayout::kDepthDown},
    {MenuLayout::kVideo, 313, 299, 120, MenuLayout::kShadows, MenuLayout::kShadowsState},
    {MenuLayout::kVideo, 383, 700, 146, MenuLayout::kTileLook, MenuLayout::kTileLookState},
    {MenuLayout::kVideo, 453, 312, 141, MenuLayout::kBack},
    {MenuLayout::kAudio, 128, 303, 87, MenuLayout::kEffectsVolume, MenuLayout::kEffectsVolumeState},
    {MenuLayout::kAudio, 208, 304, 138, MenuLayout::kMusicVolume, MenuLayout::kMusicVolumeState},
    {MenuLayout::kAudio, 368, 312, 141, MenuLayout::kBack},
    // Six items, spaced as the main page's.
    {MenuLayout::kGame, 103, 306, 93, MenuLayout::kMainMenu},
    {MenuLayout::kGame, 173, 307, 97, MenuLayout::kHighScores},
    {MenuLayout::kGame, 243, 540, 110, MenuLayout::kStatistics},
    {MenuLayout::kGame, 313, 308, 87, MenuLayout::kRestart},
    {MenuLayout::kGame, 383, 326, 130, MenuLayout::kCredits},
    {MenuLayout::kGame, 453, 312, 141, MenuLayout::kBack},
};

}  // namespace

MenuLayout::MenuLayout()
{
    for (const Row& row : kRows) {
        // A reference, so the increment at the end moves this page's next free slot: the second
        // video row goes to pages[1][1] and leaves counts[1] at 2. Slots from the count onwards
        // stay null.
        int& count = counts[size_t(row.page)];
        auto item = std::make_unique<MenuItemDef>();
        item->rect = SDL_Rect{Sint16(kItemX), Sint16(row.y), Uint16(kItemW), Uint16(kItemH)};
        item->captionX = row.captionX;
        item->caption = resourcestrings_get(row.caption);
        item->command = row.command;
        item->state = row.state;
        item->stateDy = row.stateDy;
        pages[size_t(row.page)][size_t(count)] = std::move(item);
        ++count;
    }
}
