/*
 * Turns a book of records into a checksummed block of bytes and back, and moves that block to and
 * from disk. encode and decode work in memory alone; read and write wrap them with the file
 * access. decode goes from the outside in, through magic, version, lengths, checksum, count and
 * then the records, so that each step reads only bytes an earlier step has shown to be there.
 * setAside stands apart: it moves a damaged file out of the way and has to run before the next
 * write to the same path.
 */
#include "files/RecordsFile.h"

#include "files/AtomicFile.h"
#include "files/ByteOrder.h"
#include "files/Checksum.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"
#include "files/Format.h"
#include "files/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kMagic[4] = {'T', 'S', 'K', 'R'};
constexpr size_t kHeader = 12;  // magic, version, body length
constexpr size_t kTrailer = 4;  // checksum
constexpr size_t kMostRecords = size_t(RecordBook::kLayouts) * RecordBook::kDifficulties;
// A book with no records comes to 20 bytes: 12 of header, 4 for the count and 4 of checksum. Each
// record adds 34.
constexpr size_t kLargestFile = kHeader + 4 + kMostRecords * RecordsFile::kRecordBytes + kTrailer;

void putWord(std::string& out, uint32_t value)
{
    ByteOrder::appendLittle(out, value, 4);
}

// Does not check the size itself, so the caller must know that at + 4 bytes exist.
uint32_t wordAt(const std::string& bytes, size_t at)
{
    return ByteOrder::readLittle(reinterpret_cast<const unsigned char*>(bytes.data() + at), 4);
}

bool empty(const LayoutRecord& r)
{
    return r == LayoutRecord{};
}

// Empty when a game could have written the record, else what is wrong with
// it, in the words of the other problems.
std::string recordProblem(const LayoutRecord& r)
{
    // encode skips empty records, so one found in a file did not come from it. Past the next two
    // tests, 0 < played and cleared <= played hold: 6 clears of 5 boards stop here.
    if (empty(r))
        return "holds an empty record";
    if (r.played == 0)
        return "holds a record never played";
    if (r.cleared > r.played)
        return Format::str("holds %u clears of %u boards played", unsigned(r.cleared), unsigned(r.played));
    // Without a clear both bests must be zero; with one, the time must be at least 1 ms. A score
    // of zero is fine either way.
    if (r.cleared == 0 && (r.bestTimeMs != 0 || r.bestScore != 0))
        return "holds a best clear without a clear";
    if (r.cleared > 0 && (r.bestTimeMs == 0 || r.bestTimeMs > RecordBook::kLongestTimeMs))
        return Format::str("holds a best time of %u ms", unsigned(r.bestTimeMs));
    if (r.bestScore < -RecordBook::kMostScore || r.bestScore > RecordBook::kMostScore)
        return Format::str("holds a best score of %d", int(r.bestScore));
    // Zero passes as a time not known. Otherwise the earliest time is still accepted and the
    // latest is not.
    if (r.lastPlayed != 0 && (r.lastPlayed < RecordsFile::kEarliestTime || r.lastPlayed >= RecordsFile::kLatestTime))
        return Format::str("was last played at %lld", static_cast<long long>(r.lastPlayed));
    if (r.streak > r.bestStreak)
        return Format::str("holds a run of %u clears, longer than its best of %u", unsigned(r.streak),
                           unsigned(r.bestStreak));
    // Together with the tests before it this gives streak <= bestStreak <= cleared <= played.
    if (r.bestStreak > r.cleared)
        return Format::str("holds a best run of %u clears of %u", unsigned(r.bestStreak), unsigned(r.cleared));
    return std::string();
}

}  // namespace

// The records are built first, in a string of their own, because the body length and the count
// stand before them in the file and are known only afterwards. The fixed loop order makes equal
// books give equal bytes.
std::string RecordsFile::encode(const RecordBook& book)
{
    std::string records;
    uint32_t count = 0;
    for (int layout = 0; layout < RecordBook::kLayouts; ++layout)
        for (int difficulty = 0; difficulty < RecordBook::kDifficulties; ++difficulty) {
            const LayoutRecord& r = book.record(layout, difficulty);
            if (empty(r))
                continue;
            ++count;
            records.push_back(char(layout));
            records.push_back(char(difficulty));
            putWord(records, r.played);
            putWord(records, r.cleared);
            putWord(records, r.bestTimeMs);
            // A negative score is stored as its 32-bit two's complement, so -1 becomes FF FF FF
            // FF; decode casts it back.
            putWord(records, uint32_t(r.bestScore));
            ByteOrder::appendLittle(records, uint64_t(r.lastPlayed), 8);
            putWord(records, r.streak);
            putWord(records, r.bestStreak);
        }
    std::string bytes(kMagic, sizeof kMagic);
    putWord(bytes, kVersion);
    // The length takes in the count word but neither header nor checksum: two records give 4 + 2 *
    // 34 = 72.
    putWord(bytes, uint32_t(4 + records.size()));
    putWord(bytes, count);
    bytes += records;
    putWord(bytes, Checksum::crc32(bytes.data(), bytes.size()));
    return bytes;
}

