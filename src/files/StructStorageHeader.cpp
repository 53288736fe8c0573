/*
 * Walks the table in order to find an entry; the pointer handed out stays owned by the header and
 * dies with its entries.
 */
#include "files/StructStorageHeader.h"

#include "files/Diagnostics.h"

#include <strings.h>

const WadEntry* CStructStorageHeader::find(const std::string& name) const
{
    if (name.empty()) {
        Diagnostics::print("ERROR: Can't find a blank filename.\n");
        return nullptr;
    }
    for (const auto& entry : entries) {
        if (!entry) {
            Diagnostics::print("ERROR: found invalid(NULL) entry in wad file.\n");
            return nullptr;
        }
        // A stored name may hold a zero byte, where strcasecmp alone would stop early and match a
        // shorter name.
        if (entry->name.size() == name.size() && strcasecmp(entry->name.c_str(), name.c_str()) == 0)
            return entry.get();
    }
    return nullptr;
}
