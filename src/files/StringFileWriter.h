#pragma once
// Builds a string file (see resourcestrings.h for its layout) in memory and
// writes it out in one piece. Records keep the order in which they were
// added, so the same texts always give the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

class StringFileWriter {
public:
    // Appends one record. False (and nothing added) for a text too long for
    // the 32-bit length field.
    bool add(uint32_t id, const std::string& text);

    // The encoded records so far.
    const std::string& bytes() const { return bytes_; }
    std::size_t count() const { return count_; }

    // Writes the records to path through a temporary file that replaces
    // the old one only once it is complete. False on any failure, in which
    // case the old file (if any) is untouched.
    bool writeTo(const std::string& path) const;

    // The bytes of one record; the text must be shorter than 4 GiB.
    static std::string encode(uint32_t id, const std::string& text);

private:
    std::string bytes_;
    std::size_t count_ = 0;
};
