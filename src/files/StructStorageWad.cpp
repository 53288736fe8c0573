#include "files/StructStorageWad.h"

#include "files/ByteOrder.h"
#include "files/Diagnostics.h"
#include "platform/Platform.h"

namespace {

bool readBytes(SDL_RWops* stream, void* into, size_t count)
{
    return count == 0 || SDL_RWread(stream, into, 1, int(count)) == int(count);
}

}  // namespace

StructStorageWad::~StructStorageWad()
{
    if (stream_ != nullptr)
        SDL_RWclose(stream_);
}

bool StructStorageWad::_fail()
{
    SDL_RWclose(stream_);
    stream_ = nullptr;
    header_.entries.clear();
    return false;
}

bool StructStorageWad::init()
{
    stream_ = Platform::openStream(path_, "rb");
    if (stream_ == nullptr) {
        Diagnostics::print("WARNING: couldn't open structure storage file <%s>\n", path_.c_str());
        return false;
    }
    unsigned char word[4];
    if (!readBytes(stream_, word, 4)) {
        Diagnostics::print("ERROR, couldn't read header size from structure storage file <%s>\n", path_.c_str());
        return _fail();
    }
    header_.headerSize = ByteOrder::readLittle(word, 4);
    Diagnostics::print("Num bytes of Header size = %lu\n", static_cast<unsigned long>(header_.headerSize));

    if (!readBytes(stream_, word, 2)) {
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
        if (!readBytes(stream_, &length, 1)) {
            Diagnostics::print("ERROR, couldn't read string length for entry #%d from structure storage file <%s>\n", i,
                        path_.c_str());
            return _fail();
        }
        std::string name(length, '\0');
        if (!readBytes(stream_, &name[0], length)) {
            Diagnostics::print("ERROR, couldn't read filename for entry #%d from structure storage file <%s>\n", i,
                        path_.c_str());
            return _fail();
        }
        if (!readBytes(stream_, word, 4)) {
            Diagnostics::print("ERROR, couldn't read filesize for entry #%d from structure storage file <%s>\n", i,
                        path_.c_str());
            return _fail();
        }
        auto entry = std::make_unique<WadEntry>();
        entry->size = ByteOrder::readLittle(word, 4);
        entry->offset = offset;
        entry->name = std::move(name);
        offset += entry->size;
        header_.entries.push_back(std::move(entry));
    }
    return true;
}
