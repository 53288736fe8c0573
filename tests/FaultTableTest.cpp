// The game against damaged data: each data file in turn is removed, cut to
// half, cut to nothing or filled with random bytes, and the game is run as
// the program runs it (start-up, the intro, Start, Continue, a difficulty
// and the help when the journey is at its start, a hint, the hinted pair
// clicked, the high scores, Quit, shutdown). Each case runs in a child
// process of its own, so a crash shows as a signal and every case starts
// from the globals of a test process that has not run the game. The game
// must show what it can, play a pair whenever a board could be dealt, quit
// cleanly, and leave a whole settings file and a whole profile that still
// holds the player's journey.
#include "app/Application.h"
#include "app/FrameLoop.h"
#include "app/Game.h"
#include "ui/CommandTarget.h"
#include "rules/Journey.h"
#include "screens/Board.h"
#include "screens/Tileset.h"
#include "files/ProfileFile.h"
#include "files/SettingsFile.h"
#include "screens/SplashScreen.h"
#include "rules/Random.h"
#include "files/VideoSettings.h"

#include "ChildGame.h"
#include "FreePair.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

enum class Damage { Removed, Halved, Emptied, Random };
const char* const kDamageNames[] = {"removed", "cut to half", "cut to 0 bytes", "random bytes"};

// What the child saw, as its exit status.
enum Outcome : int {
    kPairClicked = 0,   // the pair's tiles were drawn and clicked
    kPairUnseen = 2,    // no tile pictures to see or aim at: the pair was
                        // taken by the board's rules, as two clicks would
    kNothingDealt = 3,  // no board could be dealt, so no pair to take
    kNoPairTaken = 4,   // a board was dealt but no pair could be taken
    kNoVideo = 5,       // start-up could not set the video mode
    kNoQuit = 6,        // the game's own quit did not end the frame loop
};

std::string describeExit(int code)
{
    switch (code) {
    case kPairClicked:
        return "a pair clicked";
    case kPairUnseen:
        return "a pair taken unseen";
    case kNothingDealt:
        return "nothing dealt";
    case kNoPairTaken:
        return "a board but no pair taken";
    case kNoVideo:
        return "no video mode";
    case kNoQuit:
        return "quit did not end the loop";
    default:
        return "exit status " + std::to_string(code);
    }
}

std::string describe(int status)
{
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return describeExit(WEXITSTATUS(status));
}


using childgame::click;
using childgame::frame;
using childgame::kSettingsName;

void damage(const std::string& path, Damage how)
{
    std::string bytes = readFile(path);
    unlink(path.c_str());  // never write through a link into the build
    switch (how) {
    case Damage::Removed:
        return;
    case Damage::Halved:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::Emptied:
        bytes.clear();
        break;
    case Damage::Random: {
        std::mt19937 random(20261215);
        for (char& c : bytes)
            c = char(random());
        break;
    }
    }
    writeFile(path, bytes);
}

// ---------------------------------------------------------------- the child

// Where a click lands on the tile at pos: the middle of its face, checked
// against the board's own hit test. False when the tile has no picture to
// be seen and clicked.
bool facePoint(const CGame& game, const BrickPos& pos, Point& at)
{
    const Board& board = *game.board();
    const Tile* shown = board.cell(pos.layer, pos.row, pos.col);
    if (shown == nullptr || game.tileset()->picture(shown->picture, pos.layer) == nullptr)
        return false;
    const Point corner = board.screenPosition(pos);
    at = Point(corner.x + 6 + (board.tileWidth() - 6) / 2, corner.y + (board.tileHeight() - 6) / 2);
    BrickPos hit;
    const Tile* tile = board.hitTest(at.x - board.rect().x - board.layoutOffset().x,
                                     at.y - board.rect().y - board.layoutOffset().y, hit);
    return tile == shown;
}


