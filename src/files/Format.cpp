#include "files/Format.h"

#include <cstdio>

std::string Format::str(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = vstr(format, args);
    va_end(args);
    return text;
}

std::string Format::vstr(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    return text;
}
