#pragma once
// One open bag archive: its path, its stream and its header table.

#include "files/StructStorageHeader.h"

#include <SDL.h>

#include <string>

class StructStorageWad {
public:
    explicit StructStorageWad(const std::string& path) : path_(path) {}
    ~StructStorageWad();

    StructStorageWad(const StructStorageWad&) = delete;
    StructStorageWad& operator=(const StructStorageWad&) = delete;

    // Opens the file and reads the header table; on failure the message is
    // printed and the stream is closed again.
    bool init();

    const std::string& path() const { return path_; }
    SDL_RWops* stream() const { return stream_; }
    const CStructStorageHeader& header() const { return header_; }

private:
    bool _fail();

    std::string path_;
    SDL_RWops* stream_ = nullptr;
    CStructStorageHeader header_;
};
