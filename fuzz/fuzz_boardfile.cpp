// A saved board: read from its file as Continue Journey reads it, and,
// since the checksum turns away nearly every changed input, read once more
// with the checksum made right, so that what lies behind it is reached.
// What reads is put on a grid, counted, hinted, saved and written again,
// which must give the same bytes; then redone as far as it goes, undone to
// its start and redone to where the undos began.
#include "FuzzSupport.h"

#include "files/BoardFile.h"
#include "rules/BrickGrid.h"
#include "files/PlayerSetup.h"
#include "files/ByteOrder.h"
#include "files/Checksum.h"
#include "rules/Random.h"

#include <string>

namespace {

void play(const SavedBoard& board)
{
    Random random(1);
    BrickGrid grid(random);
    if (!grid.restore(board.play))
        return;
    fuzz::require(grid.tilesInPlay() > 0, "a restored board has tiles in play");
    const BrickGrid::SavedPlay again = grid.save();
    fuzz::require(again.undo == board.play.undo, "the undo stack saves as it was read");
    fuzz::require(again.redo == board.play.redo, "the redo list saves as it was read");
    SavedBoard resaved = board;
    resaved.play = again;
    fuzz::require(BoardFile::encode(resaved) == BoardFile::encode(board), "a restored board saves the same bytes");
    const int pairs = grid.freePairs();
    fuzz::require(grid.hint() == (pairs > 0), "a hint exactly when a pair can be taken");
    const size_t bricks = grid.bricks().size();
    while (grid.redo()) {
        fuzz::require(grid.undoDepth() + grid.redoDepth() <= bricks / 2, "no more pairs than the bricks make");
    }
    const size_t depth = grid.undoDepth();
    while (grid.undo()) {
    }
    fuzz::require(grid.undoDepth() == 0, "every undo taken back");
    fuzz::require(grid.redoDepth() == depth, "every undo can be redone");
    // A file may hold an undo stack no game could have made (pairs that were
    // never free in that order): redo then stops where a pair cannot be
    // taken as it lies, and drops the rest of its list rather than take it.
    while (grid.redo()) {
    }
    fuzz::require(grid.undoDepth() <= depth && grid.redoDepth() == 0, "every undo redone, or the rest dropped");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::writeScratch(PlayerSetup::kSavedBoardName, data, size);
    SavedBoard board;
    std::string problem;
    if (BoardFile::read(path, board, problem) == BoardFile::ReadResult::Loaded)
        play(board);
    if (size < 4)
        return 0;
    std::string sealed(reinterpret_cast<const char*>(data), size - 4);
    ByteOrder::appendLittle(sealed, Checksum::crc32(sealed.data(), sealed.size()), 4);
    if (BoardFile::decode(sealed, board, problem))
        play(board);
    return 0;
}
