/*
 * Feeds layout texts in three forms to LayoutFile and checks the bricks that reach the grid and
 * the message printed. The form follows from the first line: the kmahjongg header, a K for a run
 * of cells, or other text followed by lines of coordinates. The last two cases need no file: one
 * places the built-in layout, the other works out where a layout stands on a board.
 */
#include "screens/Board.h"
#include "rules/BrickGrid.h"
#include "files/LayoutFile.h"
#include "files/Diagnostics.h"
#include "rules/Random.h"

#include "SpriteParts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

class LayoutFileTest : public ::testing::Test {
protected:
    // Reads text as a layout file; returns what the reader printed.
    std::string read(const std::string& text, bool expected)
    {
        const std::string path = folder.file("test.layout");
        writeFile(path, text);
        Diagnostics::Capture said;
        const bool ok = LayoutFile(path).read(grid);
        EXPECT_EQ(ok, expected) << text.substr(0, 80);
        return said.text();
    }
    static std::string kmahjongg(const std::vector<std::string>& rows)
    {
        std::string text = "kmahjongg-layout-v1\n";
        for (const std::string& row : rows)
            text += row + "\n";
        return text;
    }
    BrickPos pos(size_t i) const { return grid.bricks()[i].pos; }

    ScratchFolder folder;
    // Built before grid, whose initialiser takes it.
    Random random;
    BrickGrid grid{random};
};

TEST_F(LayoutFileTest, KmahjonggRowsAndLayers)
{
    // Sixteen rows make a layer, so the rows appended from layer1 are read as layer 1.
    std::vector<std::string> rows(16, "");
    rows[0] = "12..12";
    rows[1] = "34..34";
    // A 1 alone places a brick, as no 3 and 4 follow beneath; the 1 after the # is not read.
    rows[3] = ".12# a comment ends the line 1";
    std::vector<std::string> layer1(16, "");
    layer1[2] = "..12";
    rows.insert(rows.end(), layer1.begin(), layer1.end());
    EXPECT_EQ(read(kmahjongg(rows), true), "");
    ASSERT_EQ(grid.bricks().size(), 4u);
    EXPECT_EQ(pos(0), (BrickPos{0, 0, 0}));
    EXPECT_EQ(pos(1), (BrickPos{0, 0, 4}));
    EXPECT_EQ(pos(2), (BrickPos{0, 3, 1}));
    EXPECT_EQ(pos(3), (BrickPos{1, 2, 2}));
}

TEST_F(LayoutFileTest, AByteOrderMarkBeforeTheHeaderIsPassedOver)
{
    std::vector<std::string> rows(16, "");
    rows[0] = "12..12";
    EXPECT_EQ(read("\xEF\xBB\xBF" + kmahjongg(rows), true), "");
    EXPECT_EQ(grid.bricks().size(), 2u);
}

TEST_F(LayoutFileTest, KmahjonggHeaderNeedsOnlyItsNineteenCharacters)
{
    // The 19 characters end with v1, so .5 and the rest of the line are ignored, while v0 below
    // differs in the last of them.
    read("kmahjongg-layout-v1.5 with more after it\n1\n", true);
    EXPECT_EQ(grid.bricks().size(), 1u);
    EXPECT_EQ(read("kmahjongg-layout-v0\n1\n", false),
              "ERROR: not a valid kmahjongg layout for file " + folder.file("test.layout") + "\n");
}

TEST_F(LayoutFileTest, KmahjonggSeesColumnsZeroToThirtyOnly)
{
    read(kmahjongg({std::string(31, '.') + "1"}), true);
    EXPECT_TRUE(grid.bricks().empty()) << "a '1' in column 31 is never read";
}

TEST_F(LayoutFileTest, KmahjonggFaults)
{
    std::vector<std::string> rows(15, "");
    rows.push_back("1");
    EXPECT_EQ(read(kmahjongg(rows), false), "tile out of bounds at 0,15,0\n") << "a '1' in row 15";
    EXPECT_EQ(read(kmahjongg({"1x"}), false), "bad character\n");
    // Empties the grid so that the overlap comes from this text alone: the brick at column 0 also
    // covers column 1.
    grid.clear();
    EXPECT_EQ(read(kmahjongg({"11"}), false), "ERROR placing brick at [0][0][1] overlaps existing brick\n");
}

