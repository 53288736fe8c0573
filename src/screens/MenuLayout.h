#pragma once
// The in-game menu's pages: where each item sits (from the menu's top-left
// corner), its caption and where the caption sits on it, what it does, and
// which setting's state stands beside it. Built on first use; captions come
// from the string table then.

#include "platform/Graphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct MenuItemDef {
    SDL_Rect rect;
    int32_t captionX;  // where the caption starts when it cannot be measured; else it is centred
    std::string caption;
    int32_t command;
    int32_t state;     // the setting the item changes, shown beside it (MenuLayout::State)
    int32_t stateDy;   // how far below the item's caption its state stands
};

class MenuLayout {
public:
    static constexpr int kPages = 4;
    static constexpr int kSlots = 7;
    enum Page { kMain = 0, kVideo = 1, kAudio = 2, kGame = 3 };
    // What an item does (Menu::click).
    enum Command : int32_t {
        kShowVideo = 0,
        kShowAudio = 1,
        kShowGame = 2,
        kResume = 3,
        kQuit = 4,
        kBack = 5,
        kFullScreen = 6,
        kDepthUp = 7,
        kDepthDown = 8,
        kShadows = 9,
        kEffectsVolume = 10,
        kMusicVolume = 11,
        kMainMenu = 12,
        kHighScores = 13,
        kRestart = 14,
        kCredits = 15,
        kNoItem = 16,
        kTileLook = 17,
        kStatistics = 18,
    };
    // The settings the Video and Audio pages show beside their items.
    enum State : int32_t {
        kNoState = 0,
        kFullScreenState,
        kDepthState,
        kShadowsState,
        kEffectsVolumeState,
        kMusicVolumeState,
        kTileLookState,
    };
    // Where a state stands: this far right of its item's right edge.
    static constexpr int kStateGap = 18;

    std::array<std::array<std::unique_ptr<MenuItemDef>, kSlots>, kPages> pages;
    std::array<int, kPages> counts{};

    // The items with their captions from the string table, read now.
    MenuLayout();
};
