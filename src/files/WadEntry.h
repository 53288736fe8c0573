#pragma once
// One entry of a bag archive's header table.

#include <cstdint>
#include <string>

struct WadEntry {
    uint32_t size = 0;    // bytes of data
    uint32_t offset = 0;  // file offset of the first byte, from the sizes before it
    std::string name;     // relative path with backslashes, as stored
};
