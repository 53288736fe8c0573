/*
 * Opens a bag archive, builds its entry table from the little-endian header and gives readers
 * access to the one file handle. init() has to succeed before read() and seek() can do anything;
 * without an open file they return 0 and -1. A failure after the open goes through _fail(), which
 * closes the file and drops the entries gathered so far.
 */
#include "files/StructStorageWad.h"

#include "files/ByteOrder.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"

#include <sys/types.h>

namespace {

// Succeeds only when the full count arrives, so a short read counts as an error. A count of zero
// succeeds without touching the file, which lets an entry with an empty name through.
template <class Byte>
bool readBytes(StructStorageWad& bag, Byte* into, size_t count)
{
    return count == 0 || bag.read(into, count) == count;
}

}  // namespace

StructStorageWad::~StructStorageWad()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

size_t StructStorageWad::read(char* into, size_t count)
{
    return file_ != nullptr ? std::fread(into, 1, count, file_) : 0;
}

int64_t StructStorageWad::seek(int64_t offset, int whence)
{
    if (file_ == nullptr || fseeko(file_, off_t(offset), whence) != 0)
        return -1;
    return int64_t(ftello(file_));
}

bool StructStorageWad::readFailed() const
{
    return file_ != nullptr && std::ferror(file_) != 0;
}

// Needs an open file_, since fclose must not be given null. Resetting the pointer keeps the
// destructor from closing the file twice, and the false result lets init() return this call
// directly.
bool StructStorageWad::_fail()
{
    std::fclose(file_);
    file_ = nullptr;
    header_.entries.clear();
    return false;
}

bool StructStorageWad::init()
{
    file_ = FileSystem::openFile(path_, "rb");
    if (file_ == nullptr) {
        Diagnostics::print("WARNING: couldn't open structure storage file <%s>\n", path_.c_str());
        return false;
    }
    unsigned char word[4];
    if (!readBytes(*this, word, 4)) {
        Diagnostics::print("ERROR, couldn't read header size from structure storage file <%s>\n", path_.c_str());
        return _fail();
    }
    header_.headerSize = ByteOrder::readLittle(word, 4);
    Diagnostics::print("Num bytes of Header size = %lu\n", static_cast<unsigned long>(header_.headerSize));

    if (!readBytes(*this, word, 2)) {
        Diagnostics::print("ERROR, couldn't read # entries from structure storage file <%s>\n", path_.c_str());
        return _fail();
    }
    const unsigned short count = static_cast<unsigned short>(ByteOrder::readLittle(word, 2));
    Diagnostics::print("Read back out from header table - (%hu) \n", count);

    // The count is at most 65535 and every record is read from the file
    // before it is kept, so a lying header cannot make us allocate much.
    uint32_t offset = header_.headerSize;
    for (int i = 0; i < count; ++i) {
        unsigned char length = 0;
        if (!readBytes(*this, &length, 1)) {
            Diagnostics::print("ERROR, couldn't read string length for entry #%d from structure storage file <%s>\n", i,
                        path_.c_str());
            return _fail();
        }
        // The length is a single byte, so a name has at most 255 bytes.
        std::string name(length, '\0');
        if (!readBytes(*this, &name[0], length)) {
            Diagnostics::print("ERROR, couldn't read filename for entry #%d from structure storage file <%s>\n", i,
                        path_.c_str());
            return _fail();
        }
        if (!readBytes(*this, word, 4)) {
            Diagnostics::print("ERROR, couldn't read filesize for entry #%d from structure storage file <%s>\n", i,
                        path_.c_str());
            return _fail();
        }
        auto entry = std::make_unique<WadEntry>();
        entry->size = ByteOrder::readLittle(word, 4);
        entry->offset = offset;
        entry->name = std::move(name);
        // Offsets are not stored in the table but summed up: with a header size of 100 and entry
        // sizes 10 and 20, the entries start at 100 and 110, and a third would start at 130.
        offset += entry->size;
        header_.entries.push_back(std::move(entry));
    }
    return true;
}
