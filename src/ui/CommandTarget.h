#pragma once
// What a button, a screen or a hot key talks to: it sends a command number
// (CMD_* in Glue/GameMessage.h) or one of the controller's messages (MSG_*)
// and learns whether it was carried out. The controller is the one in play;
// widgets never need to know that.

#include <cstdint>

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool command(int code) = 0;
    virtual bool message(int code, void* p1 = nullptr, uint32_t p2 = 0)
    {
        (void)code;
        (void)p1;
        (void)p2;
        return false;
    }
};
