/*
 * Gathers records in memory and writes them out in one go; each is an id, a byte count and the
 * text without a terminator.
 */
#include "files/StringFileWriter.h"

#include "files/AtomicFile.h"
#include "files/ByteOrder.h"

#include <cstdio>
#include <limits>

namespace {

bool fitsLengthField(const std::string& text)
{
    return text.size() <= std::numeric_limits<uint32_t>::max();
}

}  // namespace

std::string StringFileWriter::encode(uint32_t id, const std::string& text)
{
    std::string record;
    record.reserve(8 + text.size());
    ByteOrder::appendBig(record, id, 4);
    // Big-endian, so id 5 with "ab" gives 00 00 00 05 00 00 00 02 61 62.
    ByteOrder::appendBig(record, static_cast<uint32_t>(text.size()), 4);
    record += text;
    return record;
}

bool StringFileWriter::add(uint32_t id, const std::string& text)
{
    if (!fitsLengthField(text))
        return false;
    bytes_ += encode(id, text);
    ++count_;
    return true;
}

bool StringFileWriter::writeTo(const std::string& path) const
{
    AtomicFile file(path);
    if (!file.open("wb"))
        return false;
    // With no records the write is skipped, and an empty file is committed.
    if (!bytes_.empty() && std::fwrite(bytes_.data(), 1, bytes_.size(), file.stream()) != bytes_.size())
        return false;  // the destructor drops the temporary file
    return file.commit();
}
