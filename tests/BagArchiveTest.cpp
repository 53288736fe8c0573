/*
 * Checks the bag format from both ends: bytes laid out by hand go through the reader, and what
 * BagWriter produces is read back or compared with such bytes. In the fixture a test writes a bag
 * into its folder, opens it through the shared storage, then looks entries up and reads them. A
 * lookup leaves the bag standing at the entry's data, so a text is read before the next lookup in
 * the same bag. The reader reports on standard output, so tests capture it to compare or to
 * silence it.
 */
#include "files/BagWriter.h"
#include "files/StructuredStorage.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Lowest byte first: le(1000, 4) gives E8 03 00 00. At most 4 bytes may be asked for, since
// shifting a 32 bit value by 32 or more is undefined.
std::string le(uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((value >> (8 * i)) & 0xFF));
    return out;
}

// One length byte, the name without a terminator, then the size in four bytes, so a record takes 5
// bytes plus its name.
std::string record(const std::string& name, uint32_t size)
{
    return char(name.size()) + name + le(size, 4);
}

// A header written by hand: header size, count, then the records as given.
std::string header(uint32_t headerSize, uint16_t count, const std::string& records)
{
    // Neither number is checked against the records, which lets a test claim a wrong size or count
    // on purpose. An honest header size is 6 plus the lengths of the records.
    return le(headerSize, 4) + le(count, 2) + records;
}

// Reads from wherever the bag stands, without seeking. The text shrinks to what was really read,
// so a short read shows up as a mismatch.
std::string streamText(const DataAccessor& found, size_t length)
{
    std::string text(length, '\0');
    text.resize(found.bag->read(&text[0], length));
    return text;
}

class BagArchiveTest : public ::testing::Test {
protected:
    // Failures here are EXPECTs because gtest's ASSERT macros return without a value and can't be
    // used in a function that returns a string.
    std::string makeBag(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries)
    {
        BagWriter writer;
        for (const auto& e : entries)
            EXPECT_TRUE(writer.add(e.first, e.second)) << writer.error();
        const std::string path = folder.file(name);
        EXPECT_TRUE(writer.write(path)) << writer.error();
        return path;
    }

    // Opens a hand-made file and returns what the reader printed.
    std::string openBytes(const std::string& bytes, bool expected)
    {
        // The same file is overwritten on each call, and tests may open it again under this name.
        const std::string path = folder.file("hand.bag");
        writeFile(path, bytes);
        testing::internal::CaptureStdout();
        EXPECT_EQ(storage.init(path), expected);
        return testing::internal::GetCapturedStdout();
    }

    // Members are destroyed in reverse order, so the storage goes before the folder that holds its
    // bags.
    ScratchFolder folder;
    StructuredStorage storage;
};

TEST_F(BagArchiveTest, EntriesAreFoundWhateverTheirCaseAndPositionedAtTheirData)
{
    const std::string path = makeBag("Data.bag", {{"Menu\\MENU_BACKDROP_00.JPG", "first"},
                                                  {"Tiles\\Tile_Gold_00.PNG", "second entry"}});
    testing::internal::CaptureStdout();
    ASSERT_TRUE(storage.init(path));
    // The size is 6 fixed bytes plus 5 and the name's length for each record: 6 + 30 + 27 = 63.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Num bytes of Header size = " + std::to_string(6 + 5 + 25 + 5 + 22) + "\n" +
                  "Read back out from header table - (2) \n");

    const DataAccessor found = storage.findEntry("Menu\\Menu_backdrop_00.jpg");
    ASSERT_TRUE(found.valid());
    EXPECT_EQ(streamText(found, 5), "first");
    const DataAccessor second = storage.findEntry("tiles\\tile_gold_00.png");
    ASSERT_TRUE(second.valid());
    EXPECT_EQ(streamText(second, 12), "second entry");

    // Case is ignored in a lookup but a slash does not match a backslash. BagWriter::storedName
    // converts slashes when packing; callers of findEntry must pass backslashes themselves.
    testing::internal::CaptureStdout();
    const DataAccessor slashed = storage.findEntry("Menu/Menu_backdrop_00.jpg");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: Can't find structured storage file <Menu/Menu_backdrop_00.jpg> for reading\n");
    EXPECT_FALSE(slashed.valid());
    EXPECT_NE(slashed.bag, nullptr);  // the first bag, without an entry
}

