/*
 * Collects named entries in memory and lays them out as one archive, the header table first and
 * then the data in the same order. Files from a folder pass the same checks as single entries, and
 * saving builds the whole archive before it opens a file. A failing step leaves its reason in one
 * shared error text, which later successes do not clear.
 */
#include "files/BagWriter.h"

#include "files/AtomicFile.h"
#include "files/ByteOrder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

}  // namespace

std::string BagWriter::storedName(const std::string& relativePath)
{
    std::string name = relativePath;
    std::replace(name.begin(), name.end(), '/', '\\');
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('\\');
    // A dot in a folder's name starts no extension: "v1.2/readme" becomes "v1.2\readme", with
    // nothing put in capitals.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        for (size_t i = dot + 1; i < name.size(); ++i)
            name[i] = char(std::toupper(static_cast<unsigned char>(name[i])));
    return name;
}

bool BagWriter::add(const std::string& name, std::string data)
{
    // The limits follow the header's fields: one byte for a name's length, two for the count, four
    // for a size.
    if (name.size() > kMaxNameLength) {
        error_ = "entry name longer than 255 bytes: " + name;
        return false;
    }
    if (entries_.size() >= kMaxEntries) {
        error_ = "more than 65535 entries";
        return false;
    }
    if (data.size() > kMaxFileSize) {
        error_ = "entry larger than 4 GiB: " + name;
        return false;
    }
    entries_.push_back({name, std::move(data)});
    return true;
}

bool BagWriter::addFolder(const std::string& folder)
{
    std::error_code failure;
    if (!fs::is_directory(folder, failure)) {
        error_ = "not a folder: " + folder;
        return false;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (failure) {
        error_ = "cannot read " + folder + ": " + failure.message();
        return false;
    }
    // Directory iteration has no set order; sorting keeps the archive's order stable.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        // Tests the input, not the text stream: an empty file makes only the latter fail, and is
        // stored with size 0.
        if (!in) {
            error_ = "cannot read " + file.string();
            return false;
        }
        if (!add(storedName(fs::relative(file, folder).generic_string()), data.str()))
            return false;
    }
    return true;
}

std::string BagWriter::bytes()
{
    // Four bytes of header size and two of count; each entry adds a length byte, its name and a
    // four-byte size. One entry "A.PNG" of 10 bytes gives 16, and 26 in total.
    uint64_t headerSize = 6;
    for (const Entry& e : entries_)
        headerSize += 5 + e.name.size();
    uint64_t total = headerSize;
    for (const Entry& e : entries_)
        total += e.data.size();
    if (total > kMaxFileSize) {
        error_ = "archive larger than 4 GiB: offsets would not fit";
        return std::string();
    }
    std::string out;
    out.reserve(size_t(total));
    ByteOrder::appendLittle(out, headerSize, 4);
    ByteOrder::appendLittle(out, entries_.size(), 2);
    for (const Entry& e : entries_) {
        out.push_back(char(e.name.size()));
        out += e.name;
        ByteOrder::appendLittle(out, e.data.size(), 4);
    }
    for (const Entry& e : entries_)
        out += e.data;
    return out;
}

bool BagWriter::write(const std::string& path)
{
    const std::string archive = bytes();
    // Even without entries there are 6 header bytes, so empty means a broken limit, its error
    // already set.
    if (archive.empty())
        return false;
    AtomicFile out(path);
    if (!out.open("wb") || std::fwrite(archive.data(), 1, archive.size(), out.stream()) != archive.size() ||
        !out.commit()) {
        error_ = "cannot write " + path;
        return false;
    }
    return true;
}
