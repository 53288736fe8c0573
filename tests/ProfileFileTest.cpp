/*
 * Checks the 40-byte profile file: a version word of 4 and nine 32-bit fields, low byte first. The
 * first group of tests hands bytes straight to ProfileFile and compares the result, the printed
 * message and the record. The second group goes through a Player that saves into a scratch folder,
 * and checks which figures reach the disk, what a failed save leaves behind and when a damaged
 * file is set aside. Expected files are built byte by byte here, so the reader and writer are not
 * merely checked against each other.
 */
#include "app/Player.h"
#include "files/ProfileFile.h"

#include "files/Diagnostics.h"
#include "files/FileSystem.h"

#include "OpenPlayer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace {

// The string is made four bytes long first, so zero bytes count towards its length: 4 becomes 04
// 00 00 00.
std::string le32(uint32_t v)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(v >> (8 * i));
    return bytes;
}

// The number of fields is left open so that the same helper can build files cut short or too long.
std::string profileBytes(uint32_t version, std::initializer_list<int32_t> fields)
{
    std::string bytes = le32(version);
    for (int32_t f : fields)
        bytes += le32(uint32_t(f));
    return bytes;
}

// Lists the fields in file order, so that a whole record can be compared at once and a failure
// prints its values.
std::vector<int32_t> fieldsOf(const ProgressRecord& r)
{
    return {r.score, r.bonus, r.stage, r.level, r.stagesWon, r.reserved, r.difficulty, r.hints, r.reshuffles};
}

// A player of its own for each test, saving into a scratch folder.
class TestPlayer : public OpenPlayer {
public:
    explicit TestPlayer(const ScratchFolder& folder)
    {
        // The slash is needed because the file name is appended to this path as it stands.
        setup().setSaveGamePath(folder.path() + "/");
        setup().setSettingsFilePath(folder.file("tessark.ini"));
    }
};

class ProfileFileTest : public ::testing::Test {
protected:
    // Writes the bytes, reads them into the shared record and hands back what was printed. The
    // record is not cleared here: tests set it first to see which fields a read leaves alone.
    ProfileFile::ReadResult readBytes(const std::string& bytes, std::string* printed = nullptr)
    {
        writeFile(path, bytes);
        testing::internal::CaptureStdout();
        const ProfileFile::ReadResult result = ProfileFile::read(path, record);
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed)
            *printed = out;
        return result;
    }

    ScratchFolder folder;
    // Built from folder, so folder must stay declared above it: members are initialised in the
    // order of their declaration.
    std::string path = folder.file("PlayerProfile.dat");
    ProgressRecord record;
};

TEST_F(ProfileFileTest, ReadsTheFortyByteLittleEndianRecordAndWhatAShortOneHolds)
{
    const struct {
        const char* what;
        std::string bytes;
        ProfileFile::ReadResult result;
        std::vector<int32_t> fields;  // score, bonus, stage, level, stagesWon, reserved, difficulty, hints, reshuffles
        const char* message;
    } cases[] = {
        {"a whole record", profileBytes(4, {123456, 7000, 2, 3, 2, 1, 1, -1, 5}), ProfileFile::ReadResult::Loaded,
         {123456, 7000, 2, 3, 2, 1, 1, -1, 5}, ""},
        // 20 bytes: the version and four fields; the rest stay as they were.
        {"a short body", profileBytes(4, {10, 20, 3, 4}), ProfileFile::ReadResult::Damaged,
         {10, 20, 3, 4, 0, 0, 0, 0, 0}, "ERROR, parsing saved profile file, invalid player data\n"},
    };
    for (const auto& c : cases) {
        // Zeros everything, so the fields that the short file lacks must still be 0 after the
        // read. The four it does hold are taken over even though the result is Damaged.
        record = ProgressRecord{};
        std::string out;
        EXPECT_EQ(readBytes(c.bytes, &out), c.result) << c.what;
        EXPECT_EQ(out, c.message) << c.what;
        EXPECT_EQ(fieldsOf(record), c.fields) << c.what;
    }
}

