#pragma once
// One open bag archive: its path, its file and its header table. Everyone
// reading the bag shares the one file and its position.

#include "files/StructStorageHeader.h"

#include <cstdint>
#include <cstdio>
#include <string>

class StructStorageWad {
public:
    explicit StructStorageWad(const std::string& path) : path_(path) {}
    ~StructStorageWad();

    StructStorageWad(const StructStorageWad&) = delete;
    StructStorageWad& operator=(const StructStorageWad&) = delete;

    // Opens the file and reads the header table; on failure the message is
    // printed and the file is closed again.
    bool init();

    const std::string& path() const { return path_; }
    const CStructStorageHeader& header() const { return header_; }

    bool isOpen() const { return file_ != nullptr; }
    // Reads up to `count` bytes from the shared position on; the number
    // read, short at the end of the file or on a failure.
    size_t read(char* into, size_t count);
    size_t read(unsigned char* into, size_t count) { return read(reinterpret_cast<char*>(into), count); }
    // Moves the shared position as fseek does (SEEK_SET, SEEK_CUR or
    // SEEK_END); the new position from the file's start, or -1 when it
    // cannot be moved there.
    int64_t seek(int64_t offset, int whence);
    int64_t tell() { return seek(0, SEEK_CUR); }
    // True once a read has failed for a reason other than the file's end.
    bool readFailed() const;

private:
    bool _fail();

    std::string path_;
    FILE* file_ = nullptr;
    CStructStorageHeader header_;
};
