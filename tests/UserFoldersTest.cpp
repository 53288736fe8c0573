// Where the game finds its data and keeps the player's files: from the
// build folder as it always has, installed in the user's own data folder.
#include "app/Player.h"
#include "files/FileSystem.h"
#include "platform/UserFolders.h"

#include "OpenPlayer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <vector>

namespace {

// Checks how the game chooses between running from its build folder and running installed, and
// where the player's files then land. The first tests call UserFolders directly, on plain strings
// or on small folder trees made for the test. ShippedFiles adds a data folder and an empty user
// folder to copy between. PlayerFolders builds on that, moves the process into the scratch folder
// and runs a whole load() and save(). Where a test plays an installed game, it calls
// useInstalledFolders() before load(), because load() already reads settings and copies files by
// that choice.
const char kInstalledData[] = "../share/games/tessark/Data";

// A fatal gtest assertion returns from the function it stands in, here this helper, so a failure
// is recorded but the calling test goes on.
void makeFolders(const std::string& path)
{
    ASSERT_TRUE(FileSystem::makeFolders(path)) << path;
}

TEST(UserFolders, ThePlayersFolderFollowsXdgDataHomeOrTheHomeFolder)
{
    struct Case {
        const char* what;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    // An empty string stands for an unset variable. A value counts only if it begins with a slash:
    // "data" and "~/data" both fall back to HOME, as no shell has expanded the tilde. HOME follows
    // the same rule, so "me" gives no folder at all. Joining must not double a slash, which the
    // root folder and the trailing separators check.
    const Case cases[] = {
        {"XDG_DATA_HOME set", "/srv/me/data", "/home/me", "/srv/me/data/tessark"},
        {"XDG_DATA_HOME with a trailing separator", "/srv/me/data/", "/home/me", "/srv/me/data/tessark"},
        {"XDG_DATA_HOME unset", "", "/home/me", "/home/me/.local/share/tessark"},
        {"XDG_DATA_HOME relative", "data", "/home/me", "/home/me/.local/share/tessark"},
        {"XDG_DATA_HOME with a tilde", "~/data", "/home/me/", "/home/me/.local/share/tessark"},
        {"XDG_DATA_HOME set, HOME missing", "/srv/me/data", "", "/srv/me/data/tessark"},
        {"both missing", "", "", ""},
        {"HOME relative", "", "me", ""},
        {"HOME the root folder", "", "/", "/.local/share/tessark"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserFolders::userDataFolder(c.xdgDataHome, c.home), c.expected) << c.what;
}

// A prefix with the program in games/ and, when `withData`, the data folder
// where an installation puts it.
class InstalledLayout : public ::testing::Test {
protected:
    // Calling this with false removes nothing an earlier call laid down. The strings.dat file
    // makes the folder recognisable as game data.
    void lay(bool withData)
    {
        makeFolders(programFolder);
        if (withData) {
            makeFolders(dataFolder);
            writeFile(dataFolder + "/strings.dat", "strings");
        }
    }

    // Members are initialised in the order they are declared, so the scratch folder has to come
    // before the paths built from it.
    ScratchFolder folder;
    const std::string programFolder = folder.file("usr/games");
    const std::string dataFolder = folder.file("usr/share/games/tessark/Data");
};

TEST_F(InstalledLayout, TheDataFolderFoundBesideTheProgramMeansInstalled)
{
    lay(true);
    // The installed place is relative to the program's folder: usr/games plus
    // ../share/games/tessark/Data comes to usr/share/games/tessark/Data.
    const UserFolders::Choice choice = UserFolders::choose(programFolder, kInstalledData, "", "/home/me");
    EXPECT_TRUE(choice.installed);
    EXPECT_EQ(choice.dataFolder, dataFolder) << "tidied, without ..";
    EXPECT_EQ(choice.userFolder, "/home/me/.local/share/tessark");
}

TEST_F(InstalledLayout, WithoutAnInstalledDataFolderTheGameRunsFromItsBuildFolder)
{
    struct Case {
        const char* what;
        bool withData;
        const char* relativeData;
    };
    // The order matters, since all cases share one scratch folder: the case without data must come
    // first, before lay(true) creates it. In the last case the folder exists, as the parent of
    // Data, but has no strings.dat directly in it, so being a folder is not enough.
    const Case cases[] = {
        {"nothing at the installed place", false, kInstalledData},
        {"no installed place known (tests, tools)", true, ""},
        {"a place that does not hold the data", true, "../share/games/tessark"},
    };
    for (const Case& c : cases) {
        lay(c.withData);
        // A usable XDG_DATA_HOME and HOME are given, so the empty user folder expected below comes
        // from not being installed and not from a missing home.
        const UserFolders::Choice choice = UserFolders::choose(programFolder, c.relativeData, "/srv/data", "/home/me");
        EXPECT_FALSE(choice.installed) << c.what;
        EXPECT_EQ(choice.dataFolder, "") << c.what;
        EXPECT_EQ(choice.userFolder, "") << c.what;
    }
}

TEST_F(InstalledLayout, TheBuildFoldersOwnDataDoesNotMakeItInstalled)
{
    // build/out holds the program and Data/ beside it.
    makeFolders(folder.file("build/out/Data"));
    writeFile(folder.file("build/out/Data/strings.dat"), "strings");
    // From build/out the installed place would be build/share/games/tessark/Data, which was never
    // made.
    EXPECT_FALSE(UserFolders::choose(folder.file("build/out"), kInstalledData, "", "/home/me").installed);
}

TEST_F(InstalledLayout, WithoutAHomeTheInstalledGameKeepsItsFilesWhereItWasStarted)
{
    lay(true);
    // With both variables empty, userDataFolder() has no answer and choose() puts the current
    // folder in its place. An empty string would be worse than useless here: joined with
    // "/scores.dat" it names a file in the root folder.
    const UserFolders::Choice choice = UserFolders::choose(programFolder, kInstalledData, "", "");
    EXPECT_TRUE(choice.installed);
    EXPECT_EQ(choice.userFolder, ".");
}

// A data folder with a shipped high-score table and two wallpapers, and an
// empty home for the player.
class ShippedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeFolders(data + "/Backgrounds");
        writeFile(data + "/scores.dat", "shipped scores");
        writeFile(data + "/Backgrounds/Backdrop_00.jpg", "shipped wallpaper 0");
        writeFile(data + "/Backgrounds/Backdrop_01.jpg", "shipped wallpaper 1");
        makeFolders(user);
    }

    ScratchFolder folder;
    const std::string data = folder.file("Data");
    const std::string user = folder.file("home/.local/share/tessark");
};

TEST_F(ShippedFiles, TheFirstStartCopiesTheScoresAndTheWallpapers)
{
    EXPECT_TRUE(UserFolders::placeShippedFiles(data, user));
    EXPECT_EQ(readFile(user + "/scores.dat"), "shipped scores");
    EXPECT_EQ(readFile(user + "/Backgrounds/Backdrop_00.jpg"), "shipped wallpaper 0");
    EXPECT_EQ(readFile(user + "/Backgrounds/Backdrop_01.jpg"), "shipped wallpaper 1");
    // The Backgrounds folder exists by now but is not in the expected list, as filesIn() gives
    // files and not folders.
    EXPECT_EQ(FileSystem::filesIn(user), std::vector<std::string>{"scores.dat"}) << "no temporary files left";
}

TEST_F(ShippedFiles, ThePlayersCopiesAreNeverOverwritten)
{
    ASSERT_TRUE(UserFolders::placeShippedFiles(data, user));
    // Four states for the second run: two files changed by the player, one deleted, one newly
    // shipped. Each must be decided file by file; skipping the wallpapers because their folder
    // exists would lose the last two.
    writeFile(user + "/scores.dat", "the player's scores");
    writeFile(user + "/Backgrounds/Backdrop_00.jpg", "the player's wallpaper");
    std::remove((user + "/Backgrounds/Backdrop_01.jpg").c_str());
    writeFile(data + "/Backgrounds/Backdrop_02.jpg", "shipped wallpaper 2");

    EXPECT_TRUE(UserFolders::placeShippedFiles(data, user));
    EXPECT_EQ(readFile(user + "/scores.dat"), "the player's scores");
    EXPECT_EQ(readFile(user + "/Backgrounds/Backdrop_00.jpg"), "the player's wallpaper");
    EXPECT_EQ(readFile(user + "/Backgrounds/Backdrop_01.jpg"), "shipped wallpaper 1") << "a missing one comes back";
    EXPECT_EQ(readFile(user + "/Backgrounds/Backdrop_02.jpg"), "shipped wallpaper 2");
}

TEST_F(ShippedFiles, WithNothingShippedTheWallpaperFolderIsStillMade)
{
    ScratchFolder bare;
    // A missing shipped score table is no failure, so the result is still true.
    EXPECT_TRUE(UserFolders::placeShippedFiles(bare.path(), user));
    EXPECT_TRUE(FileSystem::isFolder(user + "/Backgrounds"));
    EXPECT_FALSE(fileExists(user + "/scores.dat"));
}

TEST_F(ShippedFiles, AFailedCopyLeavesNothingBehind)
{
    // The output is captured because both calls are meant to print errors, and the text is checked
    // below.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(UserFolders::copyIfMissing(data + "/no-such-file", user + "/copy"));
    // The source is fine this time, but the target's folder is missing and copyIfMissing() does
    // not create it.
    EXPECT_FALSE(UserFolders::copyIfMissing(data + "/scores.dat", user + "/no-such-folder/scores.dat"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("ERROR: could not"), std::string::npos) << printed;
    EXPECT_TRUE(FileSystem::filesIn(user).empty());
}

// The player's files as the game names them, before and after load().
class PlayerFolders : public ShippedFiles {
protected:
    void SetUp() override
    {
        ShippedFiles::SetUp();
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        startFolder = here;
        // Relative paths such as .\Data now resolve inside the scratch folder. The working
        // directory belongs to the whole process, so the old one is noted first and TearDown()
        // goes back to it for the tests that follow.
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        // Ends the capture begun in SetUp(). What the game printed is shown only when the test
        // failed.
        const std::string printed = testing::internal::GetCapturedStdout();
        if (HasFailure())
            std::fputs(printed.c_str(), stdout);
        EXPECT_EQ(chdir(startFolder.c_str()), 0);
    }
    // The game joins its paths with backslashes; this turns them into the system's form, so they
    // can be compared with the scratch folder's paths.
    static std::string native(const std::string& path) { return FileSystem::nativePath(path); }

    std::string startFolder;
    // A setup of the test's own, handed to the player as the application does.
    PlayerSetup setup;
    // Declared after setup, which must exist before the player is given it. The tests read the
    // outcome of load() from that same object.
    Player player{setup};
};

TEST_F(PlayerFolders, FromTheBuildFolderEverythingStaysWhereItWas)
{
    const char* argv[] = {"./tessark"};
    ASSERT_EQ(player.load(1, argv), Player::LoadResult::Ok);
    EXPECT_FALSE(setup.installed());
    EXPECT_EQ(setup.settingsFilePath(), "tessark.ini");
    EXPECT_EQ(setup.saveGamePath(), ".\\");
    EXPECT_EQ(setup.settings().dataDirectory, ".\\Data");
    EXPECT_EQ(setup.highScorePath(), ".\\Data\\scores.dat");
    EXPECT_EQ(setup.wallpaperFolder(), ".\\Data\\Backgrounds");
    EXPECT_FALSE(fileExists(user + "/scores.dat")) << "nothing is copied";

    ASSERT_TRUE(player.save());
    const std::string settings = readFile(folder.file("tessark.ini"));
    EXPECT_NE(settings.find("[AssetPath]\t = .\\Data\n"), std::string::npos) << settings;
    // In the file this is a dot, one backslash and a line end; the other backslashes are C++
    // escapes.
    EXPECT_NE(settings.find("[SaveGamePath]\t = .\\\n"), std::string::npos) << settings;
    EXPECT_TRUE(fileExists(folder.file("PlayerProfile.dat")));
}

TEST_F(PlayerFolders, InstalledThePlayersFilesLiveInTheUserFolder)
{
    setup.useInstalledFolders(data, user);
    const char* argv[] = {"/usr/games/tessark"};
    ASSERT_EQ(player.load(1, argv), Player::LoadResult::Ok);
    EXPECT_TRUE(setup.installed());
    EXPECT_EQ(setup.settingsFilePath(), user + "/tessark.ini");
    EXPECT_EQ(setup.settings().dataDirectory, data);
    EXPECT_EQ(setup.profilePath(), user + "/PlayerProfile.dat");
    EXPECT_EQ(native(setup.highScorePath()), user + "/scores.dat");
    EXPECT_EQ(native(setup.wallpaperFolder()), user + "/Backgrounds");
    EXPECT_EQ(readFile(user + "/scores.dat"), "shipped scores") << "copied at load";
    EXPECT_EQ(readFile(user + "/Backgrounds/Backdrop_00.jpg"), "shipped wallpaper 0");

    ASSERT_TRUE(player.save());
    EXPECT_TRUE(fileExists(user + "/PlayerProfile.dat"));
    EXPECT_FALSE(fileExists(folder.file("tessark.ini"))) << "nothing where the game was started";
    // The folders the game found itself are not pinned in the file, so a
    // moved installation is found afresh.
    const std::string settings = readFile(user + "/tessark.ini");
    EXPECT_NE(settings.find("[AssetPath]\t = \n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("[SaveGamePath]\t = \n"), std::string::npos) << settings;

    OpenPlayer again;
    // The second player reads the settings file just saved. The old data folder still exists, so
    // had its path been written there, it would have won over the new one.
    again.setup().useInstalledFolders(folder.file("moved/Data"), user);
    ASSERT_EQ(again.load(1, argv), Player::LoadResult::Ok);
    EXPECT_EQ(again.setup().settings().dataDirectory, folder.file("moved/Data"));
    EXPECT_EQ(again.setup().saveGamePath(), user + "/");
}

// A settings file cut inside its AssetPath names a folder that is not
// there; written back, it would leave every later start without data.
TEST_F(PlayerFolders, ADataFolderThatIsNotThereGivesWayToTheGamesOwn)
{
    const char* argv[] = {"tessark"};
    // The name .\Data cut two letters short.
    writeFile(folder.file("tessark.ini"), "[AssetPath]\t = .\\Da\n");
    ASSERT_EQ(player.load(1, argv), Player::LoadResult::Ok);
    EXPECT_EQ(setup.settings().dataDirectory, ".\\Data") << "from the build folder";

    OpenPlayer installed;
    writeFile(user + "/tessark.ini", "[AssetPath]\t = /no/such/Da\n");
    installed.setup().useInstalledFolders(data, user);
    ASSERT_EQ(installed.load(1, argv), Player::LoadResult::Ok);
    EXPECT_EQ(installed.setup().settings().dataDirectory, data) << "installed";
    ASSERT_TRUE(installed.save());
    EXPECT_NE(readFile(user + "/tessark.ini").find("[AssetPath]\t = \n"), std::string::npos)
        << "written back as the folder found";
}

TEST_F(PlayerFolders, InstalledAChosenDataFolderStillWins)
{
    const std::string other = folder.file("OtherData");
    // This folder really exists, unlike the cut-off names in the test before, and so the setting
    // is kept.
    makeFolders(other);
    writeFile(other + "/scores.dat", "other scores");
    writeFile(user + "/tessark.ini", "[AssetPath]\t = " + other + "\n");
    setup.useInstalledFolders(data, user);

    const char* argv[] = {"tessark"};
    ASSERT_EQ(player.load(1, argv), Player::LoadResult::Ok);
    EXPECT_EQ(setup.settings().dataDirectory, other) << "from the settings file";
    // Shows the order inside load(): the settings file is read first, and the scores are then
    // copied from the data folder it names, not from the one found at installation.
    EXPECT_EQ(readFile(user + "/scores.dat"), "other scores") << "the scores of the data in use";
    ASSERT_TRUE(player.save());
    EXPECT_NE(readFile(user + "/tessark.ini").find("[AssetPath]\t = " + other + "\n"), std::string::npos);

    OpenPlayer commanded;
    commanded.setup().useInstalledFolders(data, user);
    // The settings file still names OtherData after the save above, so the option has a real rival
    // to beat.
    const char* withData[] = {"tessark", "-data", "/opt/data"};
    ASSERT_EQ(commanded.load(3, withData), Player::LoadResult::Ok);
    EXPECT_EQ(commanded.setup().settings().dataDirectory, "/opt/data") << "-data beats the settings file";
    EXPECT_EQ(native(commanded.setup().highScorePath()), user + "/scores.dat") << "the scores stay the player's";
}

}  // namespace
