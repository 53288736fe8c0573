#pragma once
// What a button or a hot key talks to: it sends a command number (CMD_* in
// Glue/GameMessage.h) and learns whether it was carried out. The controller
// is the one in play; widgets never need to know that.

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool command(int code) = 0;
};
