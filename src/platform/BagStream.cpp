/*
 * Feeds SDL_image straight from a bag file. Callbacks hand the stream's seeks and reads to the
 * bag, whose single read position is shared by whatever streams are open on it, and refuse writes.
 * Choosing a decoder matches the stored extension, runs that format's content test and puts the
 * bag back on the entry's first byte. Decoding then starts wherever the bag stands, so nothing may
 * move the bag between the two calls.
 */
#include "platform/BagStream.h"

#include "files/Diagnostics.h"
#include "files/StructStorageWad.h"
#include "files/StructuredStorage.h"
#include "files/WadEntry.h"

#include <SDL_image.h>

#include <cstdio>
#include <string>

namespace {

struct PictureKind {
    const char* name;  // compared with the stored extension, case included
    int (*test)(SDL_RWops*);
    BagStream::Decoder decode;
};

// Each extension appears once, so at most one content test runs for an entry.
const PictureKind kPictureKinds[] = {
    {"BMP", IMG_isBMP, IMG_LoadBMP_RW}, {"PNM", IMG_isPNM, IMG_LoadPNM_RW}, {"XPM", IMG_isXPM, IMG_LoadXPM_RW},
    {"XCF", IMG_isXCF, IMG_LoadXCF_RW}, {"PCX", IMG_isPCX, IMG_LoadPCX_RW}, {"GIF", IMG_isGIF, IMG_LoadGIF_RW},
    {"JPG", IMG_isJPG, IMG_LoadJPG_RW}, {"TIF", IMG_isTIF, IMG_LoadTIF_RW}, {"LBM", IMG_isLBM, IMG_LoadLBM_RW},
    {"PNG", IMG_isPNG, IMG_LoadPNG_RW},
};

// At most three characters after the last '.'; the name's first three when
// it has none.
std::string storedExtension(const std::string& name)
{
    // "cover.JPEG" gives "JPE", which matches no kind; a dotless "PNGDATA" gives "PNG".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name.substr(0, 3) : name.substr(dot + 1, 3);
}

// The stream only borrows the bag through this pointer, so the bag must outlive it.
StructStorageWad& bagOf(SDL_RWops* stream)
{
    return *static_cast<StructStorageWad*>(stream->hidden.unknown.data1);
}

// The stream's calls, answered as SDL's own file streams answer them.
int SDLCALL seekBag(SDL_RWops* stream, int offset, int whence)
{
    const int64_t position = bagOf(stream).seek(offset, whence);
    if (position < 0)
        SDL_Error(SDL_EFSEEK);
    return int(position);
}

int SDLCALL readBag(SDL_RWops* stream, void* into, int size, int count)
{
    // Keeps the division below from a zero size, and a negative one from becoming huge as size_t.
    if (size <= 0 || count <= 0)
        return 0;
    StructStorageWad& bag = bagOf(stream);
    const size_t got = bag.read(static_cast<unsigned char*>(into), size_t(size) * size_t(count));
    // Zero bytes without a read failure is plain end of data and sets no error.
    if (got == 0 && bag.readFailed())
        SDL_Error(SDL_EFREAD);
    // SDL counts whole items: 10 bytes at size 4 return 2.
    return int(got / size_t(size));
}

int SDLCALL writeBag(SDL_RWops*, const void*, int, int)
{
    SDL_Error(SDL_EFWRITE);
    return -1;
}

int SDLCALL closeBag(SDL_RWops* stream)
{
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

SDL_RWops* BagStream::open(const DataAccessor& accessor)
{
    if (accessor.bag == nullptr || !accessor.bag->isOpen())
        return nullptr;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr)
        return nullptr;
    stream->seek = seekBag;
    stream->read = readBag;
    stream->write = writeBag;
    stream->close = closeBag;
    stream->hidden.unknown.data1 = accessor.bag;
    return stream;
}

BagStream::Decoder BagStream::chooseDecoder(const DataAccessor& accessor)
{
    if (!accessor.valid() || !accessor.bag->isOpen()) {
        Diagnostics::print("ERROR: passed an invalid data accessor..\n");
        return nullptr;
    }
    const std::string extension = storedExtension(accessor.entry->name);
    SDL_RWops* stream = nullptr;
    Decoder chosen = nullptr;
    for (const PictureKind& kind : kPictureKinds) {
        if (extension != kind.name)
            continue;
        // Opened only once an extension matches, so other entries allocate nothing.
        if (stream == nullptr && (stream = open(accessor)) == nullptr)
            break;
        const bool accepted = kind.test(stream) != 0;
        // The test reads through the shared position, so the bag is rewound before the answer
        // counts; if that fails, no decoder is chosen.
        if (!StructuredStorage::seekTo(*accessor.bag, accessor.entry->offset))
            continue;
        if (accepted) {
            chosen = kind.decode;
            break;
        }
    }
    if (stream != nullptr)
        SDL_RWclose(stream);
    return chosen;
}

SDL_Surface* BagStream::decode(Decoder decoder, const DataAccessor& accessor)
{
    SDL_RWops* stream = open(accessor);
    if (stream == nullptr)
        return nullptr;
    // The decoder is called unchecked, so the caller must have ruled out null.
    SDL_Surface* picture = decoder(stream);
    SDL_RWclose(stream);
    return picture;
}
