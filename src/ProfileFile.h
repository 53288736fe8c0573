#pragma once
// PlayerProfile.dat: a version word (4) and the Journey's progress record,
// 40 bytes, little-endian.

#include "ProgressRecord.h"

#include <cstdint>
#include <string>

class ProfileFile {
public:
    static constexpr uint32_t kVersion = 4;
    static constexpr size_t kSize = 40;

    enum class ReadResult { Loaded, Missing, Damaged };

    // On Damaged the message is printed and the record holds whatever was
    // read before the failure.
    static ReadResult read(const std::string& path, ProgressRecord& journey);

    // The previous profile survives a write that fails part-way.
    static bool write(const std::string& path, const ProgressRecord& journey);
};
