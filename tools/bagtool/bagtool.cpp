// bagtool: makes, lists and unpacks the game's bag archives.
#include "files/BagWriter.h"
#include "files/StructuredStorage.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: bagtool pack OUT.bag FOLDER    store every file under FOLDER\n"
    "       bagtool list BAG               print each entry's name, size and offset\n"
    "       bagtool extract BAG NAME OUT   copy one entry (name in any case) to OUT\n";

// Adding the folder and writing the bag share one failure path, since the writer keeps the message
// for whichever step failed; the archive is not written if the folder could not be added.
int pack(const std::string& out, const std::string& folder)
{
    BagWriter writer;
    if (!writer.addFolder(folder) || !writer.write(out)) {
        std::fprintf(stderr, "bagtool: %s\n", writer.error().c_str());
        return 1;
    }
    return 0;
}

// The reader prints its own progress lines; the listing goes after them.
bool openBag(StructStorageWad& bag)
{
    if (!bag.init()) {
        std::fprintf(stderr, "bagtool: cannot read %s\n", bag.path().c_str());
        return false;
    }
    return true;
}

// Prints one tab-separated line an entry, in the order the header holds them. The casts match the
// %lu conversions whatever integer types the entry uses.
int list(const std::string& path)
{
    StructStorageWad bag(path);
    if (!openBag(bag))
        return 1;
    for (const auto& entry : bag.header().entries)
        std::printf("%s\t%lu\t%lu\n", entry->name.c_str(), (unsigned long)entry->size, (unsigned long)entry->offset);
    return 0;
}

int extract(const std::string& path, const std::string& name, const std::string& out)
{
    StructStorageWad bag(path);
    if (!openBag(bag))
        return 1;
    // The entry belongs to the bag's header, so it is used here only while the local bag is alive.
    const WadEntry* entry = bag.header().find(name);
    if (entry == nullptr) {
        std::fprintf(stderr, "bagtool: no entry %s in %s\n", name.c_str(), path.c_str());
        return 1;
    }
    if (!StructuredStorage::seekToEntry(DataAccessor{&bag, entry}))
        return 1;
    // Opening with "wb" empties an existing OUT, so this waits until the entry has been found and
    // its data reached; a mistyped name leaves the old file alone.
    FILE* file = std::fopen(out.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "bagtool: cannot write %s\n", out.c_str());
        return 1;
    }
    const StructuredStorage::CopyResult copied = StructuredStorage::copyEntry(DataAccessor{&bag, entry}, file);
    if (copied != StructuredStorage::CopyResult::Copied) {
        std::fprintf(stderr, "bagtool: %s\n", copied == StructuredStorage::CopyResult::ReadFailed
                                                 ? ("entry " + name + " is cut short in " + path).c_str()
                                                 : ("cannot write " + out).c_str());
        // A half-written file is closed first and then deleted, so a failed copy is not mistaken
        // for the entry.
        std::fclose(file);
        std::remove(out.c_str());
        return 1;
    }
    // Closing flushes the last buffered bytes, so a full disk may show up here after a copy that
    // seemed to succeed.
    if (std::fclose(file) != 0) {
        std::fprintf(stderr, "bagtool: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The counts include the command word: pack with its two operands makes three. A known command
    // with the wrong number of operands falls through to the usage text and status 2, apart from
    // the 1 of a failed job.
    if (args.size() == 3 && args[0] == "pack")
        return pack(args[1], args[2]);
    if (args.size() == 2 && args[0] == "list")
        return list(args[1]);
    if (args.size() == 4 && args[0] == "extract")
        return extract(args[1], args[2], args[3]);
    std::fputs(kUsage, stderr);
    return 2;
}
