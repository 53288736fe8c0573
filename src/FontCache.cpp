#include "FontCache.h"

#include "Util/Platform.h"

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// No font we ship comes near this; a screen file naming something larger
// (or a device, or a pipe) names no font.
constexpr size_t kLargestFont = 32u << 20;

// Font files read whole, by path, for the life of the process.
std::map<std::string, std::shared_ptr<const Bytes>>& files()
{
    static std::map<std::string, std::shared_ptr<const Bytes>> read;
    return read;
}

// Fonts open now, by path and size.
std::map<std::pair<std::string, int>, std::weak_ptr<TTF_Font>>& fonts()
{
    static std::map<std::pair<std::string, int>, std::weak_ptr<TTF_Font>> open;
    return open;
}

std::shared_ptr<const Bytes> readWhole(const std::string& path)
{
    auto& known = files();
    auto found = known.find(path);
    if (found != known.end())
        return found->second;
    if (!Platform::isFile(path))
        return nullptr;
    FILE* file = Platform::openFile(path, "rb");
    if (file == nullptr)
        return nullptr;
    auto bytes = std::make_shared<Bytes>();
    unsigned char block[65536];
    size_t got = 0;
    bool tooLarge = false;
    while (!tooLarge && (got = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes->insert(bytes->end(), block, block + got);
        tooLarge = bytes->size() > kLargestFont;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || tooLarge || bytes->empty())
        return nullptr;
    known[path] = bytes;
    return bytes;
}

}  // namespace

std::shared_ptr<TTF_Font> FontCache::open(const std::string& path, int pointSize)
{
    if (!TTF_WasInit())
        return nullptr;
    const auto key = std::make_pair(path, pointSize);
    auto& open = fonts();
    auto found = open.find(key);
    if (found != open.end())
        if (std::shared_ptr<TTF_Font> shared = found->second.lock())
            return shared;
    std::shared_ptr<const Bytes> bytes = readWhole(path);
    if (!bytes)
        return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, pointSize) : nullptr;
    if (font == nullptr)
        return nullptr;
    // The bytes stay while the font reads from them.
    std::shared_ptr<TTF_Font> shared(font, [bytes](TTF_Font* f) {
        if (TTF_WasInit())
            TTF_CloseFont(f);
    });
    open[key] = shared;
    return shared;
}
