#pragma once
// Reading and writing the fixed-width numbers of our file formats: bags and
// the profile are little-endian, the string file big-endian.

#include <cstdint>
#include <string>

class ByteOrder {
public:
    static uint32_t readLittle(const unsigned char* bytes, int count)
    {
        uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | bytes[i];
        return value;
    }
    static uint32_t readBig(const unsigned char* bytes, int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | bytes[i];
        return value;
    }
    static void appendLittle(std::string& out, uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            out.push_back(char((value >> (8 * i)) & 0xFF));
    }
    static void appendBig(std::string& out, uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            out.push_back(char((value >> (8 * i)) & 0xFF));
    }
};
