#pragma once
// The text source of the string file, as the string compiler reads it.
//
// One record a line:  ID TEXT
//   ID    decimal, 0 to 4294967295, at the start of the line
//   TEXT  everything after the single blank (space or tab) that follows
//         the id, up to the end of the line; further leading and trailing
//         blanks belong to the text. An id alone on its line gives an
//         empty text.
// Lines that begin with '#' are comments; empty lines and lines of blanks
// only are skipped. A carriage return before the line feed is dropped.
// Escapes in the text: \\ backslash, \n line feed, \t tab, \xHH the byte
// with that hex value (01 to FF). A text may hold any byte but zero.
// Every id may appear once.

#include <cstdint>
#include <string>
#include <vector>

class StringSource {
public:
    struct Record {
        uint32_t id;
        std::string text;
        int line;
    };

    struct Error {
        int line;  // 0 when the error concerns the file as a whole
        std::string message;
    };

    // Parses source text, dropping what an earlier parse found. Goes on
    // after an error so that one run reports every bad line. True when
    // there was no error.
    bool parse(const std::string& source);

    // Reads the file and parses it.
    bool load(const std::string& path);

    // The good records in source order.
    const std::vector<Record>& records() const { return records_; }
    const std::vector<Error>& errors() const { return errors_; }

private:
    void _parseLine(const std::string& line, int number);
    bool _parseId(const std::string& line, std::size_t& pos, uint32_t& id, int number);
    bool _unescape(const std::string& raw, std::string& text, int number);
    void _error(int line, const std::string& message);

    std::vector<Record> records_;
    std::vector<Error> errors_;
};
