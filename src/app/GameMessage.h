#pragma once
// The numbers that cross the game's modules, each defined here and nowhere
// else: the messages the controller understands (each carries one
// pointer-sized and one 32-bit parameter), the commands that buttons and hot
// keys send, and the codes of the user events that objects post instead of
// changing the screen inside a click.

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

// Command numbers that buttons and hot keys send (CommandTarget::command).
enum GameCommand : int {
    CMD_RESTART_LEVEL = 0,
    CMD_RESHUFFLE = 1,
    CMD_UNDO = 2,
    CMD_HINT = 3,
    CMD_TOGGLE_MENU = 4,
    CMD_ABOUT = 5,
    CMD_HELP = 6,
    CMD_START_BOARD = 7,
    CMD_CLOSE_SCREEN = 8,
    CMD_QUIT = 11,
    CMD_NEXT_LAYOUT = 12,
    CMD_PREV_LAYOUT = 13,
    CMD_GAME_SELECT = 14,
    CMD_PLAY = 15,
    CMD_BACKGROUND_SELECT = 16,
    CMD_MODE_SINGLE = 17,
    CMD_MODE_CONTINUE = 18,
    CMD_MODE_NEW_JOURNEY = 19,
    CMD_BACKGROUND_0 = 20,  // to 32: background n is CMD_BACKGROUND_0 + n
    CMD_EASY = 33,
    CMD_NORMAL = 34,
    CMD_HARD = 35,
    CMD_SCREEN_START = 36,
    CMD_SCREEN_PREVIOUS = 37,
    CMD_SCREEN_NEXT = 38,
    CMD_SCREEN_CLOSE = 39,
};

// User-event codes: the frame loop's tick, and requests handled by the
// controller in a later frame.
enum UserEventCode : int {
    UE_TICK = 24,
    UE_TOGGLE_FULLSCREEN = 26,
    UE_CHANGE_DEPTH = 27,
    UE_TOGGLE_SHADOWS = 28,
    UE_EFFECTS_VOLUME = 29,
    UE_MUSIC_VOLUME = 30,
    UE_MAIN_MENU = 31,
    UE_RESTART_LEVEL = 32,
    UE_HIGH_SCORES = 33,
    UE_ABOUT = 34,
    UE_MATCH = 36,
    UE_STAGE_WON = 37,
    UE_CLOSE_SCREEN = 38,
};