TEST_F(ProfileFileTest, DamagedFilesAreReportedAndLeaveTheRecord)
{
    // Messages are compared whole, down to "Error" against "ERROR". The cut header needs an
    // explicit length of 2 because it contains a zero byte. In the garbage case the letters "garb"
    // are read as the version: 67 61 72 62 with the low byte first is 0x62726167, or 1651663207.
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty", "", "Error, parsing saved profile file, invalid header\n"},
        {"cut in the header", std::string("\x04\x00", 2), "Error, parsing saved profile file, invalid header\n"},
        {"version 3", profileBytes(3, {1, 2, 3, 4, 5, 6, 7, 8, 9}),
         "Error, file version 3 does not equal current version 4\n"},
        {"version from garbage", "garbage, not a profile at all, 40 bytes!",
         "Error, file version 1651663207 does not equal current version 4\n"},
        {"header only", le32(4), "ERROR, parsing saved profile file, invalid player data\n"},
    };
    for (const auto& c : cases) {
        record = ProgressRecord{};
        // A mark that must survive: none of these files yields even one field.
        record.score = 99;
        std::string out;
        EXPECT_EQ(readBytes(c.bytes, &out), ProfileFile::ReadResult::Damaged) << c.what;
        EXPECT_EQ(out, c.message) << c.what;
        EXPECT_EQ(record.score, 99) << c.what;
    }
}

TEST_F(ProfileFileTest, WritesExactlyTheFortyBytes)
{
    record = ProgressRecord{-5, 7000, 12, 4, 12, 1, 2, -3, 3};
    ASSERT_TRUE(ProfileFile::write(path, record));
    EXPECT_EQ(readFile(path), profileBytes(4, {-5, 7000, 12, 4, 12, 1, 2, -3, 3}));
    // Listing the folder, not just looking for the profile, would show up any helper file left by
    // the write.
    EXPECT_EQ(FileSystem::filesIn(folder.path()), std::vector<std::string>{"PlayerProfile.dat"})
        << "no temporary file is left";
}

TEST_F(ProfileFileTest, AFailedWriteKeepsThePreviousProfileAndSaysWhy)
{
    const std::string good = profileBytes(4, {5000, 0, 2, 3, 2, 1, 1, 7, 5});
    writeFile(path, good);
    std::string whyNot;
    {
        Diagnostics::Capture said;
        // Eight bytes are too few for the 40 of a profile, so the write fails partway. The block
        // ends the limit and the capture before the checks and the second attempt below.
        FileSizeLimit full(8);
        EXPECT_FALSE(ProfileFile::write(path, record, &whyNot));
        EXPECT_EQ(said.text(), "Error, saving profile file, invalid player data\n");
    }
    EXPECT_EQ(whyNot, "file too large");
    EXPECT_EQ(readFile(path), good);
    EXPECT_EQ(FileSystem::filesIn(folder.path()), std::vector<std::string>{"PlayerProfile.dat"});

    // A file that cannot be made at all says so with the path.
    const std::string nowhere = folder.file("gone/PlayerProfile.dat");
    Diagnostics::Capture said;
    EXPECT_FALSE(ProfileFile::write(nowhere, record, &whyNot));
    EXPECT_EQ(said.text(), "Error, saving profile file " + nowhere + "\n");
    EXPECT_EQ(whyNot, "the folder is not there");
}

