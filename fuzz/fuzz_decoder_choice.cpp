// The choice of a picture decoder for a bag entry: the entry's stored name
// (picked by the first byte) against the table of picture kinds, each
// kind's content test run on the data (the rest of the input) and the
// bag sought back to the entry. Decoding itself is the picture
// libraries' business and is not run here.
#include "FuzzSupport.h"

#include "files/BagWriter.h"
#include "files/StructuredStorage.h"
#include "platform/BagStream.h"

#include <iterator>

namespace {

// Names as the bags store them, and names that must choose nothing.
const char* const kNames[] = {
    "Pics\\A.BMP", "Pics\\A.PNM", "Pics\\A.XPM", "Pics\\A.XCF", "Pics\\A.PCX", "Pics\\A.GIF",
    "Pics\\A.JPG", "Pics\\A.TIF", "Pics\\A.LBM", "Pics\\A.PNG", "Pics\\A.png", "PNG",
    "Pics\\A.PNGX", "Pics.JPG\\A", "A.", ".GIF",
};

// A little data of another entry before this one, so that its offset is
// not where the header ends.
const std::string kBefore = "not a picture";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const std::string name = kNames[data[0] % std::size(kNames)];
    BagWriter writer;
    writer.add("Pics\\Before.DAT", kBefore);
    writer.add(name, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    const std::string path = fuzz::writeScratch("choice.bag", writer.bytes());

    StructuredStorage storage;
    fuzz::require(storage.init(path), "a written bag opens");
    const DataAccessor found = storage.findEntry(name);
    fuzz::require(found.valid(), "the entry is found by its own name");
    const BagStream::Decoder decoder = BagStream::chooseDecoder(found);
    if (decoder != nullptr) {
        fuzz::require(found.bag->tell() == int64_t(found.entry->offset),
                      "a chosen decoder leaves the bag at the entry's first byte");
        fuzz::require(name != "Pics\\A.png" && name != "A.", "a lower-case or empty extension chooses nothing");
    }
    BagStream::chooseDecoder(DataAccessor{found.bag, nullptr});
    storage.release();
    fuzz::quiet().forget();
    return 0;
}
