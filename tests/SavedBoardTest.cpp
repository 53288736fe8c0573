// A board saved in play: the grid kept and put back, and the file that
// holds it, sound and in every damaged form.
#include "files/BoardFile.h"
#include "rules/BrickGrid.h"
#include "files/Diagnostics.h"
#include "rules/Random.h"

#include "SavedBoardBytes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The narrowing casts drop anything outside 0 to 255, so callers keep to small values; a position
// off the grid, such as row 15, still arrives as it was given.
BrickPos at(int layer, int row, int col)
{
    return BrickPos{uint8_t(layer), uint8_t(row), uint8_t(col)};
}

// The built-in layout dealt and played a little: three pairs taken, the
// last undone, a reshuffle, one more pair.
void playSome(BrickGrid& grid)
{
    // The pool is sized from the bricks just placed, so the placing has to come before the deal.
    // The blocking is worked out after both and before the first hint, which needs to know the
    // free tiles.
    grid.placeBuiltInLayout();
    grid.deal(BrickGrid::orderedPool(int(grid.bricks().size())));
    grid.recomputeBlocking();
    for (int i = 0; i < 3; ++i) {
        // A failed ASSERT returns from this function alone, not from the test that called it; the
        // caller would go on with a half-played grid.
        ASSERT_TRUE(grid.hint());
        const BrickPair pair = grid.hintPair();
        ASSERT_TRUE(grid.takePair(pair.firstPos, pair.secondPos));
    }
    // Three taken and one undone leaves two undo entries. The pair taken after the reshuffle makes
    // it three again and leaves nothing to redo, which the counts in the tests below rest on.
    ASSERT_TRUE(grid.undo());
    grid.reshuffleExact();
    ASSERT_TRUE(grid.hint());
    const BrickPair pair = grid.hintPair();
    ASSERT_TRUE(grid.takePair(pair.firstPos, pair.secondPos));
    grid.clearHint();
}

// Two grids are walked back in step: the one that was played and the one restored from its save.
// They are compared after the restore and after each undo until the played one has none left.
TEST(SavedPlay, ARestoredGridIsTheSavedOneTileForTileAndUndoesAlike)
{
    Random random(99);
    BrickGrid played(random);
    playSome(played);
    const BrickGrid::SavedPlay saved = played.save();
    // Three pairs taken, less one undone, plus one more.
    ASSERT_EQ(saved.undo.size(), 3u);

    // Another seed than the played grid's, so the two cannot agree just by drawing the same random
    // numbers.
    Random other(5);
    BrickGrid restored(other);
    restored.placeBrick(0, 0, 0);  // whatever it held goes
    ASSERT_TRUE(restored.restore(saved));
    // The lambda returns nothing because ASSERT_EQ needs a void function; a failure there ends
    // this comparison, not the test.
    auto same = [&](const char* when) {
        // This one must be fatal: the loop indexes the restored bricks by the played grid's count
        // and would run past the end of a shorter list.
        ASSERT_EQ(restored.bricks().size(), played.bricks().size()) << when;
        for (size_t i = 0; i < played.bricks().size(); ++i) {
            const auto& a = played.bricks()[i];
            const auto& b = restored.bricks()[i];
            EXPECT_EQ(a.pos, b.pos) << when << ", brick " << i;
            EXPECT_EQ(a.tile->picture, b.tile->picture) << when << ", brick " << i;
            EXPECT_EQ(a.tile->match, b.tile->match) << when << ", brick " << i;
            EXPECT_EQ(a.tile->state, b.tile->state) << when << ", brick " << i;
            // Whether a tile is free follows from its neighbours, so this also checks that the
            // restore works out the blocking again.
            EXPECT_EQ(a.tile->free(), b.tile->free()) << when << ", brick " << i;
        }
        EXPECT_EQ(restored.tilesInPlay(), played.tilesInPlay()) << when;
        EXPECT_EQ(restored.undoDepth(), played.undoDepth()) << when;
        EXPECT_EQ(restored.freePairs(), played.freePairs()) << when;
    };
    same("restored");
    // The played grid sets the number of steps. The last check after the loop catches a restored
    // grid that has an undo too many.
    while (played.undo()) {
        ASSERT_TRUE(restored.undo());
        same("after an undo");
    }
    EXPECT_FALSE(restored.undo());
}

