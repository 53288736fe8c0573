// Records.dat: a book written and read back whole; a file cut anywhere or
// holding any value a game could not have written is damaged, set aside as
// Records.dat.damaged and told to the player, and the game goes on with
// empty records; a write that fails keeps the file before it.
#include "TestSupport.h"
#include "app/Player.h"
#include "app/PlayerFolder.h"
#include "files/ByteOrder.h"
#include "files/Checksum.h"
#include "files/Diagnostics.h"
#include "files/RecordsFile.h"
#include "files/StructuredStorage.h"
#include "files/resourcestrings.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// Seconds since 1970, well inside the range from 2000 to 2100 that the reader accepts, so a case
// that uses it can fail only for another field.
constexpr int64_t kDay = 1766000000;

// Leaves three records: layout 0 with two boards played and one cleared, layout 64 with a clear of
// 1 ms and a score below zero, and layout 31 started but never cleared. Layout 64 is started
// before 31, yet the file holds them by layout, which shapeCases() relies on when it picks the
// second record.
RecordBook someRecords()
{
    RecordBook book;
    book.started(0, 0, kDay);
    book.cleared(0, 0, 61000, 2400, kDay + 61);
    book.started(0, 0, kDay + 100);
    book.abandoned(0, 0);
    book.started(64, 2, kDay + 200);
    book.cleared(64, 2, 1, -350, kDay + 201);
    book.started(31, 1, kDay + 300);
    return book;
}

// The bytes with the checksum made right, so that what lies behind it is
// what the reader turns away.
std::string sealed(std::string bytes)
{
    // The last four bytes are the checksum of all before them, lowest byte first. They are dropped
    // and worked out anew, so the input must have at least four bytes, whatever their value.
    bytes.resize(bytes.size() - 4);
    ByteOrder::appendLittle(bytes, Checksum::crc32(bytes.data(), bytes.size()), 4);
    return bytes;
}

// The file's first record starts after the header and the count.
constexpr size_t kFirstRecord = 16;

TEST(RecordsFile, ABookIsReadBackAsItWasWritten)
{
    ScratchFolder folder;
    const std::string path = folder.file("Records.dat");
    const RecordBook book = someRecords();
    ASSERT_TRUE(RecordsFile::write(path, book));
    // Twelve bytes of header, four of count, the records and four of checksum. Only three layouts
    // were touched, so only three records take up room, however many a book can hold.
    EXPECT_EQ(readFile(path).size(), 12 + 4 + 3 * RecordsFile::kRecordBytes + 4) << "only records with something";
    RecordBook read;
    std::string problem;
    ASSERT_EQ(RecordsFile::read(path, read, problem), RecordsFile::ReadResult::Loaded) << problem;
    EXPECT_TRUE(read == book);

    // Nothing played writes a file that reads as empty records.
    RecordBook none = book;
    // The target starts out full, so it can only come out empty if decoding replaces the whole
    // book instead of adding to it.
    ASSERT_TRUE(RecordsFile::decode(RecordsFile::encode(RecordBook()), none, problem)) << problem;
    EXPECT_TRUE(none == RecordBook());

    // A missing file has its own result, apart from a damaged one, because a first start is no
    // fault; the book passed in is not touched.
    EXPECT_EQ(RecordsFile::read(folder.file("none.dat"), read, problem), RecordsFile::ReadResult::Missing);
    EXPECT_TRUE(read == book) << "left as it was";
}

TEST(RecordsFile, AFileCutAtAnyByteIsDamaged)
{
    const std::string bytes = RecordsFile::encode(someRecords());
    for (size_t size = 0; size < bytes.size(); ++size) {
        // The book starts full and not empty: a decoder that cleared it, or filled in part of it
        // before finding the damage, would be caught by the comparison below.
        RecordBook book = someRecords();
        std::string problem;
        EXPECT_FALSE(RecordsFile::decode(bytes.substr(0, size), book, problem)) << size;
        EXPECT_FALSE(problem.empty()) << size;
        EXPECT_TRUE(book == someRecords()) << "nothing taken from a damaged file";
    }
    std::string problem;
    RecordBook book;
    // One byte too many is reported as a wrong length and not as a wrong checksum, so the wording
    // also pins which check speaks first.
    EXPECT_FALSE(RecordsFile::decode(bytes + "x", book, problem));
    EXPECT_EQ(problem, "is longer than what it holds");
    std::string flipped = bytes;
    // One bit changes inside the first record while the size stays the same, so the length checks
    // pass and the checksum has to find it.
    flipped[kFirstRecord + 3] ^= 0x10;
    EXPECT_FALSE(RecordsFile::decode(flipped, book, problem));
    EXPECT_EQ(problem, "fails its checksum");
}

