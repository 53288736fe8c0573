#pragma once
// The messages the controller understands; each carries one pointer-sized
// and one 32-bit parameter.

enum GameMessage : int {
    MSG_SHOW_SCREEN = 0,
    MSG_INIT = 1,
    MSG_NEW_BOARD = 2,
    MSG_SHUTDOWN = 3,
    MSG_RESET_JOURNEY = 4,
    MSG_TICK = 5,
    MSG_RENDER = 6,
    MSG_MOUSE_DOWN = 7,
    MSG_MOUSE_MOVE = 8,
    MSG_KEY_DOWN = 9,
    MSG_BOARD_CLEARED = 10,
    MSG_STAGE_PASSED = 11,
    MSG_JOURNEY_END = 12,
    MSG_CLOSE_SCREEN = 13,
    MSG_GAME_SELECT = 14,
    MSG_MATCH_FOUND = 15,
    MSG_AWARD_WALLPAPER = 16,
    MSG_LAYOUT_SELECT = 17,
    MSG_SHOW_SCREEN_ID = 18,
    MSG_CLOSE_SCREEN_IF_OPEN = 19,
    MSG_NEXT_LEVEL = 20,
    MSG_QUIT = 22,
};

// The user-event code of the frame loop's tick.
constexpr int UE_TICK = 24;
