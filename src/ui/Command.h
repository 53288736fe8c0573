#pragma once
// What a button, a menu item or a hot key asks of the game. The numbers
// are the ones the game has always given its commands; the backgrounds'
// toggles send Background0 + n for background n.

#include <cstdint>

enum class Command : int32_t {
    // A button that asks for nothing (a locked toggle past the last
    // background).
    None = -1,
    RestartLevel = 0,
    Reshuffle = 1,
    Undo = 2,
    Hint = 3,
    ToggleMenu = 4,
    About = 5,
    Help = 6,
    StartBoard = 7,
    CloseScreen = 8,
    Quit = 11,
    NextLayout = 12,
    PrevLayout = 13,
    GameSelect = 14,
    Play = 15,
    BackgroundSelect = 16,
    ModeSingle = 17,
    ModeContinue = 18,
    ModeNewJourney = 19,
    Background0 = 20,  // to BackgroundLast: one for each background
    BackgroundLast = 32,
    Easy = 33,
    Normal = 34,
    Hard = 35,
    ScreenStart = 36,
    ScreenPrevious = 37,
    ScreenNext = 38,
    ScreenClose = 39,
    // Pauses a level in play, or plays on (key P).
    Pause = 40,
    // Undoes the pairs taken since the last board that could be cleared
    // (key B).
    WayBack = 41,
    // Takes the pair undone last again (keys Y, Ctrl+Y, Ctrl+Shift+Z).
    Redo = 42,
    // A new deal of the Single game's layout, or the game select from a
    // Journey (key N); asks first when a board in progress would be lost.
    NewGame = 43,
    // The question popup's answers.
    QuestionYes = 44,
    QuestionNo = 45,
    // The statistics screen: opened (from the game select or the menu),
    // closed back to where it was opened, and its table shown for the
    // difficulty before or after the one shown (round the three).
    ShowStatistics = 46,
    CloseStatistics = 47,
    StatisticsEasier = 48,
    StatisticsHarder = 49,
};

// The toggle command of background n; None for a number no background has.
constexpr Command backgroundCommand(int n)
{
    return n >= 0 && n <= int(Command::BackgroundLast) - int(Command::Background0)
               ? Command(int(Command::Background0) + n)
               : Command::None;
}

// The background a command chooses; -1 when it chooses none.
constexpr int backgroundOf(Command command)
{
    return command >= Command::Background0 && command <= Command::BackgroundLast
               ? int(command) - int(Command::Background0)
               : -1;
}
