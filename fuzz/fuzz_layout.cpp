// A layout file in any of its three formats (its first byte picks one, as
// the game's reader does), then what the board does with the bricks it
// got: the pairing check, a deal from the ordered pool, blocking, a hint,
// the no-moves check and a reshuffle.
#include "FuzzSupport.h"

#include "rules/BrickGrid.h"
#include "files/LayoutFile.h"
#include "rules/Random.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch("input.layout", data, size);
    Random random(1);
    BrickGrid grid(random);
    LayoutFile(path).read(grid);
    const size_t bricks = grid.bricks().size();
    fuzz::require(bricks <= size_t(BrickGrid::kLayers * BrickGrid::kAnchorRows * BrickGrid::kAnchorCols),
                  "no more bricks than anchors");
    for (const BrickGrid::Brick& brick : grid.bricks())
        fuzz::require(brick.pos.layer < BrickGrid::kLayers && brick.pos.row < BrickGrid::kAnchorRows &&
                          brick.pos.col < BrickGrid::kAnchorCols,
                      "every brick's anchor is inside the grid");
    if (bricks >= 2 && bricks % 2 == 0) {
        grid.deal(BrickGrid::orderedPool(int(bricks)));
        grid.recomputeBlocking();
        grid.hint();
        grid.noMovesLeft();
        grid.reshuffleExact();
    }
    fuzz::quiet().forget();
    return 0;
}
