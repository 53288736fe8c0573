#pragma once
// Stands in for the controller where widgets send commands and requests:
// remembers each and answers as the test says.

#include "ui/CommandTarget.h"

#include <string>
#include <vector>

// A request as a test compares it: its kind and its figures.
std::string describe(const Request& request);

class RecordingTarget : public CommandTarget {
public:
    bool command(Command code) override
    {
        commands.push_back(code);
        return accept;
    }
    bool request(const Request& asked) override
    {
        requests.push_back(describe(asked));
        return accept;
    }
    bool post(const Request& asked) override
    {
        posted.push_back(describe(asked));
        return accept;
    }

    std::vector<Command> commands;
    std::vector<std::string> requests;  // carried out at once
    std::vector<std::string> posted;    // for later
    bool accept = true;
};
