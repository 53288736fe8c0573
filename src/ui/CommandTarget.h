#pragma once
// What a button, a screen or a hot key talks to: it sends a command, or a
// request carried out now or posted for later, and learns whether it was
// carried out. The controller is the one in play; widgets never need to
// know that.

#include "ui/Command.h"
#include "ui/Request.h"

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool command(Command command) = 0;
    virtual bool request(const Request& request)
    {
        (void)request;
        return false;
    }
    // Carried out later in the same pass of the frame loop, after the input
    // already waiting; false when it cannot be queued.
    virtual bool post(const Request& request)
    {
        (void)request;
        return false;
    }
};
