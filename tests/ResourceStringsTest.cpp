/*
 * Checks the game's texts on their way from a readable source to the running program. StringSource
 * parses lines of id and text, StringFileWriter packs records into a binary file, and the
 * resourcestrings functions load such a file into a table and look texts up by id; a fixed list of
 * key names leads to those ids. The table is one for the whole process, so tests that fill it use
 * a fixture that empties it around each of them. The key and source tests need no table and run
 * without the fixture. Loading forgives a damaged end of file, while parsing a source reports each
 * bad line.
 */
#include "files/StringFileWriter.h"
#include "files/StringSource.h"
#include "files/resourcestrings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Texts = std::map<uint32_t, std::string>;

// Gives the bytes of one record, eight of header and then the text. The loader tests build their
// files with the real encoder; the layout itself is pinned by the tests that spell the bytes out.
std::string record(uint32_t id, const std::string& text)
{
    return StringFileWriter::encode(id, text);
}

// A text whose every prefix differs from every other, so a cut in the
// wrong place shows.
std::string countingText(std::size_t length)
{
    // Runs through a to z again and again. A text cut to 255 bytes ends in 'u', one cut a byte
    // later in 'v'.
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char>('a' + i % 26));
    return text;
}

// A fresh folder for string files; the table is emptied before and after
// each test because it is one for the whole process.
class ResourceStringsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp puts a unique ending over the six X's in place, so it needs a string it may
        // write to, and it makes the folder as well. Test runs side by side do not meet in one
        // folder.
        std::string pattern = (fs::temp_directory_path() / "tessark-strings-XXXXXX").string();
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir_ = pattern;
        resourcestrings_destroy();
    }

    void TearDown() override
    {
        resourcestrings_destroy();
        // With an error code given, remove_all reports a failure there and does not throw, so a
        // folder that cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string writeFile(const std::string& name, const std::string& bytes)
    {
        const fs::path path = fs::path(dir_) / name;
        // Binary mode keeps the bytes as given, zero bytes and line feeds included. The stream
        // closes when the function ends, before a caller opens the file.
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    bool load(const std::string& bytes)
    {
        // Uses the same file name each time, so a second load in one test replaces the first file.
        return resourcestrings_init(writeFile("strings.dat", bytes).c_str());
    }

    // The table holds exactly these ids with these texts.
    static void expectTable(const Texts& expected)
    {
        // The count has to match as well as the texts: an emptied table also answers "", so a text
        // check alone could not tell an empty text that was stored from one that was lost.
        EXPECT_EQ(resourcestrings_count(), expected.size());
        for (const auto& entry : expected)
            EXPECT_EQ(resourcestrings_get(entry.first), entry.second) << "id " << entry.first;
    }

    std::string dir_;
};

TEST_F(ResourceStringsTest, IdAndLengthAreReadMostSignificantByteFirst)
{
    // The id bytes 00 00 01 39 are 256 + 57 = 313, and the length is 7. The size 15 is given
    // because the literal holds zero bytes, at which a string made from the bare pointer would
    // end.
    ASSERT_TRUE(load(std::string("\x00\x00\x01\x39\x00\x00\x00\x07Tessark", 15)));
    expectTable({ { 313, "Tessark" } });
}

TEST_F(ResourceStringsTest, RecordLayoutsAndDamagedEndings)
{
    struct Case {
        const char* what;
        std::string file;
        Texts expected;
    };
    // Two whole records, 22 bytes, put before most of the damaged endings. What comes before the
    // damage must be kept, and loading still counts as a success.
    const std::string twoRecords = record(1, "one") + record(2, "two");
    // The huge lengths try the end-of-file check for overflow. The text claimed with FF FF FF F0
    // would start at byte 30, and 30 + 4294967280 wraps to 14 in 32 bits, which looks as if it lay
    // inside the 33-byte file. The length must be held against the bytes left, or added in a wider
    // type.
    const std::vector<Case> cases = {
        { "empty file", "", {} },
        { "a length-0 record stores an empty text", record(5, "") + record(6, "x"), { { 5, "" }, { 6, "x" } } },
        { "a later record with the same id wins", record(7, "first") + record(8, "b") + record(7, "second"),
          { { 7, "second" }, { 8, "b" } } },
        { "a zero byte ends the text", record(3, std::string("ab\0cd", 5)), { { 3, "ab" } } },
        { "last header cut short", twoRecords + std::string("\x00\x00\x00", 3), { { 1, "one" }, { 2, "two" } } },
        { "last header cut after the id", twoRecords + std::string("\x00\x00\x00\x09\x00\x00", 6),
          { { 1, "one" }, { 2, "two" } } },
        { "last text cut short", twoRecords + record(9, "hello").substr(0, 8 + 4), { { 1, "one" }, { 2, "two" } } },
        { "a length claiming about 4 GiB", twoRecords + std::string("\x00\x00\x00\x09\xFF\xFF\xFF\xF0xyz", 11),
          { { 1, "one" }, { 2, "two" } } },
        { "a length of exactly 4 GiB - 1 on an empty text",
          record(1, "one") + std::string("\x00\x00\x00\x09\xFF\xFF\xFF\xFF", 8), { { 1, "one" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the table between cases, so a text left from the case before cannot make this
        // one pass.
        resourcestrings_destroy();
        EXPECT_TRUE(load(c.file));
        expectTable(c.expected);
    }
}

TEST_F(ResourceStringsTest, LongTextsAreCutTo255Bytes)
{
    // Lengths on both sides of the limit: 254 and 255 come back whole, 256 and 300 lose what lies
    // beyond byte 255. The cut is made when loading, as the record in the file carries the full
    // text.
    for (std::size_t length : { std::size_t(254), std::size_t(255), std::size_t(256), std::size_t(300) }) {
        SCOPED_TRACE("text of " + std::to_string(length) + " bytes");
        const std::string text = countingText(length);
        ASSERT_TRUE(load(record(42, text)));
        EXPECT_EQ(resourcestrings_get(42), text.substr(0, 255));
    }
}

TEST_F(ResourceStringsTest, MissingFileIsReportedAndLeavesTheTableEmpty)
{
    // Something is loaded first, so the empty table at the end shows that a failed load drops the
    // old texts and does not keep them.
    ASSERT_TRUE(load(record(1, "old")));
    const std::string missing = (fs::path(dir_) / "missing.dat").string();

    // The message goes to standard output and is compared to the letter, line feed included. The
    // capture must be fetched after the call, which also gives standard output back.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(resourcestrings_init(missing.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to open file <" + missing + ">\n");
    EXPECT_EQ(resourcestrings_count(), 0u);
    EXPECT_EQ(resourcestrings_get(1), "");
}

TEST_F(ResourceStringsTest, NullPathFails)
{
    EXPECT_FALSE(resourcestrings_init(nullptr));
    EXPECT_EQ(resourcestrings_count(), 0u);
}

TEST_F(ResourceStringsTest, BackslashesInThePathSeparateFolders)
{
    // Where the system takes a backslash as an ordinary character of a name, the path asked for
    // below would be one odd file name, so the loader has to turn backslashes into slashes itself.
    fs::create_directory(fs::path(dir_) / "Data");
    writeFile("Data/strings.dat", record(104, "Start"));
    const std::string path = dir_ + "\\Data\\strings.dat";
    ASSERT_TRUE(resourcestrings_init(path.c_str()));
    EXPECT_EQ(resourcestrings_get(104), "Start");
}

TEST_F(ResourceStringsTest, DestroyEmptiesTheTable)
{
    ASSERT_TRUE(load(record(1, "a") + record(2, "b")));
    resourcestrings_destroy();
    EXPECT_EQ(resourcestrings_count(), 0u);
    EXPECT_EQ(resourcestrings_get(1), "");
}

TEST_F(ResourceStringsTest, WriterEncodesRecordsBackToBackInOrder)
{
    StringFileWriter writer;
    ASSERT_TRUE(writer.add(313, "Tessark"));
    // Four different bytes in the id show any mix-up of their order, and the empty text shows that
    // a record may be a bare header of eight bytes.
    ASSERT_TRUE(writer.add(0x01020304, ""));
    ASSERT_TRUE(writer.add(7, "x"));
    EXPECT_EQ(writer.count(), 3u);
    // The three records take 15, 8 and 9 bytes, with no header, count or padding in the file
    // around them.
    EXPECT_EQ(writer.bytes(), std::string("\x00\x00\x01\x39\x00\x00\x00\x07Tessark"
                                          "\x01\x02\x03\x04\x00\x00\x00\x00"
                                          "\x00\x00\x00\x07\x00\x00\x00\x01x",
                                          15 + 8 + 9));
}

TEST_F(ResourceStringsTest, WrittenFileLoadsAndLeavesNoTemporaryFile)
{
    StringFileWriter writer;
    writer.add(295, "Video");
    writer.add(297, "Increase Bitdepth ");
    const std::string path = (fs::path(dir_) / "strings.dat").string();
    ASSERT_TRUE(writer.writeTo(path));

    ASSERT_TRUE(resourcestrings_init(path.c_str()));
    expectTable({ { 295, "Video" }, { 297, "Increase Bitdepth " } });
    // The folder was new, so listing it shows whether the writer left a helper file beside the
    // finished one.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{ "strings.dat" });
}

TEST_F(ResourceStringsTest, WriteIntoAMissingFolderFails)
{
    // A writer does not make folders that are not there; the failure comes back as false, so
    // callers have to look at the result.
    StringFileWriter writer;
    writer.add(1, "a");
    EXPECT_FALSE(writer.writeTo((fs::path(dir_) / "no-such-folder" / "strings.dat").string()));
}

TEST_F(ResourceStringsTest, ShippedStringFileHoldsTheQuotedTexts)
{
    const std::string path = std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat";
    ASSERT_TRUE(resourcestrings_init(path.c_str()));
    // The program's own string file must hold these texts exactly, so rewording one of them there
    // means changing it here too. Words in braces, such as {stage}, are part of the stored text.
    // The list is a selection: ids not named here are not checked, and neither is the count.
    const Texts quoted = {
        { 104, "Start" },
        { 108, "Human Sacrifice" },
        { 109, "Ditch Digger" },
        { 110, "Donkey Drover" },
        { 111, "Druidic Hopeful" },
        { 112, "Stone Carver" },
        { 113, "Ogham Scribe" },
        { 114, "Apprentice Druid" },
        { 115, "Sickle Sharpener" },
        { 116, "Druidic Initiate" },
        { 117, "Mistletoe Cutter" },
        { 118, "Bone-Caster" },
        { 119, "Druid" },
        { 120, "Herbal Healer" },
        { 121, "Star-Reader" },
        { 122, "Soothsayer" },
        { 123, "Archdruid" },
        { 124, "Oracle" },
        { 125, "Fount of Knowledge" },
        { 126, "Salmon of Wisdom" },
        { 127, "Beloved of the Goddess" },
        { 155, "Select a Background" },
        { 159, "Select a Layout" },
        { 173, "You win!" },
        { 174, "Level completed:" },
        { 175, "Stages completed:" },
        { 176, "Bonus:" },
        { 177, "Score:" },
        { 178, "Rank:" },
        { 190, "New Journey" },
        { 193, "Continue Journey" },
        { 196, "Single" },
        { 199, "Easy" },
        { 202, "Normal" },
        { 208, "Hard" },
        { 213, "You won the game!" },
        { 286, "Journey High Scores" },
        { 288, "No moves left" },
        { 289, "No reshuffles left" },
        { 290, "No hints left" },
        { 330, "Undo, reshuffle, or restart the level in the menu." },
        { 331, "Undo, or restart the level in the menu." },
        { 332, "Look for a pair yourself, undo, or reshuffle." },
        { 291, "Your screen resolution" },
        { 292, "must be at 1024x768 or" },
        { 293, "greater to toggle" },
        { 294, "windowed mode." },
        { 295, "Video" },
        { 296, "Full Screen" },
        { 297, "Colour Depth Up" },
        { 298, "Colour Depth Down" },
        { 299, "Shadows" },
        { 302, "Audio" },
        { 303, "Sound Effects" },
        { 304, "Music" },
        { 305, "Game" },
        { 306, "Select Menu" },
        { 307, "High Score" },
        { 308, "Restart Level" },
        { 309, "Resume" },
        { 310, "Main Menu" },
        { 311, "Quit Game" },
        { 312, "Back" },
        { 313, "Tessark" },
        { 315, "Reshuffle: mixes the tiles left (R)" },
        { 316, "Hint: shows a pair you can take (H)" },
        { 317, "Undo: takes back the last pair (U)" },
        { 318, "Menu: opens the menu (Escape)" },
        { 319, "Help: how to play, in six pages" },
        { 320, "Quit: ends the game; your Journey is kept (Q)" },
        { 322, "Journey: stage {stage} of {stages}, level {level} of {levels}" },
        { 326, "Credits" },
        { 400, "<TEXT NOT FOUND!>" },
    };
    for (const auto& entry : quoted)
        EXPECT_EQ(resourcestrings_get(entry.first), entry.second) << "id " << entry.first;
}

TEST(TextKeys, TableHas170KeysEachWithItsOwnId)
{
    // insert() says false in its second part when the id is already in the set, so a key that
    // shares an id is reported by name.
    const auto& keys = resourcestrings_textKeys();
    EXPECT_EQ(keys.size(), 170u);
    std::set<uint32_t> ids;
    for (const auto& entry : keys)
        EXPECT_TRUE(ids.insert(entry.second).second) << entry.first << " shares id " << entry.second;
    // A lookup that fails answers with an id of its own. If a key owned that id too, a misspelled
    // name could not be told from a real one.
    EXPECT_EQ(ids.count(RESOURCESTRINGS_MISSING_KEY_ID), 0u);
}

TEST(TextKeys, KeysAtTheEdgesOfEachRange)
{
    // Ids often run with the letters, as from ABOUT_00_A at 128 to ABOUT_00_Z at 128 + 25 = 153,
    // but not throughout: ABOUT_00_AB jumps to 231, and HELP_03_I to 323 although HELP_03_H is
    // 256. An id therefore cannot be worked out from the letter alone, and these rows hold both
    // sides of such jumps.
    const std::vector<std::pair<const char*, uint32_t>> cases = {
        { "QTA_SITE", 106 },          { "PLM_SITE", 107 },
        { "ABOUT_00_A", 128 },        { "ABOUT_00_Z", 153 },
        { "ABOUT_00_AA", 154 },       { "ABOUT_00_AB", 231 },
        { "BGSELECT_00_A", 155 },     { "BGSELECT_00_B", 156 },
        { "END_00_I2", 157 },         { "BGSELECT_00_D", 158 },
        { "BOARD_SELECT_00_A", 159 }, { "BOARD_SELECT_00_B", 160 },
        { "COMPLETE_00_A", 173 },     { "COMPLETE_00_F", 178 },
        { "END_00_A", 179 },          { "END_00_K", 189 },
        { "GAME_SELECT_00_A", 190 },  { "GAME_SELECT_00_I", 198 },
        { "GAME_SELECT_01_A", 199 },  { "GAME_SELECT_01_N", 212 },
        { "GAME_SELECT_01_C1", 327 }, { "GAMECOMPLETE_00_A", 213 },
        { "GAMECOMPLETE_00_D", 216 }, { "HELP_00_A", 217 },
        { "HELP_00_K", 227 },         { "HELP_01_A", 228 },
        { "HELP_01_C", 230 },         { "HELP_01_E", 232 },
        { "HELP_01_N", 241 },         { "HELP_02_A", 242 },
        { "HELP_02_G", 248 },         { "HELP_03_A", 249 },
        { "HELP_03_H", 256 },         { "HELP_03_I", 323 },
        { "HELP_04_A", 257 },         { "HELP_04_R", 274 },
        { "HELP_05_A", 275 },         { "HELP_05_K", 285 },
        { "HELP_05_L", 324 },         { "HELP_05_M", 328 },
        { "HIGHSCORES_00", 286 },     { "INTRO_00", 287 },
        { "POPUP_00", 288 },          { "POPUP_01", 289 },
        { "POPUP_02", 290 },          { "POPUP_03_A", 291 },
        { "POPUP_03_D", 294 },        { "POPUP_REMAIN", 325 },
        { "POPUP_00_B", 330 },        { "POPUP_01_B", 331 },
        { "POPUP_02_B", 332 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(resourcestrings_keyId(c.first), c.second) << c.first;
}

TEST(TextKeys, NamesThatAreNotKeysGiveTheNotFoundId)
{
    // Some names fall in gaps: 231 would follow HELP_01_C but belongs to ABOUT_00_AB, and 157 sits
    // between BGSELECT_00_B and BGSELECT_00_D but belongs to END_00_I2. Others go one past the end
    // of a run, or differ by case or by a blank at the end, so the match has to be exact.
    for (const char* name : { "HELP_01_D", "BGSELECT_00_C", "ABOUT_00_AC", "END_00_L", "POPUP_03_E",
                              "help_00_a", "HELP_00_A ", "", "HELP_04_S" })
        EXPECT_EQ(resourcestrings_keyId(name), 400u) << "<" << name << ">";
}

using RecordList = std::vector<std::pair<uint32_t, std::string>>;

// Copies the records into pairs, which compare with ==, and keeps their order so that the tests
// can check it.
RecordList recordsOf(const StringSource& source)
{
    RecordList list;
    for (const auto& r : source.records())
        list.emplace_back(r.id, r.text);
    return list;
}

TEST(StringSource, GoodSources)
{
    struct Case {
        const char* what;
        std::string source;
        RecordList expected;
    };
    // The rules in short: digits from the first column, one blank or tab, then text up to the line
    // end. Of the three blanks in "5   three" one separates and two stay. The backslashes are
    // doubled for C++, so the escapes row reads a\\b\nc\td\x41\xfF\x7e in a source, with hex
    // digits in either case; \x41 gives A and \x7e gives ~.
    const std::vector<Case> cases = {
        { "plain line", "313 Tessark\n", { { 313, "Tessark" } } },
        { "no line feed at the end", "313 Tessark", { { 313, "Tessark" } } },
        { "trailing blank belongs to the text", "297 Increase Bitdepth \n", { { 297, "Increase Bitdepth " } } },
        { "only the first blank separates", "5   three", { { 5, "  three" } } },
        { "a tab separates too", "6\tTabbed", { { 6, "Tabbed" } } },
        { "an id alone gives an empty text", "7\n8 \n", { { 7, "" }, { 8, "" } } },
        { "escapes", "9 a\\\\b\\nc\\td\\x41\\xfF\\x7e", { { 9, "a\\b\nc\tdA\xff~" } } },
        { "comments and blank lines", "# top\n\n  \t\n10 x\n#11 y\n", { { 10, "x" } } },
        { "a hash after the id is text", "15 # not a comment", { { 15, "# not a comment" } } },
        { "carriage returns before line feeds", "12 one\r\n13 two\r\n", { { 12, "one" }, { 13, "two" } } },
        { "records keep source order", "20 b\n14 a\n", { { 20, "b" }, { 14, "a" } } },
        { "smallest and largest ids", "0 zero\n4294967295 max", { { 0, "zero" }, { 4294967295u, "max" } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StringSource source;
        EXPECT_TRUE(source.parse(c.source));
        EXPECT_TRUE(source.errors().empty());
        EXPECT_EQ(recordsOf(source), c.expected);
    }
}

TEST(StringSource, BadLinesAreReportedWithTheirLineNumber)
{
    struct Case {
        std::string source;
        int line;
        const char* messagePart;
    };
    const std::vector<Case> cases = {
        { "abc", 1, "decimal id" },
        { "1 ok\n-1 x", 2, "decimal id" },
        { " 12 leading blank", 1, "decimal id" },
        { "12a x", 1, "bad id" },
        { "12:x", 1, "bad id" },
        { "4294967296 x", 1, "larger than 4294967295" },
        { "99999999999999999999999 x", 1, "larger than 4294967295" },
        { "1 a\\q", 1, "unknown escape \\q" },
        { "1 a\\r", 1, "unknown escape \\r" },
        { "# c\n1 a\\", 2, "backslash at the end" },
        { "1 \\x4", 1, "two hex digits" },
        { "1 \\xG1", 1, "two hex digits" },
        { "1 a\\x00b", 1, "zero byte" },
        { std::string("1 a\0b", 5), 1, "zero byte" },
        { "# c\n1 a\n\n1 b", 4, "duplicate id 1, first given on line 2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        StringSource source;
        EXPECT_FALSE(source.parse(c.source));
        // Stops the case unless there is exactly one error, since the lines below index the first
        // one, and one mistake must not bring further messages with it.
        ASSERT_EQ(source.errors().size(), 1u);
        EXPECT_EQ(source.errors()[0].line, c.line);
        EXPECT_NE(source.errors()[0].message.find(c.messagePart), std::string::npos)
            << "message: " << source.errors()[0].message;
    }
}

TEST(StringSource, EveryBadLineIsReportedInOneRun)
{
    StringSource source;
    EXPECT_FALSE(source.parse("x\n1 ok\n2 \\z\n3 fine\n"));
    ASSERT_EQ(source.errors().size(), 2u);
    EXPECT_EQ(source.errors()[0].line, 1);
    EXPECT_EQ(source.errors()[1].line, 3);
    EXPECT_EQ(recordsOf(source), (RecordList{ { 1, "ok" }, { 3, "fine" } }));
}

TEST(StringSource, MissingFileIsAnErrorOfTheWholeFile)
{
    StringSource source;
    EXPECT_FALSE(source.load((fs::temp_directory_path() / "tessark-no-such-source.txt").string()));
    ASSERT_EQ(source.errors().size(), 1u);
    EXPECT_EQ(source.errors()[0].line, 0);
}

}  // namespace
