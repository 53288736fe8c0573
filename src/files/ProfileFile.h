#pragma once
// PlayerProfile.dat: a version word (4) and the Journey's progress record,
// 40 bytes, little-endian.

#include "rules/ProgressRecord.h"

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

    // The previous profile survives a write that fails part-way. On
    // failure `whyNot`, when given, says why in plain words for the player
    // ("the disk is full").
    static bool write(const std::string& path, const ProgressRecord& journey, std::string* whyNot = nullptr);

    // A profile that could not be read whole is copied, byte for byte, to
    // its path + kDamagedSuffix before the game writes a new one over it,
    // so that nothing the player had is lost for good: a cut file keeps the
    // fields past the cut, a profile of another version keeps all of it.
    // False when there was nothing to copy or the copy failed.
    static constexpr const char* kDamagedSuffix = ".damaged";
    static bool keepDamagedCopy(const std::string& path);
};
