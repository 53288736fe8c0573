/*
 * Keeps the open bags in search order and finds, positions and copies their entries. findEntry()
 * leaves the bag's file at the entry's first byte and copyEntry() reads on from there, so no other
 * read or seek on that bag may come between them.
 */
#include "files/StructuredStorage.h"

#include "files/Diagnostics.h"

#include <cstdio>
#include <cstring>
#include <vector>

bool StructuredStorage::init(const std::string& path)
{
    auto bag = std::make_unique<StructStorageWad>(path);
    // A bag that fails to load is destroyed here and does not join the search.
    if (!bag->init())
        return false;
    bags_.push_back(std::move(bag));
    return true;
}

DataAccessor StructuredStorage::findEntry(const std::string& name)
{
    for (const auto& bag : bags_) {
        const WadEntry* entry = bag->header().find(name);
        if (entry == nullptr)
            continue;
        DataAccessor found{bag.get(), entry};
        // A failed seek does not end the search, as a later bag may hold the same name.
        if (seekToEntry(found))
            return found;
    }
    Diagnostics::print("WARNING: Can't find structured storage file <%s> for reading\n", name.c_str());
    // A null entry marks the miss; the bag may still be set, so callers have to test the entry.
    return DataAccessor{bags_.empty() ? nullptr : bags_.front().get(), nullptr};
}

bool StructuredStorage::seekTo(StructStorageWad& bag, uint32_t offset)
{
    // An offset of 2147483648 turns negative as an int, the seek is refused and the result is -1.
    const int result = int(bag.seek(int(offset), SEEK_SET));
    if (result >= 0 && uint32_t(result) == offset)
        return true;
    Diagnostics::print("ERROR: Could't seek within structured storage file for reading (Desired=%lu, result=%u)\n",
                static_cast<unsigned long>(offset), unsigned(result));
    return false;
}

bool StructuredStorage::seekToEntry(const DataAccessor& accessor)
{
    if (seekTo(*accessor.bag, accessor.entry->offset))
        return true;
    Diagnostics::print("ERROR: Can't seek on FilePointer for <%s>.\n", accessor.bag->path().c_str());
    return false;
}

StructuredStorage::CopyResult StructuredStorage::copyEntry(const DataAccessor& accessor, FILE* out)
{
    std::vector<char> chunk(64 * 1024);
    uint32_t left = accessor.entry->size;
    while (left > 0) {
        // A size of 150000 is copied in pieces of 65536, 65536 and 18928 bytes.
        const size_t want = left < chunk.size() ? left : chunk.size();
        if (accessor.bag->read(chunk.data(), want) != want)
            return CopyResult::ReadFailed;
        if (std::fwrite(chunk.data(), 1, want, out) != want)
            return CopyResult::WriteFailed;
        left -= uint32_t(want);
    }
    return CopyResult::Copied;
}

bool StructuredStorage::release()
{
    // Clearing the vector at once would leave the order of destruction open; popping from the back
    // fixes it.
    while (!bags_.empty())
        bags_.pop_back();
    return true;
}
