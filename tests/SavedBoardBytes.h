#pragma once
// Where the fields of a saved board's bytes lie, and how a test changes
// them and makes the checksum right again, so that what lies behind the
// checksum is what is tested.
#include "files/ByteOrder.h"
#include "files/Checksum.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace savedboardbytes {

constexpr size_t kVersionAt = 4;
constexpr size_t kBodyLengthAt = 8;
constexpr size_t kJourneyAt = 12;                         // nine words
constexpr size_t kTileSetAt = kJourneyAt + 9 * 4;         // then the clock and eight counters
constexpr size_t kBricksAt = kTileSetAt + 4 + 4 + 8 * 4;  // the count, then 12 bytes a brick
constexpr size_t kFirstBrickAt = kBricksAt + 4;

inline void reseal(std::string& bytes)
{
    bytes.resize(bytes.size() - 4);
    ByteOrder::appendLittle(bytes, Checksum::crc32(bytes.data(), bytes.size()), 4);
}

inline void putWordAt(std::string& bytes, size_t at, uint32_t value)
{
    std::string word;
    ByteOrder::appendLittle(word, value, 4);
    bytes.replace(at, 4, word);
}

}  // namespace savedboardbytes
