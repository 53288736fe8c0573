/*
 * Builds strings in two ways: str and vstr measure the text with one vsnprintf pass and fill it
 * with a second, while grouped writes its digits from the right.
 */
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
    // The measuring pass uses up its argument list, so it gets a copy and the second pass the
    // original.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        // One extra byte holds the terminating null, cut off again below.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    return text;
}

std::string Format::grouped(int64_t value)
{
    // The magnitude as unsigned, so that the smallest value has one too.
    const bool negative = value < 0;
    uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string digits;
    int inGroup = 0;
    // Running at least once gives 0 its digit. For 12345 the string grows 5, 45, 345, then 2,345
    // and 12,345.
    do {
        if (inGroup == 3) {
            digits.insert(digits.begin(), ',');
            inGroup = 0;
        }
        digits.insert(digits.begin(), char('0' + magnitude % 10));
        magnitude /= 10;
        ++inGroup;
    } while (magnitude != 0);
    if (negative)
        digits.insert(digits.begin(), '-');
    return digits;
}
