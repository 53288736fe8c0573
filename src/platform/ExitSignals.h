#pragma once
// Hang-up and quit signals end the game as a window close does: the frame
// loop sees the request, leaves, and the game saves on its way out. A
// desktop logout or a closed terminal must not cost the level in hand.

class ExitSignals {
public:
    // Installs the handlers for SIGHUP and SIGQUIT.
    static void watch();
    // True once one of them has arrived.
    static bool requested();
    // Forgets an arrival (for tests).
    static void clear();
};
