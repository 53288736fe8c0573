/*
 * Sends printed text to stdout or to a replaceable sink, through one Output shared by the whole
 * program. Silence and Capture change that shared state for as long as they live, so nested
 * captures must end in reverse order to put the right sink back.
 */
#include "Util/Diagnostics.h"

#include "Util/Format.h"

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>

namespace {

struct Output {
    std::function<void(const std::string&)> sink;
    // Silenced: nothing is even formatted.
    int muted = 0;
};

// Made at first use, so static objects elsewhere can print during their own construction.
Output& output()
{
    static Output current;
    return current;
}

}  // namespace

void Diagnostics::print(const char* format, ...)
{
    Output& out = output();
    if (out.muted > 0)
        return;
    va_list args;
    va_start(args, format);
    if (out.sink) {
        const std::string text = Format::vstr(format, args);
        va_end(args);
        out.sink(text);
        return;
    }
    std::vfprintf(stdout, format, args);
    va_end(args);
}

void Diagnostics::write(const std::string& text)
{
    Output& out = output();
    if (out.muted > 0)
        return;
    if (out.sink)
        out.sink(text);
    else
        std::fwrite(text.data(), 1, text.size(), stdout);
}

Diagnostics::Sink Diagnostics::_setSink(Sink replacement)
{
    Sink previous = std::move(output().sink);
    output().sink = std::move(replacement);
    return previous;
}

Diagnostics::Silence::Silence()
{
    // A count rather than a flag, so an inner Silence ending leaves the outer one in force.
    ++output().muted;
}

Diagnostics::Silence::~Silence()
{
    --output().muted;
}

Diagnostics::Capture::Capture() : previous_(_setSink([this](const std::string& text) { text_ += text; })) {}

Diagnostics::Capture::~Capture()
{
    _setSink(std::move(previous_));
}

std::string Diagnostics::Capture::take()
{
    std::string text;
    text.swap(text_);
    return text;
}
