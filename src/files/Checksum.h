#pragma once
// CRC-32 (the polynomial of zip and PNG), for files that must tell a
// damaged copy from a sound one.

#include <cstddef>
#include <cstdint>

class Checksum {
public:
    static uint32_t crc32(const char* bytes, size_t size, uint32_t crc = 0)
    {
        return crc32(reinterpret_cast<const unsigned char*>(bytes), size, crc);
    }
    static uint32_t crc32(const unsigned char* bytes, size_t size, uint32_t crc = 0)
    {
        crc = ~crc;
        for (size_t i = 0; i < size; ++i) {
            crc ^= bytes[i];
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    }
};