// Plays a pair: the hinted one, or any free pair on the board, clicked as
// the player would; the board's own takePair when the click cannot land
// (a board without tile pictures has no size to aim at).
Outcome playAPair(CGame& game, FrameLoop& loop)
{
    Board* board = game.board();
    if (!game.boardActive() || board == nullptr || board->tilesInPlay() == 0)
        return kNothingDealt;
    const int before = board->tilesInPlay();
    BrickPos a, b;
    const bool hinted = game.command(Command::Hint);
    game.settleBoardWatch();
    if (hinted && board->hintPair().first != nullptr) {
        a = board->hintPair().firstPos;
        b = board->hintPair().secondPos;
    } else if (!freePair(*board, a, b)) {
        return kNoPairTaken;
    }
    frame(loop);
    Point pa, pb;
    const bool seen = facePoint(game, a, pa) && facePoint(game, b, pb);
    if (seen) {
        click(pa);
        click(pb);
    } else {
        board->takePair(a, b);
    }
    frame(loop);
    frame(loop);
    if (board->tilesInPlay() != before - 2)
        return kNoPairTaken;
    return seen ? kPairClicked : kPairUnseen;
}

[[noreturn]] void runTheGame(const std::string& folder)
{
    // Everything the game prints goes to a log the parent shows on failure.
    Application app;
    if (!childgame::startInChild(app, folder))
        _exit(kNoVideo);
    CGame& game = app.game();
    childgame::SteppedClock clock;
    FrameLoop loop(game, clock);
    loop.begin();  // the intro
    frame(loop);
    std::string shown;
    auto note = [&] { shown += std::to_string(game.openScreen()) + " "; };
    note();

    // Start, then Continue: the saved level straight away, or, at the
    // journey's start, a difficulty and the first help page to close.
    game.command(Command::GameSelect);
    frame(loop);
    note();
    game.command(Command::ModeContinue);
    frame(loop);
    note();
    if (game.openScreen() == SplashScreen::kDifficultySelect) {
        game.command(Command::Normal);
        frame(loop);
        note();
    }
    if (game.openScreen() >= SplashScreen::kHelpFirst && game.openScreen() <= SplashScreen::kHelpLast) {
        game.command(Command::ScreenClose);
        frame(loop);
        note();
    }
    const Outcome outcome = playAPair(game, loop);

    game.post(request::ShowScreen{SplashScreen::kHighScores});
    frame(loop);
    note();
    game.command(Command::ScreenClose);
    frame(loop);
    writeFile("shown.txt", shown);

    if (!childgame::quitAndShutDown(app, loop))
        _exit(kNoQuit);
    std::exit(outcome);
}

// --------------------------------------------------------------- the table

struct FileCase {
    std::string file;  // in the game's folder
    bool screens;      // the intro, the game choice and the high scores open
    // What became of the pair, by damage: removed, cut to half, cut to
    // 0 bytes, random bytes.
    Outcome pair[4];
};

std::vector<FileCase> fileCases()
{
    // The layout of the level the good profile continues at.
    const ProgressRecord journey = childgame::journeyUnderWay();
    const std::string layout =
        std::string("Data/Layouts/") + Journey::layoutFile(Journey::index(journey.stage, journey.level));
    const Outcome clicked = kPairClicked;
    return {
        // Data.bag holds every screen's picture and the first tile set:
        // without it no screen opens, and the boards are dealt in the
        // expansion's tile sets.
        {"Data/Data.bag", false, {clicked, clicked, clicked, clicked}},
        // The expansion holds the other two tile sets.
        {"Data/ExpansionPack.bag", true, {clicked, clicked, clicked, clicked}},
        {"Data/strings.dat", true, {clicked, clicked, clicked, clicked}},
        {"Data/scores.dat", true, {clicked, clicked, clicked, clicked}},
        {"Data/Fonts/times.ttf", true, {clicked, clicked, clicked, clicked}},
        {"Data/Audio/MenuTick.ogg", true, {clicked, clicked, clicked, clicked}},
        {"Data/Splash/Splash_Game_Select_00.txt", true, {clicked, clicked, clicked, clicked}},
        {layout, true, {clicked, clicked, clicked, clicked}},
        {kSettingsName, true, {clicked, clicked, clicked, clicked}},
        {PlayerSetup::kProfileName, true, {clicked, clicked, clicked, clicked}},
    };
}

class FaultTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fileExists(std::string(TESSARK_TEST_DATA_OUT) + "/Data.bag"))
            GTEST_SKIP() << "the game's data is not built here";
    }
};

TEST_F(FaultTable, TheGameSurvivesEachDamagedFileAndKeepsThePlayersFiles)
{
    const ProgressRecord journey = childgame::journeyUnderWay();
    for (const FileCase& c : fileCases()) {
        for (int d = 0; d < 4; ++d) {
            const std::string what = c.file + " " + kDamageNames[d];
            SCOPED_TRACE(what);
            ScratchFolder folder;
            ASSERT_TRUE(childgame::mirrorData(TESSARK_TEST_DATA_OUT, folder.path()));
            const std::string settingsPath = folder.file(kSettingsName);
            const std::string profilePath = folder.file(PlayerSetup::kProfileName);
            ASSERT_TRUE(childgame::writeSettings(settingsPath));
            ASSERT_TRUE(ProfileFile::write(profilePath, journey));
            const std::string goodSettings = readFile(settingsPath);
            ASSERT_TRUE(fileExists(folder.file(c.file)));
            damage(folder.file(c.file), Damage(d));
            const std::string damaged = readFile(folder.file(c.file));

            std::fflush(nullptr);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
                runTheGame(folder.path());
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            const bool asExpected = WIFEXITED(status) && WEXITSTATUS(status) == c.pair[d];
            EXPECT_TRUE(asExpected) << what << ": " << describe(status) << ", expected "
                                    << describeExit(c.pair[d]) << "\n"
                                    << readFile(folder.file("tessark-crash.txt")) << readFile(folder.file("game.log"));

            // The screens open after each step: the intro, the game choice
            // first, and the high scores last.
            const std::string shown = readFile(folder.file("shown.txt"));
            const bool screensOpened = shown.compare(0, 5, "0 14 ") == 0 && shown.size() > 7 &&
                                       shown.compare(shown.size() - 3, 3, " 4 ") == 0;
            EXPECT_EQ(screensOpened, c.screens) << what << ": the screens open were " << shown;

            // The settings file: whole (it reads back and writes out to the
            // same bytes), and the good one unchanged.
            const std::string settingsNow = readFile(settingsPath);
            if (c.file != kSettingsName) {
                EXPECT_EQ(settingsNow, goodSettings) << what;
            }
            VideoSettings video;
            std::string saveGamePath;
            bool effects = false;
            bool music = false;
            const SettingsFile::Targets settings{video, saveGamePath, effects, music};
            SettingsFile::read(settingsPath, settings);
            const std::string again = folder.file("again.ini");
            ASSERT_TRUE(SettingsFile::write(again, settings));
            EXPECT_EQ(readFile(again), settingsNow) << what << ": the settings file is not whole";

            // The profile: whole, and still holding the journey unless the
            // profile was the file damaged, and then what could be read of it.
            ProgressRecord saved;
            ASSERT_EQ(ProfileFile::read(profilePath, saved), ProfileFile::ReadResult::Loaded) << what;
            if (c.file != PlayerSetup::kProfileName || Damage(d) == Damage::Halved) {
                EXPECT_EQ(saved.stage, journey.stage) << what;
                EXPECT_EQ(saved.level, journey.level) << what;
                EXPECT_EQ(saved.score, journey.score) << what;
            }
            // A damaged profile's bytes are kept beside the new one.
            if (c.file == PlayerSetup::kProfileName && !damaged.empty()) {
                EXPECT_EQ(readFile(profilePath + ProfileFile::kDamagedSuffix), damaged) << what;
            }
            if (c.file != PlayerSetup::kProfileName) {
                EXPECT_EQ(saved.stagesWon, journey.stagesWon) << what;
                EXPECT_EQ(saved.difficulty, journey.difficulty) << what;
                EXPECT_EQ(saved.hints, journey.hints) << what;
                EXPECT_EQ(saved.reshuffles, journey.reshuffles) << what;
            }
        }
    }
}

}  // namespace
