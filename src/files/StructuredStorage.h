#pragma once
// The open bag archives, searched in the order they were opened, so an
// entry of the expansion bag hides one of the same name in the data bag.
// Also the choice of a picture decoder for an entry.

#include "files/DataAccessor.h"
#include "files/StructStorageWad.h"

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class StructuredStorage {
public:
    using Decoder = SDL_Surface* (*)(SDL_RWops*);

    static StructuredStorage& instance();

    // Opens a bag and adds it to the end of the search order.
    bool init(const std::string& path);
    DataAccessor findEntry(const std::string& name);
    // Closes every bag, the last opened first.
    bool release();

    size_t bagCount() const { return bags_.size(); }

    // The decoder for the entry's stored extension whose content test
    // accepts the data; null (with the message) when there is none. Leaves
    // the stream at the entry's first byte.
    static Decoder chooseDecoder(const DataAccessor& accessor);

    // Seeks the bag's stream to the entry; false after the two messages.
    static bool seekToEntry(const DataAccessor& accessor);

    // Copies a found entry, from where its lookup left the stream, to `out`
    // in pieces, so a size claim never decides how much memory is taken.
    enum class CopyResult { Copied, ReadFailed, WriteFailed };
    static CopyResult copyEntry(const DataAccessor& accessor, FILE* out);

private:
    std::vector<std::unique_ptr<StructStorageWad>> bags_;
};
