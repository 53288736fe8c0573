#include "platform/FontCache.h"

#include "files/WholeFile.h"

#include <map>
#include <string>
#include <utility>

namespace {

// No font we ship comes near this; a screen file naming something larger
// (or a device, or a pipe) names no font.
constexpr size_t kLargestFont = 32u << 20;

// Font files read whole, by path, for the life of the process.
std::map<std::string, std::shared_ptr<const std::string>>& files()
{
    static std::map<std::string, std::shared_ptr<const std::string>> read;
    return read;
}

// Fonts open now, by path and size.
std::map<std::pair<std::string, int>, std::weak_ptr<TTF_Font>>& fonts()
{
    static std::map<std::pair<std::string, int>, std::weak_ptr<TTF_Font>> open;
    return open;
}

std::shared_ptr<const std::string> readWhole(const std::string& path)
{
    auto& known = files();
    auto found = known.find(path);
    if (found != known.end())
        return found->second;
    auto bytes = std::make_shared<std::string>();
    if (WholeFile::read(path, kLargestFont, *bytes) != WholeFile::Result::Read || bytes->empty())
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
    std::shared_ptr<const std::string> bytes = readWhole(path);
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

void FontCache::startUp()
{
    TTF_Init();
}

void FontCache::shutDown()
{
    TTF_Quit();
}
