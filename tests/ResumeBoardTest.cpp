// A journey level left unfinished comes back on the next start: the game
// is played in one child process, quit in the middle of a level, and
// started again in another, which continues the journey. With the saved
// board damaged in any way, or with the setting off, the level is dealt
// afresh as it always was, and a damaged file is said once.
#include "files/BoardFile.h"
#include "app/Game.h"
#include "ui/CommandTarget.h"
#include "screens/Board.h"
#include "screens/Tileset.h"
#include "app/Player.h"
#include "files/ProfileFile.h"
#include "screens/SplashScreen.h"

#include "ChildGame.h"
#include "FreePair.h"
#include "SavedBoardBytes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using childgame::frame;

// The level in hand as the game has it, without its clock, which goes to
// `clock`; and the score shown.
std::string levelInHand(Application& app, uint32_t& clock)
{
    CGame& game = app.game();
    Player& player = app.player();
    SavedBoard board;
    board.journey = player.journeyRecord();
    board.tileSet = game.tileset()->variant();
    board.level = player.levelInHand();
    clock = board.level.clockMs;
    board.level.clockMs = 0;
    board.play = game.board()->grid().save();
    return BoardFile::encode(board) + "score " + std::to_string(player.displayedScore());
}

// In the child: start, Continue Journey, and `play` on the board it gives;
// the level in hand is written to <name>.level and <name>.clock before the
// quit. Exits 0, or the step that failed.
[[noreturn]] void continueAndPlay(const std::string& folder, const std::string& name,
                                  const std::function<bool(CGame&, FrameLoop&)>& play)
{
    Application app;
    if (!childgame::startInChild(app, folder))
        _exit(10);
    CGame& game = app.game();
    childgame::SteppedClock clock;
    FrameLoop loop(game, clock);
    loop.begin();
    frame(loop);
    game.command(Command::GameSelect);
    frame(loop);
    game.command(Command::ModeContinue);
    frame(loop);
    frame(loop);
    if (!game.boardActive() || game.openScreen() != -1)
        _exit(11);
    if (!play(game, loop))
        _exit(12);
    frame(loop);
    uint32_t levelClock = 0;
    writeFile(name + ".level", levelInHand(app, levelClock));
    writeFile(name + ".clock", std::to_string(levelClock));
    if (!childgame::quitAndShutDown(app, loop))
        _exit(13);
    std::exit(0);
}

bool takeAPair(CGame& game, FrameLoop& loop)
{
    BrickPos a, b;
    if (!freePair(*game.board(), a, b) || !game.board()->takePair(a, b))
        return false;
    frame(loop);
    return true;
}

// Pairs taken, one undone, a hint and a reshuffle used, a few seconds of
// play: everything a saved board keeps has moved from its start.
bool playSome(CGame& game, FrameLoop& loop)
{
    for (int i = 0; i < 3; ++i)
        if (!takeAPair(game, loop))
            return false;
    if (!game.command(Command::Undo) || !game.command(Command::Hint) || !game.command(Command::Reshuffle))
        return false;
    frame(loop);
    if (!takeAPair(game, loop))
        return false;
    SDL_Delay(1200);
    frame(loop);
    return true;
}

bool justLook(CGame&, FrameLoop&)
{
    return true;
}

class ResumeBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fileExists(std::string(TESSARK_TEST_DATA_OUT) + "/Data.bag"))
            GTEST_SKIP() << "the game's data is not built here";
        ASSERT_TRUE(childgame::mirrorData(TESSARK_TEST_DATA_OUT, folder.path()));
        ASSERT_TRUE(childgame::writeSettings(folder.file(childgame::kSettingsName)));
        ASSERT_TRUE(ProfileFile::write(folder.file(PlayerSetup::kProfileName), childgame::journeyUnderWay()));
    }

    // Runs a child to its end; false with what went wrong and its log.
    ::testing::AssertionResult run(const std::string& name, const std::function<bool(CGame&, FrameLoop&)>& play)
    {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child < 0)
            return ::testing::AssertionFailure() << "no fork";
        if (child == 0)
            continueAndPlay(folder.path(), folder.file(name), play);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << name << ": " << (WIFSIGNALED(status) ? "signal " : "exit ")
               << (WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)) << "\n"
               << log();
    }
    std::string log() const { return readFile(folder.file("game.log")); }
    std::string savedBoard() const { return folder.file(PlayerSetup::kSavedBoardName); }
    uint32_t clockOf(const std::string& name) const
    {
        return uint32_t(std::strtoul(readFile(folder.file(name + ".clock")).c_str(), nullptr, 10));
    }
    // A fresh deal: every tile in play, nothing to undo, no points yet.
    testing::AssertionResult dealtAfresh(const std::string& name) const
    {
        SavedBoard board;
        std::string problem;
        const std::string level = readFile(folder.file(name + ".level"));
        if (!BoardFile::decode(level.substr(0, level.find("score ")), board, problem))
            return testing::AssertionFailure() << "the child's board " << problem;
        for (const auto& tile : board.play.tiles)
            if (tile.taken)
                return testing::AssertionFailure() << "a tile is taken";
        if (!board.play.undo.empty())
            return testing::AssertionFailure() << "the undo stack holds " << board.play.undo.size();
        if (board.level.figures.levelPoints != 0)
            return testing::AssertionFailure() << "the level has " << board.level.figures.levelPoints << " points";
        return testing::AssertionSuccess();
    }
    size_t count(const std::string& text) const
    {
        const std::string all = log();
        size_t n = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++n;
        return n;
    }

    ScratchFolder folder;
};

TEST_F(ResumeBoard, TheBoardLeftAtQuitIsTheBoardContinuedTileForTileAndPointForPoint)
{
    ASSERT_TRUE(run("first", playSome));
    ASSERT_TRUE(fileExists(savedBoard())) << log();
    ASSERT_TRUE(run("second", justLook));
    EXPECT_EQ(count("Resuming the board saved in"), 1u) << log();
    const std::string first = readFile(folder.file("first.level"));
    EXPECT_FALSE(dealtAfresh("first"));
    EXPECT_EQ(readFile(folder.file("second.level")), first) << "tiles, undo stack, points, uses, tile set, journey";
    // The clock goes on from where it stood: the first run played over a
    // second, and the second run's few frames add little.
    EXPECT_GE(clockOf("second"), clockOf("first"));
    EXPECT_GE(clockOf("first"), 1000u);
    EXPECT_LT(clockOf("second"), clockOf("first") + 5000);

    // The continued board plays on: its undo stack is there, and the next
    // quit keeps the board as it then is.
    ASSERT_TRUE(run("third", [](CGame& game, FrameLoop& loop) {
        return game.board()->undoDepth() == 3 && game.command(Command::Undo) && takeAPair(game, loop);
    }));
    ASSERT_TRUE(run("fourth", justLook));
    EXPECT_EQ(readFile(folder.file("fourth.level")), readFile(folder.file("third.level")));
}

TEST_F(ResumeBoard, TheSavedBoardGoesWithTheLevelsEndAndANewJourney)
{
    ASSERT_TRUE(run("first", playSome));
    ASSERT_TRUE(fileExists(savedBoard()));
    // The level ends (the developer's key clears it) and the next is dealt.
    ASSERT_TRUE(run("cleared", [this](CGame& game, FrameLoop& loop) {
        game.request(request::BoardCleared{});
        frame(loop);
        SDL_Delay(CGame::kLevelEndPause + 100);
        for (int i = 0; i < 40 && game.openScreen() != SplashScreen::kLevelCompleted; ++i)
            frame(loop);
        return game.openScreen() == SplashScreen::kLevelCompleted && !fileExists(savedBoard());
    }));
    EXPECT_FALSE(fileExists(savedBoard())) << "quit on the level's result: nothing in play to keep";

    ASSERT_TRUE(run("again", playSome));
    ASSERT_TRUE(fileExists(savedBoard()));
    ASSERT_TRUE(run("new journey", [this](CGame& game, FrameLoop& loop) {
        game.command(Command::GameSelect);
        frame(loop);
        game.command(Command::ModeNewJourney);
        frame(loop);
        return !fileExists(savedBoard());
    }));
}