TEST(SavedPlay, TheRedoListIsKeptAndRedoesAlike)
{
    Random random(99);
    BrickGrid played(random);
    playSome(played);
    // Of the three undo entries, two move to the redo list and one stays, so the save holds both
    // lists at once.
    ASSERT_TRUE(played.undo());
    ASSERT_TRUE(played.undo());
    const BrickGrid::SavedPlay saved = played.save();
    ASSERT_EQ(saved.redo.size(), 2u);

    Random other(5);
    BrickGrid restored(other);
    ASSERT_TRUE(restored.restore(saved));
    EXPECT_EQ(restored.redoDepth(), 2u);
    // As with the undos, the played grid leads and the restored one must follow, then run out at
    // the same step.
    while (played.redo()) {
        ASSERT_TRUE(restored.redo());
        EXPECT_EQ(restored.undoEntry(0).firstPos, played.undoEntry(0).firstPos);
        EXPECT_EQ(restored.undoEntry(0).secondPos, played.undoEntry(0).secondPos);
        EXPECT_EQ(restored.tilesInPlay(), played.tilesInPlay());
        EXPECT_EQ(restored.freePairs(), played.freePairs());
    }
    EXPECT_FALSE(restored.redo());
    // The whole undo lists are compared, so the order of the entries counts as well as their
    // number.
    EXPECT_EQ(restored.save().undo, played.save().undo);
}

// A redo list whose pair cannot be taken as it lies (only a hand-made file
// holds one): the board is taken, the redo refused and the list dropped.
TEST(SavedPlay, ARedoThatCannotBeTakenIsRefusedAndTheListDropped)
{
    // The three stand at columns 0, 2 and 4 of row 0, the fourth alone on row 6. All four share
    // one face, so a pair is never refused here for not matching.
    BrickGrid::SavedPlay play;
    // Three side by side, the middle one closed in, and a fourth apart.
    for (int k = 0; k < 3; ++k)
        play.tiles.push_back(BrickGrid::SavedTile{at(0, 0, 2 * k), Face{8, 2}, false});
    play.tiles.push_back(BrickGrid::SavedTile{at(0, 6, 0), Face{8, 2}, false});
    // Entries name bricks by their index in the tiles list: 1 is the middle brick at column 2, 3
    // the one apart.
    play.redo.emplace_back(1, 3);
    Random random(1);
    BrickGrid grid(random);
    // The restore takes the list because both bricks exist, are in play and match; that one of
    // them is closed in only comes out when the redo is tried.
    ASSERT_TRUE(grid.restore(play));
    EXPECT_EQ(grid.redoDepth(), 1u);
    EXPECT_FALSE(grid.redo());
    EXPECT_EQ(grid.redoDepth(), 0u);
    EXPECT_EQ(grid.tilesInPlay(), 4);
}