TEST_F(LayoutFileTest, ACommentLineInALayerShiftsTheRowsBelowIt)
{
    read(kmahjongg({"# note", "1"}), true);
    ASSERT_EQ(grid.bricks().size(), 1u);
    EXPECT_EQ(pos(0), (BrickPos{0, 1, 0}));
}

TEST_F(LayoutFileTest, LongLinesAreReadInPieces)
{
    // 511 characters of dots end the first row; the rest is row 1.
    read(kmahjongg({std::string(511, '.') + "1"}), true);
    ASSERT_EQ(grid.bricks().size(), 1u);
    EXPECT_EQ(pos(0), (BrickPos{0, 1, 0}));
}

TEST_F(LayoutFileTest, CoordinateLinesCountColumnsFromTheThird)
{
    // The numbers are row, column and layer, and 2 is added to the column: 7 0 0 becomes row 7,
    // column 2, layer 0. The first line and the line without numbers place nothing.
    EXPECT_EQ(read("any first line\n7 0 0\nnot a brick\n  2 4 1\n", true), "");
    ASSERT_EQ(grid.bricks().size(), 2u);
    EXPECT_EQ(pos(0), (BrickPos{0, 7, 2}));
    EXPECT_EQ(pos(1), (BrickPos{1, 2, 6}));
    // The message gives the column as it was written, without the 2; adding that to the largest
    // 32-bit int would overflow.
    EXPECT_EQ(read("x\n1 2147483647 0\n", false), "tile out of bounds at 0,1,2147483647\n");
}

TEST_F(LayoutFileTest, CellGrid)
{
    std::string text = "K\nignored line\n";
    // Cells run by column, then row, then layer. A layer has 16 * 31 = 496 cells, so cell 496 + 31
    // + 2 = 529 is layer 1, row 1, column 2.
    for (int cell = 0; cell < 5 * 16 * 31; ++cell)
        text += (cell == 0 || cell == 16 * 31 + 31 + 2) ? "1" : "0";
    EXPECT_EQ(read(text, true), "");
    ASSERT_EQ(grid.bricks().size(), 2u);
    EXPECT_EQ(pos(0), (BrickPos{0, 0, 0}));
    EXPECT_EQ(pos(1), (BrickPos{1, 1, 2}));
    EXPECT_EQ(read("K\n\n0 0 0 2", false), "bad character");
    EXPECT_EQ(read("K\n\n000", false), "bad character") << "the end of the file";
}

TEST_F(LayoutFileTest, GarbageNeverCrashes)
{
    std::string garbage;
    // A fixed formula makes each run the same; as 7919 is odd, every 256 bytes in a row hold each
    // byte value once.
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(char((i * 7919 + 13) % 256));
    for (const std::string& start : {std::string("k"), std::string("K"), std::string("#")}) {
        BrickGrid fresh(random);
        const std::string path = folder.file("garbage.layout");
        writeFile(path, start + garbage);
        Diagnostics::Silence quiet;
        LayoutFile(path).read(fresh);
        EXPECT_LE(fresh.bricks().size(), size_t(9 * 15 * 31));
    }
}

TEST(BuiltInLayout, HasTheFullSetInItsOrder)
{
    Random random;
    BrickGrid board(random);
    Diagnostics::Capture said;
    board.placeBuiltInLayout();
    EXPECT_EQ(said.text(), "");
    ASSERT_EQ(board.bricks().size(), 144u);
    EXPECT_EQ(board.bricks()[0].pos, (BrickPos{0, 0, 4}));
    EXPECT_EQ(board.bricks()[1].pos, (BrickPos{0, 6, 4}));
    EXPECT_EQ(board.bricks()[143].pos, (BrickPos{4, 7, 15}));
}

TEST(LayoutOffset, CentresTheLayoutInTheBoard)
{
    SpriteParts parts;
    Board board(0, 0, 1024, 600, parts.sprites);
    for (int row = 0; row < 10; row += 2)
        board.placeBrick(row, 10, 0);
    board.placeBrick(4, 10, 1);
    board.setTileSize(66, 75);
    board.computeLayoutOffset();
    EXPECT_EQ(board.layoutOffset().x, 197);
    // Ten columns add 300 to the offset of 197, and layer 1 shifts the same column 6 further
    // right.
    EXPECT_EQ(board.screenPosition(BrickPos{0, 0, 10}).x, 497);
    EXPECT_EQ(board.screenPosition(BrickPos{1, 4, 10}).x, 503);
}

}  // namespace
