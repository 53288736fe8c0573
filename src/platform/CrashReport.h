#pragma once
// What the game leaves behind when it dies on a fatal signal (a crash, an
// abort): a report in the player's folder with the signal, the stack as far
// as the system can tell it, the game's version and the last lines it
// printed, and a line on standard error saying where the report is. The
// game then ends at once, as the signal would have ended it: nothing is
// saved from a broken state, so the profile on disk stays as it was.

#include <string>

class CrashReport {
public:
    static constexpr const char* kFileName = "tessark-crash.txt";

    // Prepares the report's path in `folder` and takes over the fatal
    // signals (segmentation fault, bus error, floating-point error, illegal
    // instruction, abort).
    static void install(const std::string& folder, const std::string& version);
    // The report's path ("" before install).
    static const std::string& path();
};
