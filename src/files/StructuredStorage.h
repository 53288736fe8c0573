#pragma once
// The open bag archives, searched in the order they were opened, so an
// entry of the expansion bag hides one of the same name in the data bag.

#include "files/DataAccessor.h"
#include "files/StructStorageWad.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class StructuredStorage {
public:
    StructuredStorage() = default;
    ~StructuredStorage() { release(); }
    StructuredStorage(const StructuredStorage&) = delete;
    StructuredStorage& operator=(const StructuredStorage&) = delete;

    // Opens a bag and adds it to the end of the search order.
    bool init(const std::string& path);
    DataAccessor findEntry(const std::string& name);
    // Closes every bag, the last opened first.
    bool release();

    size_t bagCount() const { return bags_.size(); }

    // Seeks the bag's file to the entry; false after the two messages.
    static bool seekToEntry(const DataAccessor& accessor);
    // Seeks the bag's file to `offset`; false after the message. Positions
    // in a bag are counted in an int, so an offset past 2 GiB is never
    // reached.
    static bool seekTo(StructStorageWad& bag, uint32_t offset);

    // Copies a found entry, from where its lookup left the file, to `out`
    // in pieces, so a size claim never decides how much memory is taken.
    enum class CopyResult { Copied, ReadFailed, WriteFailed };
    static CopyResult copyEntry(const DataAccessor& accessor, FILE* out);

private:
    std::vector<std::unique_ptr<StructStorageWad>> bags_;
};
