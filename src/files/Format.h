#pragma once
// printf-style formatting into a std::string of whatever length it needs.

#include <cstdarg>
#include <string>

class Format {
public:
    static std::string str(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static std::string vstr(const char* format, va_list args);
};
