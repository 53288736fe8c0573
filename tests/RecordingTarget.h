#pragma once
// Stands in for the controller where widgets send commands: remembers each
// command and answers as the test says.

#include "CommandTarget.h"

#include <vector>

class RecordingTarget : public CommandTarget {
public:
    bool command(int code) override
    {
        commands.push_back(code);
        return accept;
    }

    std::vector<int> commands;
    bool accept = true;
};