// A file of one record, layout 5 on Normal, with the fields as given.
struct FileCase {
    std::string what;
    std::string bytes;
    bool good;
    std::string problem;  // for a damaged file: what it is said to be, or a part of that
};

std::vector<FileCase> fieldCases()
{
    // Takes the fields in the order played, cleared, best time, best score, last played, current
    // run, best run, which is how the rows below are to be read.
    auto record = [](uint32_t played, uint32_t cleared, uint32_t time, int32_t score, int64_t last, uint32_t streak,
                     uint32_t best) {
        LayoutRecord r;
        r.played = played;
        r.cleared = cleared;
        r.bestTimeMs = time;
        r.bestScore = score;
        r.lastPlayed = last;
        r.streak = streak;
        r.bestStreak = best;
        return r;
    };
    constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
    // The good rows sit on the edges of the rules: run <= best run <= clears <= boards played, as
    // in 1, 2, 2, 3 for "a clear". A best time must be there exactly when there is a clear, up to
    // 360000000 ms, and a score may lie 100000000 either side of zero. A last played time of 0
    // means not known and is accepted beside a clear. The bad rows break these rules, mostly by
    // one step, as with 360000001 ms or a run of 3 over a best of 2.
    const struct {
        const char* what;
        LayoutRecord record;
        bool good;
        const char* problem;
    } cases[] = {
        {"a played board", record(1, 0, 0, 0, kDay, 0, 0), true, ""},
        {"a clear", record(3, 2, 5000, -20, kDay, 1, 2), true, ""},
        {"every count at its largest",
         record(kMax, kMax, RecordBook::kLongestTimeMs, RecordBook::kMostScore, kDay, kMax, kMax), true, ""},
        {"a time not known", record(2, 1, 5000, 10, 0, 0, 1), true, ""},
        {"an empty record", record(0, 0, 0, 0, 0, 0, 0), false, "holds an empty record"},
        {"never played, yet a time", record(0, 0, 0, 0, kDay, 0, 0), false, "holds a record never played"},
        {"more clears than boards", record(2, 3, 5000, 10, kDay, 0, 1), false, "holds 3 clears of 2 boards played"},
        {"a best time without a clear", record(2, 0, 5000, 0, kDay, 0, 0), false, "holds a best clear without a clear"},
        {"a best score without a clear", record(2, 0, 0, 40, kDay, 0, 0), false, "holds a best clear without a clear"},
        {"a clear without a time", record(2, 1, 0, 10, kDay, 0, 1), false, "holds a best time of 0 ms"},
        {"a clear of more than 100 hours", record(2, 1, RecordBook::kLongestTimeMs + 1, 10, kDay, 0, 1), false,
         "holds a best time of 360000001 ms"},
        {"a score past the largest", record(2, 1, 5000, RecordBook::kMostScore + 1, kDay, 0, 1), false,
         "holds a best score of 100000001"},
        {"a score below the lowest", record(2, 1, 5000, -RecordBook::kMostScore - 1, kDay, 0, 1), false,
         "holds a best score of -100000001"},
        {"played before 2000", record(2, 1, 5000, 10, RecordsFile::kEarliestTime - 1, 0, 1), false,
         "was last played at 946684799"},
        {"played in 2100", record(2, 1, 5000, 10, RecordsFile::kLatestTime, 0, 1), false,
         "was last played at 4102444800"},
        {"played at a negative time", record(2, 1, 5000, 10, -1, 0, 1), false, "was last played at -1"},
        {"a run past its best", record(5, 3, 5000, 10, kDay, 3, 2), false,
         "holds a run of 3 clears, longer than its best of 2"},
        {"a best run past the clears", record(5, 3, 5000, 10, kDay, 0, 4), false, "holds a best run of 4 clears of 3"},
    };
    std::vector<FileCase> files;
    for (const auto& c : cases) {
        RecordBook written;
        // Goes through set() and not through started() and cleared(), because those could not
        // bring about the impossible values wanted here.
        written.set(5, 1, c.record);
        std::string bytes = RecordsFile::encode(written);
        if (c.record == LayoutRecord{}) {
            // An empty record is never written; it is put in by hand.
            bytes = RecordsFile::encode(someRecords()).substr(0, kFirstRecord + RecordsFile::kRecordBytes) + "CRC!";
            // The bytes come from the three-record file, cut after its first record, with four
            // filler bytes for sealed() to replace. Layout and difficulty are written first, then
            // the rest of the record is zeroed.
            bytes[kFirstRecord] = 5;
            bytes[kFirstRecord + 1] = 1;
            for (size_t i = kFirstRecord + 2; i < kFirstRecord + RecordsFile::kRecordBytes; ++i)
                bytes[i] = 0;
            // The header still tells of three records, so the length at byte 8 becomes that of the
            // count and one record, and the count at byte 12 becomes 1. Only the low bytes need
            // writing, as both numbers were already below 256. Without this the file would be
            // refused for its size and not for its empty record.
            bytes[8] = char(4 + RecordsFile::kRecordBytes);
            bytes[12] = 1;
            bytes = sealed(bytes);
        }
        // The place is the same for all rows, so it is added here once; a good file must leave the
        // problem text empty.
        files.push_back({c.what, bytes, c.good, c.good ? "" : std::string(c.problem) + " for layout 5, difficulty 1"});
    }
    return files;
}

