#pragma once
// What the board, the screens and the menu ask of the game beyond a
// command, each a small type of its own. A request is either carried out
// at once (CommandTarget::request) or posted for later in the same pass of
// the frame loop, behind the input already waiting (CommandTarget::post).

#include "rules/Point.h"

#include <variant>

namespace request {

// Screens.
struct ShowScreen {
    int screen;
};
// The layout screen's start: play begins, timed from here.
struct StartPlay {};
struct CloseScreenIfOpen {};
// Back to the game-select screen, the journey's board kept for later.
struct MainMenu {};
struct LayoutSelect {};
struct NextLevel {};
struct ResetJourney {};
// The credits, with the menu's click.
struct About {};
struct RestartLevel {};
// The high-score table, and where its close goes back to: the menu's Game
// page, the end of the journey (which then starts afresh), or nowhere.
enum class HighScoresFrom { Elsewhere, GamePage, JourneyEnd };
struct ShowHighScores {
    HighScoresFrom from;
};
struct LeaveHighScores {};

// The menu's settings.
struct ToggleFullScreen {};
struct ChangeDepth {
    int step;
};
struct ToggleShadows {};
struct StepEffectsVolume {};
struct StepMusicVolume {};
struct StepTileLook {};

// The board.
struct PairTaken {
    Point first;  // the two tiles' places on the screen
    Point second;
};
struct BoardCleared {};
struct NoMovesLeft {};

// The game's own: a stage's wallpaper earned, a frame wanted now, the end.
struct AwardWallpaper {
    int stage;
};
struct FrameNow {};
struct Quit {};

}  // namespace request

using Request = std::variant<request::ShowScreen, request::StartPlay, request::CloseScreenIfOpen, request::MainMenu,
                             request::LayoutSelect, request::NextLevel, request::ResetJourney, request::About,
                             request::RestartLevel, request::ShowHighScores, request::LeaveHighScores,
                             request::ToggleFullScreen, request::ChangeDepth,
                             request::ToggleShadows, request::StepEffectsVolume, request::StepMusicVolume,
                             request::StepTileLook, request::PairTaken, request::BoardCleared, request::NoMovesLeft,
                             request::AwardWallpaper, request::FrameNow, request::Quit>;
