#pragma once
// A bag's header: where the data starts and the table of entries.

#include "files/WadEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CStructStorageHeader {
public:
    uint32_t headerSize = 0;
    std::vector<std::unique_ptr<WadEntry>> entries;

    // The first entry whose name equals name, ignoring ASCII case.
    const WadEntry* find(const std::string& name) const;
};