TEST_F(BagArchiveTest, OffsetsFollowFromTheSizesAlone)
{
    // No offset is stored in the file. The first entry starts at the stated header size and each
    // later one where its predecessor ends: 1000, 1000 + 10, 1010 + 20. The records really end at
    // byte 24 and no data follows, yet the bag opens.
    openBytes(header(1000, 3, record("a", 10) + record("b", 20) + record("c", 30)), true);
    ASSERT_EQ(storage.bagCount(), 1u);
    testing::internal::CaptureStdout();
    StructStorageWad bag(folder.file("hand.bag"));
    ASSERT_TRUE(bag.init());
    testing::internal::GetCapturedStdout();
    const auto& entries = bag.header().entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->offset, 1000u);
    EXPECT_EQ(entries[1]->offset, 1010u);
    EXPECT_EQ(entries[2]->offset, 1030u);
}

TEST_F(BagArchiveTest, DamagedHeadersAreReportedAndTheBagLeftOut)
{
    // Entries are numbered from zero in the messages, so after these five good records, e0 to e4,
    // the damaged one is #5.
    std::string fiveGood;
    for (int i = 0; i < 5; ++i)
        fiveGood += record("e" + std::to_string(i), 1);
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"empty file", "", "ERROR, couldn't read header size from structure storage file <%s>\n"},
        {"cut in the header size", "\x10\x00", "ERROR, couldn't read header size from structure storage file <%s>\n"},
        {"cut in the count", le(6, 4) + "\x01",
         "Num bytes of Header size = 6\nERROR, couldn't read # entries from structure storage file <%s>\n"},
        {"entry 5 without its length", header(99, 6, fiveGood),
         "Num bytes of Header size = 99\nRead back out from header table - (6) \n"
         "ERROR, couldn't read string length for entry #5 from structure storage file <%s>\n"},
        {"cut inside entry 5's name", header(99, 6, fiveGood + "\x08" + "abc"),
         "Num bytes of Header size = 99\nRead back out from header table - (6) \n"
         "ERROR, couldn't read filename for entry #5 from structure storage file <%s>\n"},
        {"cut inside entry 5's size", header(99, 6, fiveGood + "\x02" + "ab" + "\x01\x00"),
         "Num bytes of Header size = 99\nRead back out from header table - (6) \n"
         "ERROR, couldn't read filesize for entry #5 from structure storage file <%s>\n"},
        {"count far beyond the file", header(99, 65535, record("only", 1)),
         "Num bytes of Header size = 99\nRead back out from header table - (65535) \n"
         "ERROR, couldn't read string length for entry #1 from structure storage file <%s>\n"},
    };
    for (const auto& c : cases) {
        std::string expected = c.message;
        // Each message must contain the mark, because replace throws when handed the npos of a
        // failed find.
        const size_t mark = expected.find("%s");
        expected.replace(mark, 2, folder.file("hand.bag"));
        EXPECT_EQ(openBytes(c.bytes, false), expected) << c.what;
        // One storage serves all the cases, so a bag wrongly kept by one would also spoil the
        // count in those after it.
        EXPECT_EQ(storage.bagCount(), 0u) << c.what;
    }
}

TEST_F(BagArchiveTest, AMissingBagIsAWarning)
{
    testing::internal::CaptureStdout();
    EXPECT_FALSE(storage.init(folder.file("ExpansionPack.bag")));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: couldn't open structure storage file <" + folder.file("ExpansionPack.bag") + ">\n");
    testing::internal::CaptureStdout();
    const DataAccessor none = storage.findEntry("anything");
    testing::internal::GetCapturedStdout();
    // With no bag open there is not even a first bag to return, unlike a failed lookup in an open
    // one.
    EXPECT_EQ(none.bag, nullptr);
    EXPECT_EQ(none.entry, nullptr);
}

