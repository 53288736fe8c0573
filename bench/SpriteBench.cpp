// What pictures cost: opening the bags and decoding every start-up picture,
// and drawing a colour-keyed tile through the dirty-rectangle list.
//
// With TESSARK_BENCH_DATA set to a data folder the real bags are measured;
// otherwise a bag of pictures shaped like the game's is made for the run.
#include "ui/DirtyRectList.h"
#include "files/BagWriter.h"
#include "files/StructuredStorage.h"
#include "ui/Sprite.h"
#include "ui/SpriteManager.h"
#include "files/Diagnostics.h"

#include "ImageWriter.h"

#include <benchmark/benchmark.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using Picture = ImageWriter::Picture;

bool videoUp()
{
    static bool up = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        return SDL_Init(SDL_INIT_VIDEO) == 0 && SDL_SetVideoMode(1024, 768, 32, 0) != nullptr;
    }();
    return up;
}

Picture gradient(int w, int h, uint32_t seed)
{
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.at(x, y) = ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | ((x * y + seed) & 0xFF);
    return p;
}

// Tiles with a red key border, backdrops, panel pieces: the start-up set.
struct SyntheticData {
    std::string folder;
    std::vector<std::string> names;

    SyntheticData()
    {
        char pattern[] = "/tmp/tessark-bench-XXXXXX";
        folder = mkdtemp(pattern);
        BagWriter writer;
        const char* sets[] = {"Gold", "Silver", "Bronze"};
        for (const char* set : sets)
            for (int i = 0; i < 42; ++i) {
                Picture tile = gradient(66, 75, uint32_t(i));
                for (int x = 0; x < 66; ++x)
                    tile.at(x, 0) = 0xFF0000;
                char name[64];
                std::snprintf(name, sizeof name, "Tiles\\%s\\Tile_%s_%02d.PNG", set, set, i);
                writer.add(name, ImageWriter::png(tile));
                names.push_back(name);
            }
        writer.add("Backgrounds\\Backdrop_01.JPG", ImageWriter::jpeg(gradient(1024, 600, 1)));
        writer.add("Backgrounds\\Backdrop_Panel_00.JPG", ImageWriter::jpeg(gradient(1024, 168, 2)));
        writer.add("Menu\\Menu_backdrop_00.JPG", ImageWriter::jpeg(gradient(800, 600, 3)));
        names.insert(names.end(), {"Backgrounds\\Backdrop_01.JPG", "Backgrounds\\Backdrop_Panel_00.JPG",
                                   "Menu\\Menu_backdrop_00.JPG"});
        writer.write(folder + "/Data.bag");
    }
    ~SyntheticData()
    {
        std::remove((folder + "/Data.bag").c_str());
        rmdir(folder.c_str());
    }
};

std::string dataFolder(std::vector<std::string>& names)
{
    static SyntheticData synthetic;
    if (const char* real = std::getenv("TESSARK_BENCH_DATA")) {
        // Every picture entry of the real bags.
        for (const char* bag : {"/ExpansionPack.bag", "/Data.bag"}) {
            StructStorageWad wad(std::string(real) + bag);
            if (wad.init())
                for (const auto& entry : wad.header().entries)
                    names.push_back(entry->name);
        }
        return real;
    }
    names = synthetic.names;
    return synthetic.folder;
}

void BM_OpenBagsAndDecodeStartupPictures(benchmark::State& state)
{
    if (!videoUp()) {
        state.SkipWithError("no video");
        return;
    }
    std::vector<std::string> names;
    const std::string folder = dataFolder(names);
    // The loaders report every bag they open; keep that out of the figures.
    Diagnostics::Silence quiet;
    size_t loaded = 0;
    StructuredStorage storage;
    SpriteManager sprites(storage);
    for (auto _ : state) {
        storage.init(folder + "/ExpansionPack.bag");
        storage.init(folder + "/Data.bag");
        loaded = 0;
        for (const std::string& name : names)
            loaded += sprites.loadSprite(name, 3, 0, true) != nullptr;
        sprites.releaseSprites();
        storage.release();
    }
    state.counters["pictures"] = double(loaded);
    state.counters["per_picture"] =
        benchmark::Counter(double(loaded), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenBagsAndDecodeStartupPictures)->Unit(benchmark::kMillisecond);

// A 66 x 80 tile with a colour key, drawn through a full list of 64
// scattered rectangles or with the whole-screen flag.
void BM_DrawColourKeyedTile(benchmark::State& state)
{
    if (!videoUp()) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Surface* raw = SDL_CreateRGBSurface(SDL_SWSURFACE, 66, 80, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_FillRect(raw, nullptr, SDL_MapRGB(raw->format, 200, 180, 90));
    SDL_Rect edge = {0, 0, 66, 6};
    SDL_FillRect(raw, &edge, SDL_MapRGB(raw->format, 255, 0, 0));
    SDL_Surface* tile = SDL_DisplayFormat(raw);
    SDL_FreeSurface(raw);
    SDL_SetColorKey(tile, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(tile->format, 255, 0, 0));

    const bool whole = state.range(0) == 1;
    DirtyRectList list;
    list.reset();
    if (whole) {
        list.setWholeScreen();
    } else {
        for (int i = 0; i < 64; ++i) {
            const SDL_Rect r = {Sint16((i % 8) * 128), Sint16((i / 8) * 96), 60, 70};
            list.add(r);
        }
    }
    SDL_Rect source = {0, 0, 66, 80};
    const SDL_Rect destination = {480, 340, 66, 80};
    for (auto _ : state)
        benchmark::DoNotOptimize(list.blit(tile, &source, destination));
    SDL_FreeSurface(tile);
    state.SetLabel(whole ? "whole screen" : "64 dirty rectangles");
}
BENCHMARK(BM_DrawColourKeyedTile)->Arg(0)->Arg(1);

}  // namespace