// Saved plays that cannot be a board: refused, and nothing of them left.
TEST(SavedPlay, WhatCannotBeABoardIsRefusedAndLeavesTheGridEmpty)
{
    // Builds a new sound play at each call, so one case's damage never reaches the next. The
    // bricks stand at columns 0, 6, 12 and 18; the first two have face 8 with match 2, the last
    // two face 9 with match 3.
    auto good = [] {
        BrickGrid::SavedPlay play;
        // A row of four far apart, the first two taken as a pair.
        for (int k = 0; k < 4; ++k)
            play.tiles.push_back(BrickGrid::SavedTile{at(0, 0, 6 * k), Face{8 + k / 2, 2 + k / 2}, k < 2});
        // The undo entry names the two taken bricks and the redo entry the two still in play. The
        // cases below break each of these ties in turn.
        play.undo.emplace_back(0, 1);
        play.redo.emplace_back(2, 3);
        return play;
    };
    struct Case {
        const char* what;
        std::function<void(BrickGrid::SavedPlay&)> damage;
    };
    // The restore answers only yes or no, so a case proves the refusal and not its reason. Some
    // numbers: the brick moved to row 1, column 13 overlaps the one at row 0, column 12; undo
    // index 4 is one past the last brick, 3; the entry (1, 0) names again the bricks of (0, 1), in
    // the other order.
    const Case cases[] = {
        {"no bricks", [](auto& p) { p.tiles.clear(), p.undo.clear(); }},
        {"an odd number of bricks", [](auto& p) { p.tiles.push_back(BrickGrid::SavedTile{at(0, 6, 0), Face{8, 2}}); }},
        {"a brick off the grid", [](auto& p) { p.tiles[3].pos = at(0, 15, 0); }},
        {"a layer past the top", [](auto& p) { p.tiles[3].pos = at(9, 0, 0); }},
        {"a brick on another", [](auto& p) { p.tiles[3].pos = at(0, 1, 13); }},
        {"a face below 0", [](auto& p) { p.tiles[2].face.picture = -1; }},
        {"a match number below 0", [](auto& p) { p.tiles[2].face.match = -5; }},
        {"an odd number taken", [](auto& p) { p.tiles[2].taken = true; }},
        {"every brick taken", [](auto& p) { p.tiles[2].taken = p.tiles[3].taken = true; }},
        {"an undo entry past the bricks", [](auto& p) { p.undo[0].second = 4; }},
        {"an undo entry naming one brick twice", [](auto& p) { p.undo[0].second = 0; }},
        {"an undo entry of bricks in play", [](auto& p) { p.undo[0] = {2, 3}; }},
        {"one brick in two undo entries", [](auto& p) { p.undo.emplace_back(1, 0); }},
        {"an undo pair that does not match", [](auto& p) { p.tiles[1].face = Face{20, 14}; }},
        {"a redo entry past the bricks", [](auto& p) { p.redo[0].first = 7; }},
        {"a redo entry naming one brick twice", [](auto& p) { p.redo[0].second = 2; }},
        {"a redo entry of taken bricks", [](auto& p) { p.redo[0] = {0, 1}; }},
        {"one brick in two redo entries", [](auto& p) { p.redo.emplace_back(3, 2); }},
        {"a redo pair that does not match", [](auto& p) { p.tiles[3].face = Face{20, 14}; }},
    };
    Random random(1);
    BrickGrid grid(random);
    // The undamaged play has to be accepted first, or the refusals below would prove nothing. It
    // also fills the grid, so the first refusal shows that old contents are cleared and not kept.
    ASSERT_TRUE(grid.restore(good()));
    EXPECT_EQ(grid.tilesInPlay(), 2);
    EXPECT_EQ(grid.undoDepth(), 1u);
    EXPECT_EQ(grid.redoDepth(), 1u);
    for (const Case& c : cases) {
        BrickGrid::SavedPlay play = good();
        c.damage(play);
        EXPECT_FALSE(grid.restore(play)) << c.what;
        EXPECT_TRUE(grid.bricks().empty()) << c.what;
        EXPECT_EQ(grid.tilesInPlay(), 0) << c.what;
        EXPECT_EQ(grid.undoDepth(), 0u) << c.what;
        EXPECT_EQ(grid.redoDepth(), 0u) << c.what;
        // The cell where the first brick of the good play stood: the cells must be emptied along
        // with the list of bricks.
        EXPECT_TRUE(grid.isEmptyTile(grid.cell(0, 0, 0))) << c.what;
    }
}

// ------------------------------------------------------------ the file

