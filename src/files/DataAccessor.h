#pragma once
// The result of a bag lookup: the bag, its file already at the entry's
// first byte, and the entry. Valid until the next lookup or read on the
// same bag, since every user shares the bag's one file.

class StructStorageWad;
struct WadEntry;

struct DataAccessor {
    StructStorageWad* bag = nullptr;
    const WadEntry* entry = nullptr;

    bool valid() const { return bag != nullptr && entry != nullptr; }
};
