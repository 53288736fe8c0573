#include "files/StructuredStorage.h"

#include "files/Diagnostics.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PictureKind {
    const char* name;  // compared with the stored extension, case included
    int (*test)(SDL_RWops*);
    StructuredStorage::Decoder decode;
};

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
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name.substr(0, 3) : name.substr(dot + 1, 3);
}

bool seekTo(SDL_RWops* stream, uint32_t offset)
{
    const int result = SDL_RWseek(stream, int(offset), RW_SEEK_SET);
    if (result >= 0 && uint32_t(result) == offset)
        return true;
    Diagnostics::print("ERROR: Could't seek within structured storage file for reading (Desired=%lu, result=%u)\n",
                static_cast<unsigned long>(offset), unsigned(result));
    return false;
}

}  // namespace

StructuredStorage& StructuredStorage::instance()
{
    static StructuredStorage storage;
    return storage;
}

bool StructuredStorage::init(const std::string& path)
{
    auto bag = std::make_unique<StructStorageWad>(path);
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
        if (seekToEntry(found))
            return found;
    }
    Diagnostics::print("WARNING: Can't find structured storage file <%s> for reading\n", name.c_str());
    return DataAccessor{bags_.empty() ? nullptr : bags_.front().get(), nullptr};
}

bool StructuredStorage::seekToEntry(const DataAccessor& accessor)
{
    if (seekTo(accessor.bag->stream(), accessor.entry->offset))
        return true;
    Diagnostics::print("ERROR: Can't seek on FilePointer for <%s>.\n", accessor.bag->path().c_str());
    return false;
}

StructuredStorage::CopyResult StructuredStorage::copyEntry(const DataAccessor& accessor, FILE* out)
{
    std::vector<char> chunk(64 * 1024);
    uint32_t left = accessor.entry->size;
    while (left > 0) {
        const int want = int(left < chunk.size() ? left : chunk.size());
        if (SDL_RWread(accessor.bag->stream(), chunk.data(), 1, want) != want)
            return CopyResult::ReadFailed;
        if (std::fwrite(chunk.data(), 1, size_t(want), out) != size_t(want))
            return CopyResult::WriteFailed;
        left -= uint32_t(want);
    }
    return CopyResult::Copied;
}

bool StructuredStorage::release()
{
    while (!bags_.empty())
        bags_.pop_back();
    return true;
}

StructuredStorage::Decoder StructuredStorage::chooseDecoder(const DataAccessor& accessor)
{
    if (!accessor.valid() || accessor.bag->stream() == nullptr) {
        Diagnostics::print("ERROR: passed an invalid data accessor..\n");
        return nullptr;
    }
    const std::string extension = storedExtension(accessor.entry->name);
    SDL_RWops* stream = accessor.bag->stream();
    for (const PictureKind& kind : kPictureKinds) {
        if (extension != kind.name)
            continue;
        const bool accepted = kind.test(stream) != 0;
        if (!seekTo(stream, accessor.entry->offset))
            continue;
        if (accepted)
            return kind.decode;
    }
    return nullptr;
}
