// What the dirty-rectangle list costs per frame: collecting the changed
// areas, and drawing a full-screen picture through it.

#include "ui/DirtyRectList.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace {

// A 1024 x 768 screen on the dummy driver, opened once for all cases.
SDL_Surface* benchScreen()
{
    static SDL_Surface* screen = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            return static_cast<SDL_Surface*>(nullptr);
        return SDL_SetVideoMode(1024, 768, 32, 0);
    }();
    return screen;
}

SDL_Rect rect(int x, int y, int w, int h)
{
    return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y),
                    static_cast<Uint16>(w), static_cast<Uint16>(h)};
}

// Tile-sized areas (a tile picture grown by its shadow and hover margins)
// at random places on the board, so some overlap and many do not. Always
// the same sequence, so runs compare.
std::vector<SDL_Rect> tileAreas(int n)
{
    std::vector<SDL_Rect> areas;
    unsigned seed = 12345;
    auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % range);
    };
    for (int i = 0; i < n; ++i)
        areas.push_back(rect(next(1024 - 75), next(600 - 88), 75, 88));
    return areas;
}

void addFrame(benchmark::State& state, const std::vector<SDL_Rect>& areas)
{
    if (!benchScreen()) {
        state.SkipWithError("no video mode");
        return;
    }
    DirtyRectList list;
    unsigned listed = 0;
    for (auto _ : state) {
        list.reset();
        for (const SDL_Rect& a : areas)
            benchmark::DoNotOptimize(list.add(a));
        listed = list.count();
        benchmark::ClobberMemory();
    }
    state.counters["listed"] = listed;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(areas.size()));
}

// A busy frame: a match removes two tiles, a few neighbours change, the
// hover flashes, and flying score texts cross the board.
void BM_AddScatteredTiles(benchmark::State& state)
{
    addFrame(state, tileAreas(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_AddScatteredTiles)->Arg(8)->Arg(24)->Arg(48);

// A row of stacked tiles redrawn at once (a reshuffle seen tile by tile):
// each area overlaps the one before it, so most additions merge.
void BM_AddOverlappingRow(benchmark::State& state)
{
    std::vector<SDL_Rect> areas;
    for (int i = 0; i < 40; ++i)
        areas.push_back(rect(20 + i * 24, 100 + (i % 3) * 6, 75, 88));
    addFrame(state, areas);
}
BENCHMARK(BM_AddOverlappingRow);

// The longest scan: a full list of separate areas, and a new one that only
// the last of them covers, so it is tested against all 64.
void BM_AddCoveredByLastOfFullList(benchmark::State& state)
{
    if (!benchScreen()) {
        state.SkipWithError("no video mode");
        return;
    }
    DirtyRectList list;
    list.reset();
    for (int i = 0; i < 64; ++i)
        list.add(rect((i % 8) * 120, (i / 8) * 90, 100, 80));
    const SDL_Rect last = list.rect(63);
    const SDL_Rect covered = rect(last.x + 10, last.y + 10, 20, 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.add(covered));
}
BENCHMARK(BM_AddCoveredByLastOfFullList);

class ScreenBlit : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override
    {
        SDL_Surface* screen = benchScreen();
        picture_ = screen ? SDL_DisplayFormat(screen) : nullptr;  // a full-screen backdrop
        if (picture_)
            SDL_FillRect(picture_, nullptr, SDL_MapRGB(picture_->format, 40, 90, 60));
    }
    void TearDown(const benchmark::State&) override
    {
        SDL_FreeSurface(picture_);
        picture_ = nullptr;
    }

protected:
    void run(benchmark::State& state, DirtyRectList& list)
    {
        if (!picture_) {
            state.SkipWithError("no video mode");
            return;
        }
        const SDL_Rect at = rect(0, 0, 1024, 768);
        for (auto _ : state)
            benchmark::DoNotOptimize(list.blit(picture_, nullptr, at));
    }

    SDL_Surface* picture_ = nullptr;
};

BENCHMARK_F(ScreenBlit, WholeScreen)(benchmark::State& state)
{
    DirtyRectList list;
    list.setWholeScreen();
    run(state, list);
}

BENCHMARK_F(ScreenBlit, ClippedToEightTiles)(benchmark::State& state)
{
    DirtyRectList list;
    list.reset();
    for (const SDL_Rect& a : tileAreas(8))
        list.add(a);
    state.counters["listed"] = list.count();
    run(state, list);
}

}  // namespace
