// The string file: its records read into the table, then the texts the
// game asks for by id and by a screen file's key.
#include "FuzzSupport.h"

#include "files/resourcestrings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch("strings.dat", data, size);
    fuzz::require(resourcestrings_init(path.c_str()), "a file that is there reads");
    fuzz::require(resourcestrings_count() <= size / 8, "every text has its eight-byte header");
    for (uint32_t id : {0u, 104u, 128u, 286u, RESOURCESTRINGS_MISSING_KEY_ID, 0xFFFFFFFFu})
        fuzz::require(resourcestrings_get(id).size() <= RESOURCESTRINGS_MAX_TEXT, "texts are cut");
    // The first record's id, whatever it is.
    if (size >= 4)
        resourcestrings_get(uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3]);
    resourcestrings_destroy();
    fuzz::quiet().forget();
    return 0;
}
