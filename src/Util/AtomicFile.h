#pragma once
// Writes a file so that a crash, a full disk or a failed write never
// destroys the previous copy: the new text goes to a temporary file in the
// same folder, which replaces the old file only once it is complete.

#include <cstdio>
#include <string>

class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();  // abandons the temporary file unless commit() succeeded

    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Opens the temporary file; "mode" is "w" or "wb".
    bool open(const char* mode);
    FILE* stream() const { return file_; }

    // Flushes, syncs and closes the temporary file, then renames it over
    // the real one. False (and the old file untouched) on any failure.
    bool commit();
    void abandon();

private:
    std::string path_;
    std::string tempPath_;
    FILE* file_ = nullptr;
};
