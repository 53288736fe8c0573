/*
 * Stores the player's progress as a version word followed by the record's fields, each a 32-bit
 * little-endian number, so the file does not depend on the machine's byte order. read and write
 * walk the same field array, which keeps the two in step. keepDamagedCopy works on raw bytes
 * instead and so can keep a file that read turned down.
 */
#include "files/ProfileFile.h"

#include "files/AtomicFile.h"
#include "files/ByteOrder.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The record is handled as an unbroken run of int32_t with score first. Adding, removing or
// reordering its members changes the file's layout, and a member of another type would break the
// walk.
constexpr size_t kFields = sizeof(ProgressRecord) / sizeof(int32_t);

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
    FILE* file = FileSystem::openFile(path, "rb");
    if (file == nullptr)
        return ReadResult::Missing;

    unsigned char word[4];
    if (std::fread(word, 1, 4, file) != 4) {
        Diagnostics::print("Error, parsing saved profile file, invalid header\n");
        std::fclose(file);
        return ReadResult::Damaged;
    }
    const uint32_t version = ByteOrder::readLittle(word, 4);
    // The check comes before any field is stored, so a file of another version leaves the journey
    // as it was.
    if (version != kVersion) {
        Diagnostics::print("Error, file version %d does not equal current version %d\n", int(version), int(kVersion));
        std::fclose(file);
        return ReadResult::Damaged;
    }
    // Field by field, so a short file leaves the fields it did hold read.
    int32_t* fields = fieldsOf(journey);
    // Damaged can therefore come with a partly filled record: a file ending after two fields has
    // replaced those two and left the others alone.
    for (size_t i = 0; i < kFields; ++i) {
        const size_t got = std::fread(word, 1, 4, file);
        if (got != 4) {
            Diagnostics::print("ERROR, parsing saved profile file, invalid player data\n");
            std::fclose(file);
            return ReadResult::Damaged;
        }
        fields[i] = static_cast<int32_t>(ByteOrder::readLittle(word, 4));
    }
    std::fclose(file);
    return ReadResult::Loaded;
}

bool ProfileFile::write(const std::string& path, const ProgressRecord& journey, std::string* whyNot)
{
    AtomicFile out(path);
    // Gives false each time, so a failing step can report and return in one statement. It holds
    // `out` by reference to read the cause as it stands at the failure.
    const auto failed = [&](const std::string& message) {
        Diagnostics::write(message);
        if (whyNot != nullptr)
            *whyNot = out.failureText();
        return false;
    };
    if (!out.open("wb"))
        return failed("Error, saving profile file " + path + "\n");
    std::string header;
    ByteOrder::appendLittle(header, kVersion, 4);
    if (!out.write(header))
        return failed("Error, saving profile file, invalid header write\n");
    std::string body;
    const int32_t* fields = fieldsOf(journey);
    for (size_t i = 0; i < kFields; ++i)
        ByteOrder::appendLittle(body, static_cast<uint32_t>(fields[i]), 4);
    // commit comes last, after header and body have both been written; a failed write skips it.
    if (!out.write(body) || !out.commit())
        return failed("Error, saving profile file, invalid player data\n");
    return true;
}

bool ProfileFile::keepDamagedCopy(const std::string& path)
{
    std::ifstream in(FileSystem::nativePath(path), std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string bytes = read.str();
    // A file that cannot be opened leaves the stream failed, and an empty one gives no bytes;
    // either way there is nothing to keep.
    if (!in || bytes.empty())
        return false;
    const std::string copy = path + kDamagedSuffix;
    AtomicFile out(copy);
    // The byte count is compared because fwrite may stop short, and a partial copy must not be
    // committed.
    if (!out.open("wb") || std::fwrite(bytes.data(), 1, bytes.size(), out.stream()) != bytes.size() ||
        !out.commit()) {
        Diagnostics::print("ERROR, keeping a copy of the damaged profile as %s\n", copy.c_str());
        return false;
    }
    Diagnostics::print("WARNING: the damaged profile is kept as %s\n", copy.c_str());
    return true;
}