// The three records of someRecords() (0 Easy, 31 Normal, 64 Hard) with a
// layout, difficulty, count or header changed, and sealed again.
std::vector<FileCase> shapeCases()
{
    // The header as these rows use it: the mark of the file at byte 0, the version at 4, the
    // length at 8, the count at 12. In a record the layout is byte 0 and the difficulty byte 1.
    // The 106 bytes in the messages are the count and three records, 4 + 3 * 34, without header or
    // checksum.
    const std::string good = RecordsFile::encode(someRecords());
    const size_t second = kFirstRecord + RecordsFile::kRecordBytes;
    // Each row overwrites width bytes at one offset. "A record twice" writes two zero bytes over
    // the layout and difficulty of the second record, which makes it 0, 0 like the first. The
    // count of 0xFFFFFFFF must be refused by comparing sizes, before anything is read or reserved
    // for that many records.
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
        int width;
        const char* problem;
    } cases[] = {
        {"layout 65", kFirstRecord, 65, 1, "holds a record of layout 65, difficulty 0"},
        {"layout 255", second, 255, 1, "holds a record of layout 255, difficulty 1"},
        {"difficulty 3", second + 1, 3, 1, "holds a record of layout 31, difficulty 3"},
        {"a record twice", second, 0, 2, "holds layout 0, difficulty 0 twice"},
        {"fewer records than there are", 12, 2, 4, "holds 2 records in 106 bytes"},
        {"more records than there are", 12, 4, 4, "holds 4 records in 106 bytes"},
        {"more records than any book has", 12, 0xFFFFFFFF, 4, "holds 4294967295 records in 106 bytes"},
        {"another version", 4, 2, 4, "is of version 2, not 1"},
        {"another file", 0, 'X', 1, "is not a records file"},
    };
    std::vector<FileCase> files;
    for (const auto& c : cases) {
        // Each row starts from the good bytes again, and the value goes in lowest byte first, so
        // version 2 becomes 02 00 00 00.
        std::string bytes = good;
        for (int i = 0; i < c.width; ++i)
            bytes[c.at + size_t(i)] = char((c.value >> (8 * i)) & 0xFF);
        files.push_back({c.what, sealed(bytes), false, c.problem});
    }
    return files;
}