TEST_F(ResumeBoard, WithTheSettingOffTheLevelIsDealtAfreshAndNothingIsKept)
{
    ASSERT_TRUE(run("first", playSome));
    ASSERT_TRUE(childgame::writeSettings(folder.file(childgame::kSettingsName),
                                         [](VideoSettings& video) { video.resumeBoard = 0; }));
    ASSERT_TRUE(run("second", playSome));
    EXPECT_EQ(count("Resuming the board"), 0u);
    EXPECT_EQ(count("WARNING: the saved board"), 0u);
    EXPECT_FALSE(fileExists(savedBoard())) << "the fresh deal dropped it and the quit kept nothing";
    EXPECT_NE(readFile(folder.file(childgame::kSettingsName)).find("[ResumeBoard]    = 0\n"), std::string::npos);
}

// Every damaged form of the file: said once, ignored, the level dealt
// afresh, and the fresh board kept at the quit in its place.
TEST_F(ResumeBoard, ADamagedOldOrStrangeSavedBoardIsSaidOnceAndTheLevelDealtAfresh)
{
    ASSERT_TRUE(run("first", playSome));
    const std::string sound = readFile(savedBoard());
    ASSERT_FALSE(sound.empty());
    using savedboardbytes::kFirstBrickAt;
    using savedboardbytes::kJourneyAt;
    using savedboardbytes::kTileSetAt;
    using savedboardbytes::kVersionAt;
    using savedboardbytes::putWordAt;
    using savedboardbytes::reseal;
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* said;
    };
    const Case cases[] = {
        {"cut to half", [](std::string& b) { b.resize(b.size() / 2); }, "is cut short"},
        {"cut to 0 bytes", [](std::string& b) { b.clear(); }, "is cut short"},
        {"a later version", [](std::string& b) { putWordAt(b, kVersionAt, 3); }, "is of version 3, not 1 to 2"},
        {"a wrong checksum", [](std::string& b) { b[100] ^= 0x55; }, "fails its checksum"},
        {"another point of the journey", [](std::string& b) { putWordAt(b, kJourneyAt, 999), reseal(b); },
         "belongs to another point of the journey"},
        {"a tile set that is not there", [](std::string& b) { putWordAt(b, kTileSetAt, 7), reseal(b); },
         "names tile set 7"},
        {"a brick off the grid", [](std::string& b) { b[kFirstBrickAt + 1] = char(40), reseal(b); },
         "does not make a board"},
        {"random bytes", [](std::string& b) { for (size_t i = 0; i < b.size(); ++i) b[i] = char(i * 37 + 11); },
         "is not a saved board"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = sound;
        c.damage(bytes);
        writeFile(savedBoard(), bytes);
        writeFile(folder.file("game.log"), "");
        ASSERT_TRUE(run("damaged", justLook));
        EXPECT_EQ(count("WARNING: the saved board"), 1u) << log();
        EXPECT_EQ(count(std::string(c.said) + "; the level is dealt afresh"), 1u) << log();
        EXPECT_EQ(count("Resuming the board"), 0u);
        EXPECT_TRUE(dealtAfresh("damaged"));
        // The fresh board, kept at the quit, comes back whole next time.
        ASSERT_TRUE(fileExists(savedBoard()));
        writeFile(folder.file("game.log"), "");
        ASSERT_TRUE(run("after", justLook));
        EXPECT_EQ(count("WARNING: the saved board"), 0u) << log();
        EXPECT_EQ(readFile(folder.file("after.level")), readFile(folder.file("damaged.level")));
    }
}

}  // namespace
