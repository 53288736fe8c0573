/*
 * Stores the journey record as a version word followed by its fields, each a 32-bit little-endian
 * word whatever the machine's byte order. Reading fills the caller's record directly, and writing
 * goes through an AtomicFile that is committed last.
 */
#include "ProfileFile.h"

#include "Util/AtomicFile.h"
#include "Util/Platform.h"

#include <cstdio>

namespace {

// Counts on the record being nothing but int32_t fields. One more field lengthens the file, and a
// shorter file of the same version then reads as Damaged.
constexpr size_t kFields = sizeof(ProgressRecord) / sizeof(int32_t);

// Lowest byte first: 1, 2, 0, 0 gives 1 + 2 * 256 = 513.
uint32_t fromLittleEndian(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void toLittleEndian(uint32_t value, unsigned char* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The record is walked as an array from score, so score must stay its first field.
int32_t* fieldsOf(ProgressRecord& record)
{
    return &record.score;
}

const int32_t* fieldsOf(const ProgressRecord& record)
{
    return &record.score;
}

}  // namespace

ProfileFile::ReadResult ProfileFile::read(const std::string& path, ProgressRecord& journey)
{
    FILE* file = Platform::openFile(path, "rb");
    // Any failure to open counts as Missing, on which Player::readProfile() sets up a new profile.
    if (file == nullptr)
        return ReadResult::Missing;

    unsigned char word[4];
    if (std::fread(word, 1, 4, file) != 4) {
        std::printf("Error, parsing saved profile file, invalid header\n");
        std::fclose(file);
        return ReadResult::Damaged;
    }
    const uint32_t version = fromLittleEndian(word);
    // Checked before any field is stored, so a bad header leaves the caller's record untouched.
    if (version != kVersion) {
        std::printf("Error, file version %d does not equal current version %d\n", int(version), int(kVersion));
        std::fclose(file);
        return ReadResult::Damaged;
    }
    // Field by field, so a short file leaves the fields it did hold read.
    int32_t* fields = fieldsOf(journey);
    for (size_t i = 0; i < kFields; ++i) {
        const size_t got = std::fread(word, 1, 4, file);
        if (got != 4) {
            std::printf("ERROR, parsing saved profile file, invalid player data\n");
            std::fclose(file);
            return ReadResult::Damaged;
        }
        fields[i] = static_cast<int32_t>(fromLittleEndian(word));
    }
    std::fclose(file);
    return ReadResult::Loaded;
}

bool ProfileFile::write(const std::string& path, const ProgressRecord& journey)
{
    AtomicFile out(path);
    if (!out.open("wb")) {
        std::printf("Error, saving profile file %s\n", path.c_str());
        return false;
    }
    unsigned char word[4];
    toLittleEndian(kVersion, word);
    if (std::fwrite(word, 1, 4, out.stream()) != 4) {
        std::printf("Error, saving profile file, invalid header write\n");
        return false;
    }
    unsigned char body[sizeof(ProgressRecord)];
    const int32_t* fields = fieldsOf(journey);
    for (size_t i = 0; i < kFields; ++i)
        toLittleEndian(static_cast<uint32_t>(fields[i]), body + 4 * i);
    // The commit is tried only once the whole body is written; every earlier failure returns
    // without it.
    if (std::fwrite(body, 1, sizeof body, out.stream()) != sizeof body || !out.commit()) {
        std::printf("Error, saving profile file, invalid player data\n");
        return false;
    }
    return true;
}