TEST(RecordsFile, AnyValueAGameCouldNotHaveWrittenIsDamage)
{
    for (const std::vector<FileCase>& table : {fieldCases(), shapeCases()})
        for (const FileCase& c : table) {
            SCOPED_TRACE(c.what);
            RecordBook read;
            std::string problem;
            EXPECT_EQ(RecordsFile::decode(c.bytes, read, problem), c.good) << problem;
            EXPECT_EQ(problem, c.problem);
            // Works because each good row holds a record that is not empty: the book differs from
            // an empty one exactly when the file was taken.
            EXPECT_EQ(read == RecordBook(), !c.good) << "all of a good file, nothing of a damaged one";
        }
}

TEST(RecordsFile, AWriteThatFailsKeepsTheFileBefore)
{
    ScratchFolder folder;
    std::string whyNot;
    {
        Diagnostics::Capture said;
        EXPECT_FALSE(RecordsFile::write(folder.file("gone/Records.dat"), someRecords(), &whyNot));
    }
    EXPECT_EQ(whyNot, "the folder is not there");

    // The file before holds no records and is 20 bytes long, while the one that fails would need
    // 20 + 3 * 34 = 122. Under a limit of 20 the new bytes cannot all be written, and the old ones
    // must still be there afterwards.
    const std::string path = folder.file("Records.dat");
    ASSERT_TRUE(RecordsFile::write(path, RecordBook()));
    const std::string before = readFile(path);
    {
        Diagnostics::Capture said;
        FileSizeLimit full(20);
        EXPECT_FALSE(RecordsFile::write(path, someRecords(), &whyNot));
    }
    EXPECT_EQ(whyNot, "file too large");
    EXPECT_EQ(readFile(path), before);
}

// The player's folder reads the records at the start and writes them as
// they move.
class RecordsInTheFolder : public testing::Test {
protected:
    // The notices are made of texts from the string table, so it is loaded first. The save path is
    // set when playerFolder already exists, so a test must not load records before this has run.
    void SetUp() override
    {
        resourcestrings_init((std::string(TESSARK_TEST_DATA_OUT) + "/strings.dat").c_str());
        player.setup().setSaveGamePath(folder.path() + "/");
    }
    std::string path() const { return folder.file("Records.dat"); }

    // The order matters: playerFolder holds references to player and bags, so it is declared last,
    // built after them and destroyed before them.
    ScratchFolder folder;
    Player player;
    StructuredStorage bags;
    PlayerFolder playerFolder{player, bags};
};

TEST_F(RecordsInTheFolder, ADamagedFileIsSetAsideToldOnceAndTheGameGoesOnWithEmptyRecords)
{
    // Cut at every byte, any value out of range, and not ours at all.
    const std::string good = RecordsFile::encode(someRecords());
    std::vector<std::pair<std::string, std::string>> damaged = {{"not ours at all", "PNG and more"}};
    // Starts at size 0, so a file that is there but empty counts as damaged and not as missing.
    for (size_t size = 0; size < good.size(); ++size)
        damaged.emplace_back("cut at " + std::to_string(size), good.substr(0, size));
    for (const std::vector<FileCase>& table : {fieldCases(), shapeCases()})
        for (const FileCase& c : table)
            if (!c.good)
                damaged.emplace_back(c.what, c.bytes);
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.first);
        Player fresh;
        fresh.setup().setSaveGamePath(folder.path() + "/");
        // Filled beforehand, so that the empty book expected below shows the old records were
        // dropped and not just never there.
        fresh.records() = someRecords();
        PlayerFolder here(fresh, bags);
        writeFile(path(), d.second);
        // A damaged file from an earlier time is already in the way; the newer one has to replace
        // it.
        writeFile(path() + ".damaged", "an older damaged file");
        {
            Diagnostics::Capture said;
            here.loadRecords();
        }
        EXPECT_TRUE(fresh.records() == RecordBook()) << "nothing of it is taken";
        EXPECT_FALSE(fileExists(path()));
        EXPECT_EQ(readFile(path() + ".damaged"), d.second) << "kept whole, in place of the older one";
        const std::string notice = here.takeNotice();
        // The blank after the name matters: without it this search would also be met by
        // "Records.dat.damaged." and would prove nothing about the first name.
        EXPECT_NE(notice.find("Records.dat "), std::string::npos) << notice;
        EXPECT_NE(notice.find("Records.dat.damaged."), std::string::npos) << notice;
        EXPECT_EQ(here.noticeWaiting(), "") << "told once";

        // The next change writes a fresh file that reads.
        {
            Diagnostics::Capture said;
            // Setting a damaged file aside must leave saving switched on, unlike the case where it
            // cannot be moved. The path is free again, so this change makes a new file without
            // touching the one set aside.
            here.records().singleStarted(12);
            here.records().pairTaken();
        }
        RecordBook read;
        std::string problem;
        ASSERT_EQ(RecordsFile::read(path(), read, problem), RecordsFile::ReadResult::Loaded) << problem;
        EXPECT_EQ(read.record(12, fresh.currentRecord().difficulty).played, 1u);
        EXPECT_EQ(readFile(path() + ".damaged"), d.second) << "and the damaged one stays";
        EXPECT_EQ(here.noticeWaiting(), "");
    }
}

