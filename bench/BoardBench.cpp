// What the board's rules and drawing cost on a full 144-tile layout.
#include "files/BoardFile.h"
#include "ui/DirtyRectList.h"
#include "files/BagWriter.h"
#include "files/StructuredStorage.h"
#include "screens/Board.h"
#include "screens/Tileset.h"
#include "ui/SpriteManager.h"
#include "files/Diagnostics.h"
#include "rules/Random.h"
#include "files/VideoSettings.h"

#include "ImageWriter.h"

#include <benchmark/benchmark.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Times the board's rules, dealing, saving and drawing, one operation to a benchmark. DealtBoard
// builds a dealt layout before the timed loop starts, so setup stays out of the figures. The
// benchmarks that draw or tick use PicturedBoard, which wraps a DealtBoard and feeds it pictures
// from a bag written to a temporary folder. Members are declared in the order they depend on each
// other: the sprites need the bags, and the board and the pool need the sprites.
struct DealtBoard {
    StructuredStorage bags;
    SpriteManager sprites{bags};
    Board board{0, 0, 1024, 600, sprites};
    Tileset pool{sprites};

    explicit DealtBoard(bool solvable = false, uint32_t seed = 1)
    {
        Diagnostics::Silence quiet;
        board.placeBuiltInLayout();
        board.setTileSize(66, 75);
        board.solvableDeals = solvable;
        pool.buildPool(144);
        // Seeding comes before the deal, which draws from this generator, so runs with the same
        // seed can be compared.
        board.random().seed(seed);
        board.assignTiles(pool);
        board.recomputeBlocking();
        board.buildDrawOrder();
        board.computeLayoutOffset();
    }
};

void BM_FullBlockingRecomputation(benchmark::State& state)
{
    DealtBoard dealt;
    for (auto _ : state)
        dealt.board.recomputeBlocking();
}
BENCHMARK(BM_FullBlockingRecomputation);

void BM_OneMatchAndItsUndo(benchmark::State& state)
{
    DealtBoard dealt;
    Board& board = dealt.board;
    BrickPos a, b;
    bool found = false;
    // Both loops walk the same list, so the position test stops a tile from pairing with itself.
    // The loops run on after a hit, but `found` keeps the first pair.
    for (const auto& x : board.bricks())
        for (const auto& y : board.bricks())
            if (!found && x.pos != y.pos && x.tile->free() && y.tile->free() && x.tile->match == y.tile->match) {
                a = x.pos;
                b = y.pos;
                found = true;
            }
    if (!found) {
        state.SkipWithError("no free pair in this deal");
        return;
    }
    Diagnostics::Silence quiet;
    for (auto _ : state) {
        board.takePair(a, b);
        // Putting the pair back leaves `a` and `b` on the board for the next pass; the time covers
        // both halves.
        board.undo();
    }
    // Empties SDL's event queue once timing is over, so nothing left in it reaches a later
    // benchmark.
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}
BENCHMARK(BM_OneMatchAndItsUndo);

void BM_NoMovesCheckOnAFullBoard(benchmark::State& state)
{
    DealtBoard dealt;
    for (auto _ : state)
        benchmark::DoNotOptimize(dealt.board.noMovesLeft());
}
BENCHMARK(BM_NoMovesCheckOnAFullBoard);

// The pairs readout, worked out again after each change of the board.
void BM_FreePairsOnAFullBoard(benchmark::State& state)
{
    DealtBoard dealt;
    for (auto _ : state)
        benchmark::DoNotOptimize(dealt.board.grid().freePairs());
}
BENCHMARK(BM_FreePairsOnAFullBoard);

// One arrow key: the nearest free tile that way, looked for among all.
void BM_CursorStepOnAFullBoard(benchmark::State& state)
{
    DealtBoard dealt;
    const BrickGrid& grid = dealt.board.grid();
    BrickPos at;
    if (!grid.firstFreeTile(at)) {
        state.SkipWithError("no free tile in this deal");
        return;
    }
    for (auto _ : state) {
        BrickPos to;
        // `to` is never copied back into `at`, so each pass measures the same step from the first
        // free tile.
        benchmark::DoNotOptimize(grid.nextFreeTile(at, BrickGrid::Direction::Right, to));
    }
}
BENCHMARK(BM_CursorStepOnAFullBoard);

// The board kept at quit and read back at Continue, without the disk: the
// bytes made with their checksum, then checked and taken apart.
void BM_SavedBoardBytesBothWays(benchmark::State& state)
{
    DealtBoard dealt;
    SavedBoard saved;
    // The grid is saved once, ahead of the loop, which leaves only the encoding and decoding in
    // the time.
    saved.play = dealt.board.grid().save();
    for (auto _ : state) {
        const std::string bytes = BoardFile::encode(saved);
        SavedBoard back;
        std::string problem;
        benchmark::DoNotOptimize(BoardFile::decode(bytes, back, problem));
    }
    state.counters["bytes"] = double(BoardFile::encode(saved).size());
}
BENCHMARK(BM_SavedBoardBytesBothWays)->Unit(benchmark::kMicrosecond);

