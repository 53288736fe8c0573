/*
 * Sends each message to the sink in place or, without one, to standard output, where a copy also
 * goes into a fixed ring for crash reports. Silences and captures work by changing one shared
 * output state for as long as they live. Captured text does not enter the ring.
 */
#include "files/Diagnostics.h"

#include "files/Format.h"

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

struct Output {
    std::function<void(const std::string&)> sink;
    // Silenced: nothing is even formatted.
    int muted = 0;
};

Output& output()
{
    // Built on first use, so a message printed while another file's static objects are being
    // constructed finds it ready.
    static Output current;
    return current;
}

// The tail of what went to standard output: our own messages, kept in a
// ring so that a crash report can show the last of them.
constexpr size_t kRecentBytes = 4096;
char recent[kRecentBytes];
// The next byte to write and, once wrapped, also the oldest: after 5000 bytes it is 904.
size_t recentEnd = 0;
bool recentWrapped = false;

void remember(const char* text, size_t size)
{
    for (size_t i = 0; i < size; ++i) {
        recent[recentEnd] = text[i];
        if (++recentEnd == kRecentBytes) {
            recentEnd = 0;
            recentWrapped = true;
        }
    }
}

void toStdout(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    remember(text.data(), text.size());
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
    const std::string text = Format::vstr(format, args);
    va_end(args);
    toStdout(text);
}

void Diagnostics::write(const std::string& text)
{
    Output& out = output();
    if (out.muted > 0)
        return;
    if (out.sink)
        out.sink(text);
    else
        toStdout(text);
}

void Diagnostics::writeRecent(int fd)
{
    // Once wrapped, the older part runs from recentEnd to the array's end, so it goes first.
    if (recentWrapped && ::write(fd, recent + recentEnd, kRecentBytes - recentEnd) < 0)
        return;
    if (::write(fd, recent, recentEnd) < 0)
        return;
}

Diagnostics::Sink Diagnostics::_setSink(Sink replacement)
{
    Sink previous = std::move(output().sink);
    output().sink = std::move(replacement);
    return previous;
}

Diagnostics::Silence::Silence()
{
    // A count rather than a flag, so that nested silences end only with the last one.
    ++output().muted;
}

Diagnostics::Silence::~Silence()
{
    --output().muted;
}

Diagnostics::Capture::Capture() : previous_(_setSink([this](const std::string& text) { text_ += text; })) {}

Diagnostics::Capture::~Capture()
{
    // Captures must end in the reverse order of their making, since each puts back the sink it
    // found.
    _setSink(std::move(previous_));
}

std::string Diagnostics::Capture::take()
{
    std::string text;
    text.swap(text_);
    return text;
}
