/*
 * Checks how a high-score table is read from text, written back and given a new score. A table is
 * a flat run of lines in which entry i has its name at 2i and its score at 2i + 1, both kept as
 * text. The file cases write a scores file into a scratch folder and compare the returned flag,
 * the table and the printed message. The insert cases work on tables in memory and touch no file.
 */
#include "files/HighScores.h"

#include "files/Diagnostics.h"
#include "files/FileSystem.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds alternate name and score lines: 0 is Name0, 1 is 9999, 18 is Name9 and 19 is 9981. An odd
// count ends on a name that has no score.
std::string tableText(int lines, const char* lineEnd = "\n")
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += (i % 2 == 0 ? "Name" + std::to_string(i / 2) : std::to_string(10000 - i)) + lineEnd;
    return text;
}

class HighScoresTest : public ::testing::Test {
protected:
    bool load(const std::string& text, std::string* printed = nullptr)
    {
        writeFile(path, text);
        testing::internal::CaptureStdout();
        const bool ok = HighScores::load(path, table);
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed)
            *printed = out;
        return ok;
    }

    // folder must come before path, whose initialiser asks it for the file name.
    ScratchFolder folder;
    std::string path = folder.file("scores.dat");
    HighScores::Table table;
};

TEST_F(HighScoresTest, TwentyLinesMakeTenEntries)
{
    std::string out;
    ASSERT_TRUE(load(tableText(20), &out));
    EXPECT_EQ(out, "");
    EXPECT_EQ(table[0], "Name0");
    EXPECT_EQ(table[1], "9999");
    EXPECT_EQ(table[18], "Name9");
    EXPECT_EQ(table[19], "9981");
}

TEST_F(HighScoresTest, MissingLinesAreReported)
{
    // The message tells which half of an entry is absent: 19 lines stop after the tenth name, so a
    // score is missing, while 18 stop after nine whole entries, so a name is.
    const struct {
        int lines;
        const char* message;
    } cases[] = {
        {19, "ERROR: reading score from high scrore file\n"},
        {18, "ERROR: reading username from high scrore file\n"},
        {1, "ERROR: reading score from high scrore file\n"},
        {0, "ERROR: reading username from high scrore file\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_FALSE(load(tableText(c.lines), &out)) << c.lines << " lines";
        EXPECT_EQ(out, c.message) << c.lines << " lines";
    }
}

TEST_F(HighScoresTest, AMissingFileIsReported)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(HighScores::load(folder.file("none.dat"), table));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR, couldn't open high score file\n");
}

TEST_F(HighScoresTest, LineEndsAreNotKeptAlsoAfterARewrite)
{
    ASSERT_TRUE(load(tableText(20, "\r\n")));
    EXPECT_EQ(table[0], "Name0");
    EXPECT_EQ(table[1], "9999");
    table[0] = "Morwen";
    ASSERT_TRUE(HighScores::save(path, table));
    HighScores::Table again;
    ASSERT_TRUE(HighScores::load(path, again));
    EXPECT_EQ(again, table);
    // Seven bytes for Morwen and its newline plus five for 9999 and its newline make the 12; a
    // kept carriage return would show here.
    EXPECT_EQ(readFile(path).substr(0, 12), "Morwen\n9999\n");
}

TEST_F(HighScoresTest, AVeryLongNameIsReadInPiecesAndCannotOverflow)
{
    // The 600-byte name arrives as a 511-byte name and a "score" of the rest,
    // and every later line shifts by one.
    ASSERT_TRUE(load(std::string(600, 'n') + "\n" + tableText(18)));
    // 511 + 89 = 600, and the two pieces with the 18 lines after them fill the table's 20 places.
    EXPECT_EQ(table[0], std::string(511, 'n'));
    EXPECT_EQ(table[1], std::string(89, 'n'));
    EXPECT_EQ(table[2], "Name0");
}

TEST_F(HighScoresTest, AFailedSaveKeepsThePreviousTableAndSaysWhy)
{
    const std::string before = tableText(20);
    writeFile(path, before);
    table.fill("A name longer than the disk has room for");
    std::string whyNot;
    {
        Diagnostics::Capture said;
        FileSizeLimit full(8);
        EXPECT_FALSE(HighScores::save(path, table, &whyNot));
        EXPECT_EQ(said.text(), "ERROR, couldn't open high score file\n");
    }
    EXPECT_EQ(whyNot, "file too large");
    EXPECT_EQ(readFile(path), before);
    // No half-written file may stay beside the old one.
    EXPECT_EQ(FileSystem::filesIn(folder.path()), std::vector<std::string>{"scores.dat"});
}

TEST(HighScoresInsert, ANewScoreGoesBelowItsEqualsAndPushesTheLastOff)
{
    HighScores::Table full;
    for (int i = 0; i < HighScores::kEntries; ++i) {
        full[size_t(2 * i)] = "p" + std::to_string(i);
        full[size_t(2 * i + 1)] = std::to_string(1000 - 100 * i);  // 1000, 900, ..., 100
    }
    // With scores of 1000 - 100 * i, 900 ties with entry 1 and takes 2, and 450 falls between 500
    // at entry 5 and 400 at entry 6 and takes 6.
    const struct {
        const char* what;
        int64_t score;
        bool placed;
        int at;  // the entry it takes
    } cases[] = {
        {"the best", 5000, true, 0},
        {"a tie stays below the older", 900, true, 2},
        {"between two", 450, true, 6},
        {"equal to the last makes no place", 100, false, -1},
        {"below the last", 5, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HighScores::Table table = full;
        EXPECT_EQ(HighScores::insert(table, "new", c.score), c.placed);
        if (!c.placed) {
            EXPECT_EQ(table, full);
            continue;
        }
        EXPECT_EQ(table[size_t(2 * c.at)], "new");
        EXPECT_EQ(table[size_t(2 * c.at + 1)], std::to_string(c.score));
        for (int i = 0; i < c.at; ++i)
            EXPECT_EQ(table[size_t(2 * i)], full[size_t(2 * i)]);
        for (int i = c.at + 1; i < HighScores::kEntries; ++i)
            EXPECT_EQ(table[size_t(2 * i)], full[size_t(2 * (i - 1))]) << "entry " << i << " moved down one";
    }
}

TEST(HighScoresInsert, DamagedScoreLinesCountAsTheyRead)
{
    HighScores::Table table;
    table.fill("");
    table[1] = "99999999999999999999999";  // past any number: the largest
    table[3] = "lots";                     // no number: 0
    EXPECT_TRUE(HighScores::insert(table, "new", 1));
    EXPECT_EQ(table[2], "new") << "above the unreadable line, below the huge one";
    EXPECT_EQ(table[5], "lots");
}

}  // namespace
