#include "Util/Diagnostics.h"

#include "Util/Format.h"

#include <cstdarg>
#include <cstdio>

namespace {

Diagnostics::Sink& sink()
{
    static Diagnostics::Sink current;
    return current;
}

}  // namespace

void Diagnostics::print(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = Format::vstr(format, args);
    va_end(args);
    write(text);
}

void Diagnostics::write(const std::string& text)
{
    if (sink())
        sink()(text);
    else
        std::fwrite(text.data(), 1, text.size(), stdout);
}

Diagnostics::Sink Diagnostics::setSink(Sink replacement)
{
    Sink previous = std::move(sink());
    sink() = std::move(replacement);
    return previous;
}

Diagnostics::Silence::Silence() : previous_(setSink([](const std::string&) {})) {}

Diagnostics::Silence::~Silence()
{
    setSink(std::move(previous_));
}

Diagnostics::Capture::Capture() : previous_(setSink([this](const std::string& text) { text_ += text; })) {}

Diagnostics::Capture::~Capture()
{
    setSink(std::move(previous_));
}

std::string Diagnostics::Capture::take()
{
    std::string text;
    text.swap(text_);
    return text;
}