void BM_Deal(benchmark::State& state)
{
    // The argument sets the board's solvableDeals flag through the constructor, whose own deal is
    // not timed.
    DealtBoard dealt(state.range(0) == 1);
    uint32_t seed = 1;
    for (auto _ : state) {
        // A new seed each pass spreads the time over many deals. The count restarts at 1 on every
        // call, so repetitions walk the same seeds 1, 2, 3 and so on.
        dealt.board.random().seed(seed++);
        dealt.board.assignTiles(dealt.pool);
    }
    state.SetLabel(state.range(0) == 1 ? "solvable" : "plain");
}
// The solvable deal must stay far under 10 ms (median) for 144 tiles.
BENCHMARK(BM_Deal)->Arg(0)->Arg(1)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void BM_Reshuffle(benchmark::State& state)
{
    DealtBoard dealt;
    Diagnostics::Silence quiet;
    // Nothing resets the board between passes: each reshuffle starts from what the last one left.
    for (auto _ : state)
        dealt.board.shuffleTiles(dealt.pool, int(state.range(0)));
    state.SetLabel(state.range(0) == 0 ? "easy (new faces)" : "exact (moved faces)");
}
BENCHMARK(BM_Reshuffle)->Arg(0)->Arg(1);

void BM_BuildDrawOrder(benchmark::State& state)
{
    DealtBoard dealt;
    for (auto _ : state)
        dealt.board.buildDrawOrder();
}
BENCHMARK(BM_BuildDrawOrder);

// Drawing needs pictures: a bag of plain 66 x 75 tiles with shadows.
struct PicturedBoard {
    std::string folder;
    DealtBoard dealt;
    Tileset tileset{dealt.sprites};
    // Stays false when video or loading fails, and the benchmarks then skip themselves.
    bool ok = false;

    PicturedBoard()
    {
        // The final 0 keeps a driver already set in the environment. SDL reads the variable during
        // SDL_Init, so it has to be set first.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(1024, 768, 32, 0) == nullptr)
            return;
        // A writable array, because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/tessark-board-bench-XXXXXX";
        folder = mkdtemp(pattern);
        BagWriter writer;
        auto png = [](int w, int h, uint32_t c) { return ImageWriter::png(ImageWriter::Picture(w, h, c)); };
        for (const char* set : {"Gold", "Silver", "Bronze"})
            for (int p = 0; p < 42; ++p) {
                char name[64];
                std::snprintf(name, sizeof name, "Tiles\\%s\\Tile_%s_%02d.PNG", set, set, p);
                // The colour changes with p: p = 1 gives 0x426384. From p = 32 the blue byte
                // overflows into green, giving 0x80C100, which still makes a distinct plain
                // colour.
                writer.add(name, png(66, 75, 0x406080u + uint32_t(p) * 0x020304u));
            }
        writer.add("Tiles\\Tile_Hover_00.PNG", png(75, 75 * 8, 0xE0E0A0));
        writer.add("Tiles\\Tile_Hint_00.PNG", png(66, 75, 0x2040E0));
        writer.add("Tiles\\Tile_Select_00.PNG", png(75, 75 * 6, 0xE0C020));
        const char* shadows[][2] = {{"Normal", "00"},     {"Spiral", "05"},   {"CrossGreen", "03"},
                                    {"CrossOrange", "02"}, {"CrossRed", "04"}, {"CrossBlue", "01"}};
        for (const auto& kind : shadows) {
            // The first row yields Drop_NormalTop_00.PNG and Drop_NormalSide_00.PNG. The strips
            // match a tile's 66 width and 75 height.
            const std::string stem = std::string("Tiles\\DropShadow\\Drop_") + kind[0];
            writer.add(stem + "Top_" + kind[1] + ".PNG", png(66, 6, 0x101010));
            writer.add(stem + "Side_" + kind[1] + ".PNG", png(6, 75, 0x101010));
        }
        writer.write(folder + "/Data.bag");
        Diagnostics::Silence quiet;
        dealt.bags.init(folder + "/Data.bag");
        VideoSettings settings;
        ok = tileset.load(settings) && dealt.board.loadResources(folder);
        // The board is handed a pointer to this object's own member, so a copied PicturedBoard
        // would have a board pointing at the first one's tileset.
        dealt.board.setTileset(&tileset);
    }
    // The body runs before the members are destroyed, so sprites and bags can still be released
    // here. The bag file goes before its folder because rmdir only removes an empty one.
    ~PicturedBoard()
    {
        dealt.sprites.releaseSprites();
        dealt.bags.release();
        std::remove((folder + "/Data.bag").c_str());
        rmdir(folder.c_str());
    }
};

void BM_FullScreenRenderWithShadows(benchmark::State& state)
{
    PicturedBoard pictured;
    if (!pictured.ok) {
        state.SkipWithError("no pictures");
        return;
    }
    DirtyRectList dirty;
    pictured.dealt.board.setDropShadows(true);
    for (auto _ : state) {
        // Marked again on every pass, so each render is asked for the full screen whatever the one
        // before did to the list.
        dirty.setWholeScreen();
        pictured.dealt.board.render(dirty);
    }
}
BENCHMARK(BM_FullScreenRenderWithShadows)->Unit(benchmark::kMillisecond);

void BM_IdleTick(benchmark::State& state)
{
    PicturedBoard pictured;
    if (!pictured.ok) {
        state.SkipWithError("no pictures");
        return;
    }
    DirtyRectList dirty;
    pictured.dealt.board.tick(dirty);  // the deal's own repaint
    for (auto _ : state) {
        // Clears the list so areas from earlier ticks cannot pile up and change the cost.
        dirty.reset();
        pictured.dealt.board.tick(dirty);
    }
}
BENCHMARK(BM_IdleTick);

}  // namespace
