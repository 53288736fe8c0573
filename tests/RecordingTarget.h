#pragma once
// Stands in for the controller where widgets send commands and messages:
// remembers each and answers as the test says.

#include "ui/CommandTarget.h"

#include <cstdint>
#include <utility>
#include <vector>

class RecordingTarget : public CommandTarget {
public:
    bool command(int code) override
    {
        commands.push_back(code);
        return accept;
    }
    bool message(int code, void* p1, uint32_t p2) override
    {
        (void)p2;
        messages.emplace_back(code, reinterpret_cast<intptr_t>(p1));
        return accept;
    }

    std::vector<int> commands;
    std::vector<std::pair<int, intptr_t>> messages;  // code, first parameter
    bool accept = true;
};