TEST(PlayerProfile, NoFileMakesANewJourneyOnEasy)
{
    ScratchFolder folder;
    TestPlayer player(folder);
    // Nines in each field show that the whole record is replaced. A missing file is no error: the
    // read succeeds silently, and reserved becomes 1 while the rest become 0.
    player.journeyRecord_ = ProgressRecord{9, 9, 9, 9, 9, 9, 9, 9, 9};
    testing::internal::CaptureStdout();
    EXPECT_TRUE(player.readProfile());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(fieldsOf(player.journeyRecord_), (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(PlayerProfile, SavesTheBanksOfTheLevelStart)
{
    // Quitting in the middle of stage 2, level 3, after spending a hint and
    // two reshuffles: the journey resumes there with the banks it had.
    ScratchFolder folder;
    TestPlayer player(folder);
    // The banks now hold 6 and 3, but the level began with 7 and 5, and those are the figures that
    // must be saved.
    player.journeyRecord_ = ProgressRecord{48000, 6100, 2, 3, 2, 1, 1, 6, 3};
    player.scoring_.hintsAtLevelStart = 7;
    player.scoring_.reshufflesAtLevelStart = 5;
    player.scoring_.levelPoints = 900;
    ASSERT_TRUE(player.writeProfile());

    // A second player reads the file, so the check covers what is on disk and not what the first
    // one remembers.
    TestPlayer next(folder);
    ASSERT_TRUE(next.readProfile());
    // The unfinished level's 900 points are not kept; the banks are those
    // the level began with.
    EXPECT_EQ(fieldsOf(next.journeyRecord_), (std::vector<int32_t>{48000, 6100, 2, 3, 2, 1, 1, 7, 5}));
}

TEST(PlayerProfile, QuittingBeforeABoardIsDealtKeepsTheSavedBanks)
{
    ScratchFolder folder;
    writeFile(folder.file("PlayerProfile.dat"), profileBytes(4, {30000, 0, 1, 2, 1, 1, 1, 4, 2}));
    TestPlayer player(folder);
    // No level is started between the read and the write. Since saving uses the banks of the
    // level's start, reading has to set those too, or the 4 and 2 would be lost.
    ASSERT_TRUE(player.readProfile());
    ASSERT_TRUE(player.writeProfile());
    EXPECT_EQ(readFile(folder.file("PlayerProfile.dat")), profileBytes(4, {30000, 0, 1, 2, 1, 1, 1, 4, 2}));
}

TEST(PlayerProfile, SingleModeWritesTheJourneyUnchanged)
{
    ScratchFolder folder;
    TestPlayer player(folder);
    player.journeyRecord_ = ProgressRecord{100, 0, 1, 1, 1, 1, 2, 5, 3};
    player.scoring_.hintsAtLevelStart = 5;
    player.scoring_.reshufflesAtLevelStart = 3;
    ASSERT_TRUE(player.writeProfile());
    player.mode_ = MODE_SINGLE;
    player.singleRecord_.hints = 1;
    // The level-start figures are shared by both modes. In single mode this 7 belongs to the
    // single game, and writing it into the journey would turn its 5 hints into 7.
    player.scoring_.hintsAtLevelStart = 7;
    ASSERT_TRUE(player.writeProfile());
    EXPECT_EQ(readFile(folder.file("PlayerProfile.dat")), profileBytes(4, {100, 0, 1, 1, 1, 1, 2, 5, 3}));
    EXPECT_EQ(player.singleRecord_.hints, 1) << "writing the profile changes nothing in play";
}

TEST(PlayerProfile, SaveWritesTheSettingsOnlyAfterTheProfile)
{
    ScratchFolder folder;
    TestPlayer player(folder);
    ASSERT_TRUE(player.save());
    EXPECT_TRUE(fileExists(folder.file("PlayerProfile.dat")));
    EXPECT_TRUE(fileExists(folder.file("tessark.ini")));

    // The profile's folder is not there; the settings file's is.
    ScratchFolder blocked;
    TestPlayer cannot(blocked);
    // Only the profile is sent to a folder that does not exist. The settings file could be
    // written, so its absence shows that save stopped after the first failure.
    cannot.setup().setSaveGamePath(blocked.file("gone/"));
    Diagnostics::Capture quiet;
    EXPECT_FALSE(cannot.save());
    EXPECT_FALSE(fileExists(blocked.file("tessark.ini")));
}

TEST(PlayerProfile, ADamagedProfileIsKeptBesideTheSoundOneWrittenOverIt)
{
    // A file is set aside only if it has content and could not be read whole. The case with
    // another version carries a tenth field, which the copy must keep as well.
    const struct {
        const char* what;
        std::string bytes;
        bool kept;
    } cases[] = {
        {"cut after the level", profileBytes(4, {30000, 0, 5, 2}), true},
        {"another version", profileBytes(5, {30000, 0, 5, 2, 5, 1, 1, 4, 2, 77}), true},
        {"garbage", "garbage, not a profile at all, 40 bytes!", true},
        {"empty: nothing to keep", "", false},
        {"sound: nothing to keep", profileBytes(4, {30000, 0, 5, 2, 5, 1, 1, 4, 2}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that a copy set aside by one case cannot be mistaken for
        // the next one's.
        ScratchFolder folder;
        const std::string path = folder.file("PlayerProfile.dat");
        writeFile(path, c.bytes);
        TestPlayer player(folder);
        testing::internal::CaptureStdout();
        // The result is not checked, as the messages and outcomes of reading have tests of their
        // own. What counts is the file left after the write that follows.
        player.readProfile();
        ASSERT_TRUE(player.writeProfile());
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(fileExists(path + ProfileFile::kDamagedSuffix), c.kept);
        if (c.kept) {
            EXPECT_EQ(readFile(path + ProfileFile::kDamagedSuffix), c.bytes);
        }
        ProgressRecord saved;
        // Whatever was there before, the file now at the profile's path must read as whole.
        EXPECT_EQ(ProfileFile::read(path, saved), ProfileFile::ReadResult::Loaded);
    }
}

TEST(PlayerProfile, TheDefaultPathIsInTheCurrentFolder)
{
    PlayerSetup setup;
    EXPECT_EQ(setup.profilePath(), ".\\PlayerProfile.dat");
    // No separator is put in between, so a save path has to end with its own, as the default does.
    setup.setSaveGamePath("saves");
    EXPECT_EQ(setup.profilePath(), "savesPlayerProfile.dat");
}

}  // namespace