SavedBoard sampleBoard()
{
    // Some values are below zero, such as the hints and the level's points, so that a reader
    // losing the sign is noticed.
    SavedBoard board;
    board.journey.score = 23456;
    board.journey.stage = 3;
    board.journey.level = 2;
    board.journey.difficulty = 1;
    board.journey.hints = -2;
    board.tileSet = 2;
    // The clock in milliseconds comes first, then the level's figures, which begin with its
    // points.
    board.level = LevelInHand{65432, {-150, 3, 1, 1, 4, 2}, 3, -1};
    board.layout = 17;
    board.backdrop = 4;
    Random random(3);
    BrickGrid grid(random);
    playSome(grid);
    // One pair undone: the redo list has it.
    grid.undo();
    // The grid now has 144 bricks, two undo entries and one redo entry. The byte offsets and
    // messages in the tests below are written for these counts, so a change to the play here
    // changes them too.
    board.play = grid.save();
    return board;
}

// The bytes an older game wrote for `board`, which has nothing to redo:
// version 1 ends with the undo entries.
std::string versionOneBytes(const SavedBoard& board)
{
    // Only right when the redo list is empty: its count, the layout and the backdrop are then the
    // last 12 bytes before the 4 of the checksum.
    std::string bytes = BoardFile::encode(board);
    bytes.erase(bytes.size() - 4 - 12, 12);  // the redo count, layout, backdrop
    savedboardbytes::putWordAt(bytes, savedboardbytes::kVersionAt, 1);
    // The body is what lies between the 12 bytes of the header and the checksum. For the sample
    // board without its redo entry the file is 1844 bytes, so the length is 1828. The checksum
    // covers this field too, so the resealing comes last.
    savedboardbytes::putWordAt(bytes, savedboardbytes::kBodyLengthAt, uint32_t(bytes.size() - 12 - 4));
    savedboardbytes::reseal(bytes);
    return bytes;
}

using savedboardbytes::putWordAt;
using savedboardbytes::reseal;

TEST(BoardFile, WhatIsWrittenReadsBackTheSame)
{
    const SavedBoard board = sampleBoard();
    ScratchFolder folder;
    const std::string path = folder.file("SavedBoard.dat");
    ASSERT_TRUE(BoardFile::write(path, board));
    SavedBoard read;
    std::string problem;
    ASSERT_EQ(BoardFile::read(path, read, problem), BoardFile::ReadResult::Loaded) << problem;
    // Comparing encodings covers all that is written, but a field the encoder left out would be
    // missing on both sides; the single fields checked next guard against that.
    EXPECT_EQ(BoardFile::encode(read), BoardFile::encode(board));
    EXPECT_EQ(read.journey.hints, -2);
    EXPECT_EQ(read.level.figures.levelPoints, -150);
    EXPECT_EQ(read.level.clockMs, 65432u);
    EXPECT_EQ(read.play.undo, board.play.undo);
    ASSERT_EQ(read.play.redo.size(), 1u);
    EXPECT_EQ(read.play.redo, board.play.redo);
    EXPECT_EQ(read.layout, 17);
    EXPECT_EQ(read.backdrop, 4);
    // A file that is not there has its own result, apart from a damaged one.
    EXPECT_EQ(BoardFile::read(folder.file("none.dat"), read, problem), BoardFile::ReadResult::Missing);
    EXPECT_TRUE(BoardFile::remove(path));
    EXPECT_FALSE(fileExists(path));
    EXPECT_TRUE(BoardFile::remove(path)) << "nothing there is as good as removed";
}

