#include "files/TimingTrace.h"

#include "files/Diagnostics.h"

#include <cstdlib>
#include <ctime>

namespace {

// Launch times are read as microseconds since 1970; anything below this
// (about the year 2001) is just "on".
constexpr long long kEarliestLaunch = 1000000000000000LL;

// Microseconds since 1970 on the wall clock, as the scripts read it.
long long wallMicros()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000LL + now.tv_nsec / 1000;
}

struct Origin {
    bool on = false;
    long long micros = 0;
};

const Origin& origin()
{
    static const Origin value = [] {
        Origin o;
        const char* setting = std::getenv("TESSARK_TIMING");
        o.on = setting != nullptr && setting[0] != '\0';
        if (!o.on)
            return o;
        char* end = nullptr;
        const long long launch = std::strtoll(setting, &end, 10);
        const bool isLaunchTime = end != setting && *end == '\0' && launch >= kEarliestLaunch;
        o.micros = isLaunchTime ? launch : wallMicros();
        return o;
    }();
    return value;
}

}  // namespace

bool TimingTrace::enabled()
{
    return origin().on;
}

void TimingTrace::mark(const char* what)
{
    if (!enabled())
        return;
    Diagnostics::print("TIMING %s %.1f ms\n", what, double(wallMicros() - origin().micros) / 1000.0);
}

void TimingTrace::figure(const char* what, double value, const char* unit)
{
    if (enabled())
        Diagnostics::print("TIMING %s %.2f %s\n", what, value, unit);
}
