#pragma once
// Records.dat: the player's records per layout and difficulty, beside the
// profile. Little-endian:
//
//   "TSKR", version (1), length of the body, the body, CRC-32 of all before
//   body: the number of records that follow, then per record its layout
//         (0 to 64) and difficulty (0 to 2), a byte each, then played,
//         cleared, best time in ms, best score, last played (seconds since
//         1970, 64 bits), streak and best streak. Only records with
//         something in them are written, each layout and difficulty once.
//
// Every value is checked on reading: a file that holds anything a game
// could not have written (a count past the body, a clear that was never
// played, a streak longer than the best, a record twice...) is damaged
// and nothing of it is taken. Written through a temporary file and renamed,
// so a crash while saving leaves the previous copy.

#include "rules/RecordBook.h"

#include <cstdint>
#include <string>

class RecordsFile {
public:
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kRecordBytes = 2 + 4 * 4 + 8 + 2 * 4;
    // The earliest and the latest time a record may say it was last played:
    // 2000-01-01 and 2100-01-01 (UTC). 0 is "not known".
    static constexpr int64_t kEarliestTime = 946684800;
    static constexpr int64_t kLatestTime = 4102444800;

    enum class ReadResult { Loaded, Missing, Damaged };

    // Missing and Damaged leave `book` as it was. Damaged: `problem` says
    // what is wrong ("is cut short", "fails its checksum", ...), to follow
    // the file's name in a message.
    static ReadResult read(const std::string& path, RecordBook& book, std::string& problem);
    // On failure `whyNot`, when given, says why in plain words for the
    // player; the previous file stays.
    static bool write(const std::string& path, const RecordBook& book, std::string* whyNot = nullptr);
    // The bytes write() puts in the file, and their reading; for the two
    // above, the tests and the fuzzer.
    static std::string encode(const RecordBook& book);
    static bool decode(const std::string& bytes, RecordBook& book, std::string& problem);

    // Puts a damaged file aside as path + kDamagedSuffix, replacing an older
    // one, so that the next save does not write over what the player had.
    // False when it could not be moved.
    static constexpr const char* kDamagedSuffix = ".damaged";
    static bool setAside(const std::string& path);
};