TEST_F(BagArchiveTest, AnEmptyBagOpensAndNeverMatches)
{
    openBytes(header(6, 0, ""), true);
    EXPECT_EQ(storage.bagCount(), 1u);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(storage.findEntry("x").valid());
    testing::internal::GetCapturedStdout();
}

TEST_F(BagArchiveTest, AnEntryWithoutANameCanNeverBeFound)
{
    // The records take 5 and 10 bytes, so the data starts at 21. The nameless entry can't be
    // looked up but still occupies its 3 bytes, which puts b.PNG at 24, on "AB".
    openBytes(header(6 + 5 + 10, 2, record("", 3) + record("b.PNG", 2)) + "xyzAB", true);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(storage.findEntry("").valid());
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Can't find a blank filename.\nWARNING: Can't find structured storage file <> for reading\n");
    testing::internal::CaptureStdout();
    const DataAccessor b = storage.findEntry("B.png");
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(b.valid());
    EXPECT_EQ(streamText(b, 2), "AB");
}

TEST_F(BagArchiveTest, TheBagOpenedFirstHidesTheSameNameInTheSecond)
{
    const std::string expansion = makeBag("ExpansionPack.bag", {{"Backgrounds\\X.JPG", "expansion"}});
    const std::string data = makeBag("Data.bag", {{"Backgrounds\\x.jpg", "data bag"}, {"Only\\Here.PNG", "here"}});
    testing::internal::CaptureStdout();
    // Bags are searched in the order they were opened, so swapping these two calls would return
    // "data bag" for the shared name.
    ASSERT_TRUE(storage.init(expansion));
    ASSERT_TRUE(storage.init(data));
    testing::internal::GetCapturedStdout();
    const DataAccessor x = storage.findEntry("Backgrounds\\X.JPG");
    ASSERT_TRUE(x.valid());
    EXPECT_EQ(streamText(x, 9), "expansion");
    const DataAccessor here = storage.findEntry("only\\here.png");
    ASSERT_TRUE(here.valid());
    EXPECT_EQ(streamText(here, 4), "here");
    EXPECT_TRUE(storage.release());
    EXPECT_EQ(storage.bagCount(), 0u);
}

TEST(BagWriter, StoresNamesWithBackslashesAndCapitalExtensions)
{
    // Only an extension in the last part of the path is capitalised: the dot in "v1.2/README"
    // belongs to the folder and changes nothing.
    const struct {
        const char* path;
        const char* stored;
    } cases[] = {
        {"Menu/menubuttons.png", "Menu\\menubuttons.PNG"},
        {"Tiles/Gold/Tile_Gold_00.png", "Tiles\\Gold\\Tile_Gold_00.PNG"},
        {"Backgrounds/Backdrop_01.jpg", "Backgrounds\\Backdrop_01.JPG"},
        {"v1.2/README", "v1.2\\README"},
        {"noext", "noext"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BagWriter::storedName(c.path), c.stored);
}

TEST(BagWriter, RefusesWhatTheFormatCannotHold)
{
    BagWriter writer;
    EXPECT_TRUE(writer.add(std::string(255, 'n'), "ok"));
    EXPECT_FALSE(writer.add(std::string(256, 'n'), "too long"));
    EXPECT_NE(writer.error().find("255"), std::string::npos);

    BagWriter many;
    // The entry count is a two-byte field, hence the limit of 65535. Repeated names and empty
    // contents are accepted, so one name is enough to fill it.
    for (size_t i = 0; i < BagWriter::kMaxEntries; ++i)
        ASSERT_TRUE(many.add("e", ""));
    EXPECT_FALSE(many.add("one too many", ""));
    EXPECT_NE(many.error().find("65535"), std::string::npos);
}

TEST(BagWriter, WritesTheHeaderItsReaderExpects)
{
    BagWriter writer;
    writer.add("a", "12");
    writer.add("bc", "345");
    // The header is 6 + 6 + 7 = 19 bytes, and the contents follow back to back in the order they
    // were added.
    EXPECT_EQ(writer.bytes(), header(6 + 6 + 7, 2, record("a", 2) + record("bc", 3)) + "12345");
}

}  // namespace
