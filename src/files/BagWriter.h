#pragma once
// Builds bag archives: a header table of names and sizes, then the data of
// every entry back to back. Refuses anything the format cannot hold rather
// than writing a file the game would misread.

#include <cstdint>
#include <string>
#include <vector>

class BagWriter {
public:
    static constexpr size_t kMaxEntries = 65535;
    static constexpr size_t kMaxNameLength = 255;
    static constexpr uint64_t kMaxFileSize = 0xFFFFFFFFull;

    // False with error() set when the entry cannot be stored.
    bool add(const std::string& name, std::string data);
    // Adds every file under `folder`, in sorted order, named by its relative
    // path with "\" separators and its extension in capitals.
    bool addFolder(const std::string& folder);

    // The whole archive; empty with error() set when it breaks a limit.
    std::string bytes();
    bool write(const std::string& path);

    const std::string& error() const { return error_; }
    size_t count() const { return entries_.size(); }

    // "Menu/menubuttons.png" -> "Menu\menubuttons.PNG".
    static std::string storedName(const std::string& relativePath);

private:
    struct Entry {
        std::string name;
        std::string data;
    };
    std::vector<Entry> entries_;
    std::string error_;
};
