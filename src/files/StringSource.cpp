/*
 * Parses a text source in which a line gives a decimal id, one blank and a text with backslash
 * escapes. parse splits the source into lines and drops blank ones and those starting with '#';
 * _parseLine then reads the id, undoes the escapes and adds a record. A bad line adds an error
 * with its number and parsing goes on, so one run reports the problems of many lines. load reads a
 * file whole and hands it to parse.
 */
#include "files/StringSource.h"

#include "files/FileSystem.h"

#include <cstdio>
#include <map>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool onlyBlanks(const std::string& line)
{
    for (char c : line) {
        if (!isBlank(c))
            return false;
    }
    return true;
}

// How a byte reads in a message: printable ones as themselves.
std::string shown(char c)
{
    // Unsigned, so a byte from 0x80 up prints as two hex digits and not as a negative number. A
    // blank falls below the range and shows as 0x20.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x21 && byte < 0x7F)
        return std::string("'") + c + "'";
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(byte));
    return hex;
}

}  // namespace

void StringSource::_error(int line, const std::string& message)
{
    errors_.push_back(Error{ line, message });
}

// pos must come in as 0, as the test for a missing id relies on it, and the line must not be
// empty. It leaves pos on the blank after the digits or at the end of the line.
bool StringSource::_parseId(const std::string& line, std::size_t& pos, uint32_t& id, int number)
{
    uint64_t value = 0;
    while (pos < line.size() && isDigit(line[pos])) {
        value = value * 10 + static_cast<uint64_t>(line[pos] - '0');
        // Checked after every digit, so the 64-bit value cannot overflow however long the number
        // is.
        if (value > 0xFFFFFFFFu) {
            _error(number, "id is larger than 4294967295");
            return false;
        }
        ++pos;
    }
    if (pos == 0) {
        _error(number, "a record must begin with a decimal id, found " + shown(line[0]));
        return false;
    }
    if (pos < line.size() && !isBlank(line[pos])) {
        _error(number, "bad id: " + shown(line[pos]) + " after the digits (a blank must follow the id)");
        return false;
    }
    id = static_cast<uint32_t>(value);
    return true;
}

bool StringSource::_unescape(const std::string& raw, std::string& text, int number)
{
    text.clear();
    // Escapes only ever shorten the text, so this is always enough.
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '\0') {
            _error(number, "the text holds a zero byte");
            return false;
        }
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        // Steps onto the character after the backslash, which must exist.
        if (++i == raw.size()) {
            _error(number, "backslash at the end of the line (write \\\\ for a backslash)");
            return false;
        }
        switch (raw[i]) {
        case '\\': text.push_back('\\'); break;
        case 'n': text.push_back('\n'); break;
        case 't': text.push_back('\t'); break;
        case 'x': {
            const int high = i + 1 < raw.size() ? hexValue(raw[i + 1]) : -1;
            const int low = i + 2 < raw.size() ? hexValue(raw[i + 2]) : -1;
            if (high < 0 || low < 0) {
                _error(number, "\\x must be followed by two hex digits");
                return false;
            }
            // For \x41 the digits 4 and 1 give 65, an 'A'. The loop then skips both digits.
            const int byte = high * 16 + low;
            if (byte == 0) {
                _error(number, "\\x00: a text cannot hold a zero byte");
                return false;
            }
            text.push_back(static_cast<char>(byte));
            i += 2;
            break;
        }
        default:
            _error(number, "unknown escape \\" + std::string(1, raw[i]) +
                               " (known: \\\\ \\n \\t \\xHH)");
            return false;
        }
    }
    return true;
}

// Adds one record or none, which parse tells by the count. Only one blank is skipped, so further
// ones belong to the text; an id alone gives an empty text.
void StringSource::_parseLine(const std::string& line, int number)
{
    std::size_t pos = 0;
    uint32_t id = 0;
    if (!_parseId(line, pos, id, number))
        return;
    // Skip the one separating blank; the rest is text.
    const std::string raw = pos < line.size() ? line.substr(pos + 1) : std::string();
    std::string text;
    if (!_unescape(raw, text, number))
        return;
    records_.push_back(Record{ id, text, number });
}

bool StringSource::parse(const std::string& source)
{
    records_.clear();
    errors_.clear();
    std::map<uint32_t, int> firstLine;

    std::size_t start = 0;
    int number = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string line = source.substr(start, end - start);
        start = end + 1;
        ++number;

        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // An empty line counts as blank, so line[0] is read only when there is one. A '#' after a
        // leading blank starts no comment.
        if (onlyBlanks(line) || line[0] == '#')
            continue;

        const std::size_t before = records_.size();
        _parseLine(line, number);
        if (records_.size() == before)
            continue;
        const uint32_t id = records_.back().id;
        const auto seen = firstLine.emplace(id, number);
        // emplace keeps the first line number, and the later record is taken out again. An id
        // whose text was bad never gets here and may be given again.
        if (!seen.second) {
            records_.pop_back();
            _error(number, "duplicate id " + std::to_string(id) + ", first given on line " +
                               std::to_string(seen.first->second));
        }
    }
    // Even when this is false, the good records stay available beside the errors.
    return errors_.empty();
}

bool StringSource::load(const std::string& path)
{
    records_.clear();
    errors_.clear();
    FILE* file = FileSystem::openFile(path, "rb");
    if (file == nullptr) {
        _error(0, "cannot open the file");
        return false;
    }
    std::string source;
    std::vector<char> chunk(64 * 1024);
    std::size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0)
        source.append(chunk.data(), got);
    // fread gives 0 both at the end and on an error; the difference has to be asked before the
    // file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        _error(0, "cannot read the file");
        return false;
    }
    return parse(source);
}
