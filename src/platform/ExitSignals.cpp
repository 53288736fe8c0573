#include "platform/ExitSignals.h"

#include <signal.h>

#include <initializer_list>

namespace {

// Written by the handler, read by the frame loop: all a handler may touch.
volatile sig_atomic_t arrived = 0;

void onExitSignal(int)
{
    arrived = 1;
}

}  // namespace

void ExitSignals::watch()
{
    struct sigaction action;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a wait for input ends at once
    action.sa_handler = onExitSignal;
    for (int signal : {SIGHUP, SIGQUIT})
        sigaction(signal, &action, nullptr);
}

bool ExitSignals::requested()
{
    return arrived != 0;
}

void ExitSignals::clear()
{
    arrived = 0;
}
