#include "platform/DisplayLoss.h"

#include "files/Diagnostics.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <unistd.h>
#include <utility>

namespace {

DisplayLoss::Save saveOnLoss = nullptr;

int xIoError(Display* display)
{
    return DisplayLoss::onLost(display);
}

}  // namespace

void DisplayLoss::watch(Save save)
{
    saveOnLoss = std::move(save);
    XSetIOErrorHandler(xIoError);
}

void DisplayLoss::renew()
{
    if (saveOnLoss != nullptr)
        XSetIOErrorHandler(xIoError);
}

int DisplayLoss::onLost(void*)
{
    // Xlib must not be called again from here, and the process must not
    // return into it: save once, then leave without the exit handlers,
    // which would talk to the display that is gone.
    static bool saving = false;
    if (!saving) {
        saving = true;
        Diagnostics::print("WARNING: the display went away; saving and leaving\n");
        if (saveOnLoss != nullptr)
            saveOnLoss();
        Diagnostics::print("Saved; leaving\n");
    }
    std::fflush(stdout);
    _exit(0);
}
