#pragma once
// Where everything of the HUD panel sits, what its buttons send and show,
// and how its labels look: fixed tables for a panel 1024 pixels wide,
// positions from the panel's top-left corner. Built on first use.

#include "rules/Point.h"
#include "ui/Command.h"

#include <array>
#include <cstdint>
#include <string>

struct PanelButtonDef {
    int32_t x, y, w, h;
    Command command;
};

struct PanelArea {
    int32_t x, y, w, h;
};

struct PanelLabelDef {
    int32_t size;
    int32_t red, green, blue, fourth;
    int32_t x, y;
};

class PanelLayout {
public:
    static constexpr int kButtons = 6;
    static constexpr int kLabels = 3;
    static constexpr int kMoons = 12;
    enum Button { kReshuffle = 0, kHint = 1, kUndo = 2, kMenu = 3, kHelp = 4, kQuit = 5 };
    enum Label { kClock = 0, kTilesLeft = 1, kScore = 2 };

    std::array<PanelButtonDef, kButtons> buttons;
    // From the string table, ids 315 to 320; the undo button's is 480.
    std::array<std::string, kButtons> toolTips;
    static constexpr uint32_t kUndoRedoTip = 480;
    std::array<const char*, kButtons> pictures;
    std::array<PanelLabelDef, kLabels> labels;
    std::array<const char*, kLabels> initialTexts;
    // The clock, tiles and score readouts with their engraved captions
    // ("Time", "Tiles", "Score"), as the panel's picture draws them: no
    // tooltip covers them.
    std::array<PanelArea, kLabels> labelAreas;
    // The calendar's ring, moons and level pieces: no tooltip covers it
    // either.
    PanelArea calendarArea;
    // The tiles-left box with its caption: its tooltip tells the pairs
    // that can be taken.
    PanelArea tilesBox;
    Point levelPiecesPoint;
    Point fullMoonPoint;
    std::array<Point, kMoons> moonPoints;

    // The places, with the tooltips from the string table, read now.
    PanelLayout();
};