TEST(BoardFile, AVersionOneFileReadsWithNothingToRedo)
{
    SavedBoard board = sampleBoard();
    board.play.redo.clear();
    // Version 1 has no room for these two, and the decoder gives -1 for both; with any other value
    // the encodings compared below would differ.
    board.layout = board.backdrop = -1;
    const std::string old = versionOneBytes(board);
    SavedBoard read;
    std::string problem;
    ASSERT_TRUE(BoardFile::decode(old, read, problem)) << problem;
    EXPECT_TRUE(read.play.redo.empty());
    EXPECT_EQ(read.layout, -1);
    EXPECT_EQ(read.backdrop, -1);
    EXPECT_EQ(BoardFile::encode(read), BoardFile::encode(board)) << "written again as version 2, nothing lost";
    // Version 1 has nothing after its undo entries.
    std::string longer = old;
    // Eight bytes, the size of one undo entry, go in before the checksum. The length and the
    // checksum are then made right, so only the undo count of 2 disagrees with the bytes that
    // follow it.
    longer.insert(longer.size() - 4, 8, '\0');
    savedboardbytes::putWordAt(longer, savedboardbytes::kBodyLengthAt, uint32_t(longer.size() - 12 - 4));
    savedboardbytes::reseal(longer);
    EXPECT_FALSE(BoardFile::decode(longer, read, problem));
    EXPECT_EQ(problem, "holds 2 undo entries for 144 bricks");
}

TEST(BoardFile, AFileCutAtAnyByteIsDamaged)
{
    const std::string bytes = BoardFile::encode(sampleBoard());
    // Runs from an empty file to one byte short of the whole. Cuts inside the header must give the
    // same message as later ones, so the length is checked before the checksum and the contents.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SavedBoard read;
        std::string problem;
        EXPECT_FALSE(BoardFile::decode(bytes.substr(0, length), read, problem)) << "cut at " << length;
        EXPECT_EQ(problem, "is cut short") << "cut at " << length;
    }
}