TEST_F(RecordsInTheFolder, NothingIsWrittenBeforeTheRecordsAreReadNorOverAFileThatCouldNotBeMoved)
{
    {
        // loadRecords() has not been called yet. The board counts in memory, but writing it now
        // could replace a good file with a nearly empty book.
        Diagnostics::Capture said;
        playerFolder.records().singleStarted(3);
        playerFolder.records().pairTaken();
    }
    EXPECT_EQ(player.records().record(3, 0).played, 1u);
    EXPECT_FALSE(fileExists(path())) << "a game that never read the records keeps the file as it is";

    // A damaged "file" that is a folder cannot be moved over the older
    // damaged file: it is told, and this game writes nothing there.
    ASSERT_EQ(mkdir(path().c_str(), 0755), 0);
    // A folder cannot be renamed onto a plain file, so the move aside fails whatever rights the
    // test runs with.
    writeFile(path() + ".damaged", "an older damaged file");
    {
        Diagnostics::Capture said;
        playerFolder.loadRecords();
        playerFolder.records().singleStarted(3);
        playerFolder.records().pairTaken();
    }
    // This flag staying false is what keeps later changes from being written; the folder in the
    // way and the older damaged file are left alone.
    EXPECT_FALSE(playerFolder.recordsLoaded());
    EXPECT_NE(playerFolder.takeNotice().find("could not be moved"), std::string::npos);
    EXPECT_EQ(readFile(path() + ".damaged"), "an older damaged file");
}

TEST_F(RecordsInTheFolder, AFailedSaveIsToldOnceUntilASaveWorksAgain)
{
    {
        Diagnostics::Capture said;
        playerFolder.loadRecords();
    }
    // Finding no file counts as loaded, since there is nothing a save could destroy. From here on
    // changes are written.
    ASSERT_TRUE(playerFolder.recordsLoaded());
    EXPECT_EQ(playerFolder.noticeWaiting(), "") << "no file yet is no news";
    {
        Diagnostics::Capture said;
        // A file with a single record takes 54 bytes, so each save within this block fails; the
        // limit ends with the block.
        FileSizeLimit full(20);
        playerFolder.records().singleStarted(3);
        playerFolder.records().pairTaken();
    }
    const std::string notice = playerFolder.takeNotice();
    // Finding the text at position 0 with rfind checks that the notice begins with it.
    EXPECT_EQ(notice.rfind("Could not save your records to ", 0), 0u) << notice;
    EXPECT_NE(notice.find("file too large"), std::string::npos) << notice;
    {
        Diagnostics::Capture said;
        FileSizeLimit full(20);
        // A second failure in a row, for another layout, must not raise a new notice; otherwise a
        // full disk would interrupt the player at each change.
        playerFolder.records().singleStarted(4);
        playerFolder.records().pairTaken();
    }
    EXPECT_EQ(playerFolder.noticeWaiting(), "") << "told once";
    {
        Diagnostics::Capture said;
        playerFolder.records().singleStarted(5);
        playerFolder.records().pairTaken();
    }
    RecordBook read;
    std::string problem;
    ASSERT_EQ(RecordsFile::read(path(), read, problem), RecordsFile::ReadResult::Loaded) << problem;
    // Layouts 3, 4 and 5 were started once each, and the first two saves failed. The book in
    // memory kept them, and a save writes the whole book, so the third brings all three.
    EXPECT_EQ(read.totals().played, 3u) << "nothing of the failed saves is lost";
}

}  // namespace
