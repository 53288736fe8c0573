/*
 * Feeds Board::loadLayout small layout texts and checks the bricks, printed lines and backdrop
 * that result. The text comes from coordinates(); load() writes it to a scratch file, loads that
 * path and returns the captured output for searching. Several tests load the same board
 * repeatedly, so their brick counts also show that a load replaces what the previous one left.
 */
#include "BoardFixture.h"

namespace {

using boardtest::BoardWithPictures;

class BoardLoad : public BoardWithPictures {
protected:
    std::string load(const std::string& text)
    {
        const std::string path = folder.file("x.layout");
        writeFile(path, text);
        // The capture covers just the load, because googletest allows one stdout capture at a
        // time.
        testing::internal::CaptureStdout();
        board.loadLayout(tileset, path, "Backgrounds\\Backdrop_02_SummerCenterPiece.jpg",
                         "Backgrounds\\Backdrop_01_SummerKnot.jpg");
        return testing::internal::GetCapturedStdout();
    }
    static std::string coordinates(int bricks)
    {
        std::string text = "coordinates\n";
        // Rows of 14, seven rows to a layer, two cells apart so that neighbours do not overlap:
        // brick 97 is 12 26 0, and brick 98 opens the next layer at 0 0 1.
        for (int i = 0; i < bricks; ++i)
            text += std::to_string((i / 14) % 7 * 2) + " " + std::to_string((i % 14) * 2) + " " +
                    std::to_string(i / 98) + "\n";
        return text;
    }
    Board board{0, 0, 1024, 600, sprites};
};

TEST_F(BoardLoad, AFailedReadKeepsItsBricksAndAddsTheBuiltInLayout)
{
    // 143 good bricks in the coordinate format, then one out of bounds.
    std::string text = coordinates(143) + "40 0 0\n";
    const std::string out = load(text);
    EXPECT_NE(out.find("Ignoring layout of " + folder.file("x.layout") + ", and loading default layout\n"),
              std::string::npos);
    EXPECT_GT(board.bricks().size(), 143u);
    EXPECT_NE(out.find("overlaps existing brick"), std::string::npos);
    EXPECT_EQ(board.tileWidth(), boardtest::kTileW);
    EXPECT_EQ(board.tileHeight(), boardtest::kTileH);
}

TEST_F(BoardLoad, ABoardThatCannotBePairedIsReplacedByTheBuiltInLayout)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"one brick", coordinates(1)},
        {"an odd count", coordinates(7)},
        {"a partial read that leaves an odd count with the built-in bricks", coordinates(7) + "40 0 0\n"},
    };
    // In the last case the total is odd even after built-in bricks join the seven, so the whole
    // board is replaced.
    for (const auto& c : cases) {
        const std::string out = load(c.text);
        EXPECT_NE(out.find("cannot all be paired; loading default layout"), std::string::npos) << c.what << out;
        EXPECT_EQ(board.bricks().size(), 144u) << c.what;
    }
    EXPECT_EQ(load(coordinates(6)).find("cannot all be paired"), std::string::npos);
    EXPECT_EQ(board.bricks().size(), 6u);
}

TEST_F(BoardLoad, MoreThan144BricksIsAWarningOnly)
{
    // Both counts are even, so pairing does not interfere and the limit alone is tested.
    EXPECT_EQ(load(coordinates(144)).find("WARNING"), std::string::npos);
    EXPECT_EQ(board.bricks().size(), 144u);
    EXPECT_NE(load(coordinates(146)).find("WARNING: layout <" + folder.file("x.layout") + "> has 146 bricks (> 144) "
                                          "for pic matchup\n"),
              std::string::npos);
    EXPECT_EQ(board.bricks().size(), 146u);
}

TEST_F(BoardLoad, AMissingBackdropFallsBackToTheFirstStage)
{
    const std::string out = load(coordinates(4));
    EXPECT_EQ(out.find("wouldn't load"), std::string::npos) << out;
    ASSERT_NE(board.backdrop(), nullptr);
    testing::internal::CaptureStdout();
    // Reuses the x.layout that load() wrote; just the first backdrop name is bad.
    board.loadLayout(tileset, folder.file("x.layout"), "Backgrounds\\Nowhere.jpg",
                     "Backgrounds\\Backdrop_01_SummerKnot.jpg");
    const std::string second = testing::internal::GetCapturedStdout();
    EXPECT_EQ(second.find("wouldn't load"), std::string::npos) << "the fallback loaded";
    ASSERT_NE(board.backdrop(), nullptr);
    EXPECT_EQ(sprites.groupSize(0), 1u) << "reloaded in place";
}

}  // namespace
