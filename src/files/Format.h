#pragma once
// printf-style formatting into a std::string of whatever length it needs.

#include <cstdarg>
#include <cstdint>
#include <string>

class Format {
public:
    static std::string str(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string vstr(const char* format, va_list args);
    // A whole number with a comma between each group of three digits:
    // 12,345; -1,000; 0. Every int64_t, the smallest included.
    static std::string grouped(int64_t value);
};
