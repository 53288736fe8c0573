#pragma once
// printf-style formatting into a std::string of whatever length it needs.

#include <string>

class Format {
public:
    static std::string str(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
