/*
 * Fills the panel's fixed tables in the initializer list, then reads the tooltips from the string
 * table in the body. The button, picture and tooltip entries belong together by position, in the
 * order of the Button enum, so a button added or moved has to change in all three tables.
 */
#include "screens/PanelLayout.h"

#include "ui/Command.h"
#include "files/resourcestrings.h"

PanelLayout::PanelLayout()
    : buttons{{{586, 91, 65, 65, Command::Reshuffle},
               {643, 91, 65, 65, Command::Hint},
               {374, 91, 65, 65, Command::Undo},
               {315, 91, 65, 65, Command::ToggleMenu},
               {987, 131, 37, 37, Command::Help},
               {0, 131, 37, 37, Command::Quit}}},
      pictures{{"Backgrounds\\Backdrop_Panel_01.png", "Backgrounds\\Backdrop_Panel_02.png",
                "Backgrounds\\Backdrop_Panel_03.png", "Backgrounds\\Backdrop_Panel_06.png",
                "Backgrounds\\Backdrop_Panel_05.png", "Backgrounds\\Backdrop_Panel_07.png"}},
      labels{{{18, 255, 255, 128, 0, 146, 132}, {18, 255, 255, 128, 0, 232, 132}, {18, 255, 255, 128, 0, 822, 132}}},
      // The clock reads as it will in play from the first frame on.
      initialTexts{{"00:00", "144", "    0"}},
      labelAreas{{{126, 104, 92, 55}, {220, 104, 70, 55}, {804, 104, 100, 55}}},
      calendarArea{435, 19, 158, 149},
      tilesBox{222, 108, 66, 49},
      levelPiecesPoint(443, 27),
      fullMoonPoint(476, 61),
      moonPoints{{Point(515, 36), Point(540, 49), Point(553, 73), Point(554, 100), Point(541, 125), Point(516, 139),
                  Point(489, 139), Point(464, 125), Point(450, 100), Point(451, 73), Point(464, 48),
                  Point(488, 35)}}
{
    // Button i takes string 315 + i, so kReshuffle gets 315 and kQuit 320. The undo entry, read as
    // 317 here, is replaced just below.
    for (int i = 0; i < kButtons; ++i)
        toolTips[size_t(i)] = resourcestrings_get(uint32_t(315 + i));
    // The undo button names the redo key beside its own.
    toolTips[kUndo] = resourcestrings_get(kUndoRedoTip);
}