bool RecordsFile::decode(const std::string& bytes, RecordBook& book, std::string& problem)
{
    // Only as many bytes as there are get compared, so a file cut inside the magic, or one of no
    // bytes, goes on to be reported as cut short rather than as a foreign file.
    if (std::memcmp(bytes.data(), kMagic, std::min(bytes.size(), sizeof kMagic)) != 0) {
        problem = "is not a records file";
        return false;
    }
    if (bytes.size() < 8) {
        problem = "is cut short";
        return false;
    }
    // The version is judged before the rest of the header is needed, since another version may lay
    // out what follows differently.
    const uint32_t version = wordAt(bytes, 4);
    if (version != kVersion) {
        problem = Format::str("is of version %u, not %u", unsigned(version), unsigned(kVersion));
        return false;
    }
    if (bytes.size() < kHeader) {
        problem = "is cut short";
        return false;
    }
    const uint32_t length = wordAt(bytes, 8);
    const size_t content = bytes.size() - kHeader;
    // The first test keeps the unsigned subtraction from wrapping round. In a 20-byte file content
    // is 8, which leaves 4 for the body, so a length of 5 is cut short and one of 3 is too long.
    if (content < kTrailer || length > content - kTrailer) {
        problem = "is cut short";
        return false;
    }
    if (length < content - kTrailer) {
        problem = "is longer than what it holds";
        return false;
    }
    const size_t sumAt = kHeader + length;
    if (wordAt(bytes, sumAt) != Checksum::crc32(bytes.data(), sumAt)) {
        problem = "fails its checksum";
        return false;
    }
    // A shorter body has no room for the count, and reading it would run into the checksum.
    if (length < 4) {
        problem = "is cut short";
        return false;
    }
    // The count is checked against the bytes there are before anything is
    // read by it.
    const uint32_t count = wordAt(bytes, kHeader);
    // The limit on the count comes first, so the product stays small whatever the file says. One
    // record needs a length of exactly 38.
    if (count > kMostRecords || size_t(length) != 4 + size_t(count) * kRecordBytes) {
        problem = Format::str("holds %u records in %u bytes", unsigned(count), unsigned(length));
        return false;
    }
    // Filled in place of the caller's book, which therefore stays unchanged on every early return
    // below.
    RecordBook read;
    bool seen[RecordBook::kLayouts][RecordBook::kDifficulties] = {};
    size_t at = kHeader + 4;
    for (uint32_t i = 0; i < count; ++i, at += kRecordBytes) {
        // Through unsigned char a byte of 0xFF becomes 255 and not -1 where char is signed. valid
        // must pass before either number indexes seen.
        const int layout = static_cast<unsigned char>(bytes[at]);
        const int difficulty = static_cast<unsigned char>(bytes[at + 1]);
        if (!RecordBook::valid(layout, difficulty)) {
            problem = Format::str("holds a record of layout %d, difficulty %d", layout, difficulty);
            return false;
        }
        if (seen[layout][difficulty]) {
            problem = Format::str("holds layout %d, difficulty %d twice", layout, difficulty);
            return false;
        }
        seen[layout][difficulty] = true;
        LayoutRecord r;
        r.played = wordAt(bytes, at + 2);
        r.cleared = wordAt(bytes, at + 6);
        r.bestTimeMs = wordAt(bytes, at + 10);
        r.bestScore = int32_t(wordAt(bytes, at + 14));
        // The low word comes first; the high one is widened before the shift, as shifting 32 bits
        // by 32 is undefined.
        r.lastPlayed = int64_t(uint64_t(wordAt(bytes, at + 18)) | uint64_t(wordAt(bytes, at + 22)) << 32);
        r.streak = wordAt(bytes, at + 26);
        r.bestStreak = wordAt(bytes, at + 30);
        const std::string wrong = recordProblem(r);
        if (!wrong.empty()) {
            problem = wrong + Format::str(" for layout %d, difficulty %d", layout, difficulty);
            return false;
        }
        read.set(layout, difficulty, r);
    }
    book = read;
    return true;
}

RecordsFile::ReadResult RecordsFile::read(const std::string& path, RecordBook& book, std::string& problem)
{
    // No records file is larger; one that says otherwise is not read whole.
    std::string bytes;
    switch (WholeFile::read(path, kLargestFile, bytes)) {
    case WholeFile::Result::Read:
        break;
    case WholeFile::Result::Missing:
        return ReadResult::Missing;
    case WholeFile::Result::TooLarge:
        problem = "is larger than any records file";
        return ReadResult::Damaged;
    case WholeFile::Result::NotAFile:
    case WholeFile::Result::Failed:
        problem = "cannot be read";
        return ReadResult::Damaged;
    }
    return decode(bytes, book, problem) ? ReadResult::Loaded : ReadResult::Damaged;
}

bool RecordsFile::write(const std::string& path, const RecordBook& book, std::string* whyNot)
{
    AtomicFile out(path);
    // The steps stop at the first failure, so commit is reached only after the whole block was
    // written.
    if (!out.open("wb") || !out.write(encode(book)) || !out.commit()) {
        Diagnostics::print("ERROR: could not save the records to %s\n", path.c_str());
        if (whyNot != nullptr)
            *whyNot = out.failureText();
        return false;
    }
    return true;
}

bool RecordsFile::setAside(const std::string& path)
{
    const std::string from = FileSystem::nativePath(path);
    const std::string to = FileSystem::nativePath(path + kDamagedSuffix);
    // A rename, not a copy: on success nothing is left under the old name.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        Diagnostics::print("ERROR: could not set the damaged records %s aside as %s: %s\n", path.c_str(),
                           to.c_str(), std::strerror(errno));
        return false;
    }
    Diagnostics::print("WARNING: the damaged records are kept as %s\n", to.c_str());
    return true;
}