TEST(BoardFile, EachDamagedFormIsRefusedWithWhatIsWrong)
{
    const std::string sound = BoardFile::encode(sampleBoard());
    const size_t bricksAt = savedboardbytes::kBricksAt;
    // Each list is a count of 4 bytes and then its entries: 12 bytes a brick, 8 bytes an undo or
    // redo entry. With the bricks' count at 88, the undo count lies at 88 + 4 + 1728 = 1820, and
    // the redo count at 1820 + 4 + 16 = 1840.
    const size_t undoAt = bricksAt + 4 + 144 * 12;
    // Two undo entries, then the redo list of one, the layout, the backdrop.
    const size_t redoAt = undoAt + 4 + 2 * 8;
    const size_t layoutAt = redoAt + 4 + 8;
    const size_t backdropAt = layoutAt + 4;
    // Ties the offsets to the encoder: backdrop at 1856, its 4 bytes and the checksum make 1864.
    // If the format or the sample changes, the test stops here instead of damaging the wrong
    // fields.
    ASSERT_EQ(sound.size(), backdropAt + 4 + 4);
    // Told too few undo entries, the reader takes an undo entry's first
    // brick for the redo list's count.
    const uint32_t misread =
        uint32_t(ByteOrder::readLittle(reinterpret_cast<const unsigned char*>(sound.data()) + undoAt + 4 + 8, 4));
    // The message is a std::string and not a literal because one case builds its text from the
    // misread count.
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        std::string problem;
    };
    // Cases without a reseal must be caught before the checksum is looked at, or they would all
    // report that instead. The length 0xFFFFFFFF plus 16 would wrap to 15 in 32 bits, yet must
    // count as cut short. 144 bricks make 72 pairs, so 73 undo entries are too many; two undone
    // pairs leave 70, so 71 redo entries are. Four undo entries take 32 of the 36 bytes left
    // before the checksum, too few remaining for the redo count, layout and backdrop.
    const Case cases[] = {
        {"another file", [](std::string& b) { b[0] = 'P'; }, "is not a saved board"},
        {"a later version", [](std::string& b) { putWordAt(b, 4, 3); }, "is of version 3, not 1 to 2"},
        {"version 0", [](std::string& b) { putWordAt(b, 4, 0); }, "is of version 0, not 1 to 2"},
        {"a byte changed", [](std::string& b) { b[40] ^= 0x10; }, "fails its checksum"},
        {"the checksum changed", [](std::string& b) { b.back() ^= 1; }, "fails its checksum"},
        {"bytes after the end", [](std::string& b) { b += "more"; }, "is longer than what it holds"},
        {"a body length of 4 GiB", [](std::string& b) { putWordAt(b, 8, 0xFFFFFFFFu); }, "is cut short"},
        {"more bricks than the grid holds",
         [&](std::string& b) { putWordAt(b, bricksAt, 5000), reseal(b); }, "holds 5000 bricks"},
        {"more bricks than the file holds", [&](std::string& b) { putWordAt(b, bricksAt, 1000), reseal(b); },
         "holds 1000 bricks"},
        {"more undo entries than pairs",
         [&](std::string& b) { putWordAt(b, undoAt, 73), reseal(b); }, "holds 73 undo entries for 144 bricks"},
        {"fewer undo entries than it holds",
         [&](std::string& b) { putWordAt(b, undoAt, 1), reseal(b); },
         "holds " + std::to_string(misread) + " redo entries for 144 bricks"},
        {"more undo entries than it holds",
         [&](std::string& b) { putWordAt(b, undoAt, 4), reseal(b); }, "holds 4 undo entries for 144 bricks"},
        {"more redo entries than pairs left",
         [&](std::string& b) { putWordAt(b, redoAt, 71), reseal(b); }, "holds 71 redo entries for 144 bricks"},
        {"fewer redo entries than it holds",
         [&](std::string& b) { putWordAt(b, redoAt, 0), reseal(b); }, "holds 0 redo entries for 144 bricks"},
        {"a layout past the last", [&](std::string& b) { putWordAt(b, layoutAt, 65), reseal(b); },
         "names layout 65"},
        {"a layout below -1", [&](std::string& b) { putWordAt(b, layoutAt, uint32_t(-2)), reseal(b); },
         "names layout -2"},
        {"a backdrop past the last", [&](std::string& b) { putWordAt(b, backdropAt, 13), reseal(b); },
         "names backdrop 13"},
    };
    for (const Case& c : cases) {
        std::string bytes = sound;
        c.damage(bytes);
        SavedBoard read;
        std::string problem;
        EXPECT_FALSE(BoardFile::decode(bytes, read, problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
    ScratchFolder folder;
    // One mebibyte of a letter that begins no saved board: the message shows that the size is
    // judged before the contents.
    writeFile(folder.file("big.dat"), std::string(1 << 20, 'x'));
    SavedBoard read;
    std::string problem;
    EXPECT_EQ(BoardFile::read(folder.file("big.dat"), read, problem), BoardFile::ReadResult::Damaged);
    EXPECT_EQ(problem, "is larger than any saved board");
}

// The level's values lie behind the checksum, so only a file made by hand
// (or by a fault) holds ones the game never gives: points of 2^31 - 1 ran
// over at the first pair taken, and a clock of 2^32 - 1 ms showed as two
// seconds. They are refused, and the level is dealt afresh.
TEST(BoardFile, LevelValuesNoLevelCanHaveAreRefused)
{
    using savedboardbytes::kTileSetAt;
    // Nine words follow one another from the tile set at 48 up to the bricks' count at 88: the
    // clock at 52, the points at 56, the undos at 60, and so on to the reshuffle bank at 84.
    constexpr size_t kClockAt = kTileSetAt + 4;
    constexpr size_t kPointsAt = kClockAt + 4;
    constexpr size_t kUndosAt = kPointsAt + 4, kHintsUsedAt = kUndosAt + 4, kReshufflesUsedAt = kUndosAt + 8;
    constexpr size_t kHintsAtStartAt = kUndosAt + 12, kReshufflesAtStartAt = kUndosAt + 16;
    constexpr size_t kHintBankAt = kUndosAt + 20, kReshuffleBankAt = kUndosAt + 24;
    constexpr uint32_t kDay = 24u * 60 * 60 * 1000;
    // Most bounds are tried at the last value taken and the first refused. The clock may reach a
    // day exactly, 86400000 ms; points and banks may lie a million either side of zero; the used
    // counts run from 0 to a million. Negative values are written as their 32-bit two's
    // complement.
    const struct {
        size_t at;
        uint32_t value;
        const char* problem;  // empty: taken
    } cases[] = {
        {kClockAt, kDay, ""},
        {kClockAt, kDay + 1, "holds a clock of 86400001 ms"},
        {kClockAt, 0xFFFFFFFFu, "holds a clock of 4294967295 ms"},
        {kPointsAt, 1000000, ""},
        {kPointsAt, uint32_t(-1000000), ""},
        {kPointsAt, 0x7FFFFFFFu, "holds points of 2147483647"},
        {kPointsAt, uint32_t(-1000001), "holds points of -1000001"},
        {kPointsAt, 0x80000000u, "holds points of -2147483648"},
        {kUndosAt, 1000000, ""},
        {kUndosAt, 0, ""},
        {kUndosAt, uint32_t(-1), "holds -1 undos used"},
        {kHintsUsedAt, 1000001, "holds 1000001 hints used"},
        {kReshufflesUsedAt, 0x7FFFFFFFu, "holds 2147483647 reshuffles used"},
        // A bank may be owed: below zero, within the same bound.
        {kHintBankAt, uint32_t(-1000000), ""},
        {kReshuffleBankAt, 1000000, ""},
        {kHintsAtStartAt, 1000001, "holds a hint bank of 1000001 at the level's start"},
        {kReshufflesAtStartAt, uint32_t(-1000001), "holds a reshuffle bank of -1000001 at the level's start"},
        {kHintBankAt, 0x80000000u, "holds a hint bank of -2147483648"},
        {kReshuffleBankAt, 2000000, "holds a reshuffle bank of 2000000"},
    };
    const std::string sound = BoardFile::encode(sampleBoard());
    for (const auto& c : cases) {
        std::string bytes = sound;
        putWordAt(bytes, c.at, c.value);
        // Without a right checksum each case would be refused for that, and the value itself never
        // looked at.
        reseal(bytes);
        SavedBoard read;
        std::string problem;
        const bool taken = BoardFile::decode(bytes, read, problem);
        EXPECT_EQ(taken, c.problem[0] == '\0') << "value " << c.value << " at " << c.at << ": " << problem;
        // A refused value must be named in the message. One that is taken must encode to the very
        // same bytes, so it was not quietly clamped to the bound.
        if (!taken)
            EXPECT_EQ(problem, c.problem) << "value " << c.value << " at " << c.at;
        else
            EXPECT_EQ(BoardFile::encode(read), bytes) << "value " << c.value << " at " << c.at;
    }
}

TEST(BoardFile, AFailedWriteSaysWhyAndKeepsThePreviousBoard)
{
    const SavedBoard board = sampleBoard();
    ScratchFolder folder;
    // The scratch folder has no folder of this name in it, so the file cannot be made.
    const std::string nowhere = folder.file("gone/SavedBoard.dat");
    std::string whyNot;
    {
        Diagnostics::Capture said;
        EXPECT_FALSE(BoardFile::write(nowhere, board, &whyNot));
        // The whole output is compared, so the failure must be said exactly once and with the
        // path.
        EXPECT_EQ(said.text(), "ERROR: could not save the board in play to " + nowhere + "\n");
    }
    EXPECT_EQ(whyNot, "the folder is not there");

    const std::string path = folder.file("SavedBoard.dat");
    // The old contents need not be a sound board: the test only asks that they are still there
    // afterwards.
    writeFile(path, "the previous board");
    {
        Diagnostics::Capture said;
        // Eight bytes cannot hold the 1864 of the board, so the write fails for size. Writing
        // straight over the old file would have lost it by then.
        FileSizeLimit full(8);
        EXPECT_FALSE(BoardFile::write(path, board, &whyNot));
    }
    EXPECT_EQ(whyNot, "file too large");
    EXPECT_EQ(readFile(path), "the previous board");
}

}  // namespace
