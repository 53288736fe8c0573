// A bag archive from outside: the header table read, every entry looked up
// by its own name and copied out as the wallpaper extraction does, and the
// lookups that must fail.
#include "FuzzSupport.h"

#include "files/StructuredStorage.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Enough lookups to reach every branch; a header of 65535 entries would
// otherwise make each run quadratic in its count.
constexpr size_t kLookups = 64;

FILE* sink()
{
    static FILE* file = std::fopen("/dev/null", "wb");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    if (sink() == nullptr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch("input.bag", data, size);
    StructuredStorage storage;
    if (storage.init(path)) {
        fuzz::require(storage.bagCount() == 1, "an opened bag is kept");
        StructStorageWad bag(path);
        fuzz::require(bag.init(), "a bag that opened once opens again");
        const auto& entries = bag.header().entries;
        uint64_t offset = bag.header().headerSize;
        for (size_t i = 0; i < entries.size(); ++i) {
            fuzz::require(entries[i]->offset == uint32_t(offset), "offsets follow from the sizes");
            offset += entries[i]->size;
        }
        for (size_t i = 0; i < entries.size() && i < kLookups; ++i) {
            const DataAccessor found = storage.findEntry(entries[i]->name);
            if (!found.valid())
                continue;
            fuzz::require(found.bag->tell() == int64_t(found.entry->offset), "a lookup seeks to the data");
            StructuredStorage::copyEntry(found, sink());
        }
        storage.findEntry("");
        storage.findEntry("Menu\\Menu_backdrop_00.jpg");
    } else {
        fuzz::require(storage.bagCount() == 0, "a bag that failed is left out");
    }
    storage.release();
    fuzz::quiet().forget();
    return 0;
}
