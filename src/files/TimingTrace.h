#pragma once
// Start-up and frame-cadence figures for the benchmark scripts. Silent
// unless the environment variable TESSARK_TIMING is set: to the launch
// time in microseconds since 1970 (the script's `date +%s%6N`), so that
// the figures count from the moment the program was started, or to
// anything else, so that they count from the first mark.

class TimingTrace {
public:
    static bool enabled();
    // "TIMING <what> <ms> ms" since the origin.
    static void mark(const char* what);
    // "TIMING <what> <value> <unit>".
    static void figure(const char* what, double value, const char* unit);
};
