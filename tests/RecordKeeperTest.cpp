// The records kept up to date through the controller, as the frame loop
// delivers a game: a board's first pair counts it played, a clear its time
// and points, a restart or a board left for another game ends the run of
// clears, and a board kept for Continue counts nothing anew. A board dealt
// and left before any pair is no game played. The player's
// files are in a folder of the test's own.
#include "BoardFixture.h"
#include "DummyScreen.h"
#include "HandClock.h"
#include "OpenPlayer.h"
#include "app/Game.h"
#include "files/Diagnostics.h"
#include "files/RecordsFile.h"
#include "rules/Journey.h"
#include "screens/SplashScreen.h"

#include <ctime>

namespace {

class RecordKeeping : public DummyScreenTest {
protected:
    void SetUp() override
    {
        // The screens the way to a Single game passes.
        boardtest::makeTestBag(folder, 42, -1, [](BagWriter& writer) {
            auto jpeg = [](int w, int h) { return ImageWriter::jpeg(ImageWriter::Picture(w, h, 0x303A36)); };
            writer.add("Menu\\Menu_backdrop_00.JPG", jpeg(800, 600));
            writer.add("Menu\\Menu_backdrop_01.JPG", jpeg(1024, 768));
            writer.add("Splash\\Splash_intro_00.JPG", jpeg(1024, 768));
        });
        player.setup().settings().dataDirectory = folder.path();
        player.setup().settings().layout.clear();
        player.setup().setSaveGamePath(folder.path() + "/");
        player.setMode(MODE_JOURNEY);
        player.resetJourney();
        player.setDifficulty(Player::NORMAL);
        player.levelClock_ = std::make_unique<HandTimer>(&clock);
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
        game.loadRecords();
    }
    void TearDown() override
    {
        {
            Diagnostics::Silence quiet;
            game.shutdown();
        }
        DummyScreenTest::TearDown();
    }
    void frame()
    {
        Diagnostics::Silence quiet;
        game.takeRequests();
        game.tick();
        game.render();
    }
    bool ask(const Request& asked)
    {
        Diagnostics::Silence quiet;
        return game.request(asked);
    }
    bool command(Command code)
    {
        Diagnostics::Silence quiet;
        return game.command(code);
    }
    // A pair scored, `ms` of play, and the board cleared; the level ends
    // after its pause. Gives the level's points before its bonus.
    int32_t clearAfter(uint32_t ms)
    {
        takeAPair();
        EXPECT_TRUE(ask(request::PairTaken{Point(10, 10), Point(40, 10)}));
        clock += ms;
        const int32_t points = player.levelPoints();
        EXPECT_TRUE(ask(request::BoardCleared{}));
        const uint32_t start = SDL_GetTicks();
        while (game.levelEnding() && SDL_GetTicks() - start < 5000) {
            SDL_Delay(41);
            frame();
        }
        EXPECT_FALSE(game.levelEnding());
        return points;
    }
    void takeAPair() { EXPECT_TRUE(ask(request::PairTaken{Point(10, 10), Point(40, 10)})); }
    const LayoutRecord& record(int layout) const { return player.records().record(layout, Player::NORMAL); }
    // What the file holds now.
    RecordBook onDisk() const
    {
        RecordBook book;
        std::string problem;
        EXPECT_EQ(RecordsFile::read(folder.file("Records.dat"), book, problem), RecordsFile::ReadResult::Loaded)
            << problem;
        return book;
    }

    uint32_t clock = 1000;
    ScratchFolder folder;
    OpenPlayer player;
    CGame game{player, sprites};
};

TEST_F(RecordKeeping, ADealAndAClearAreCountedAndWrittenAtOnce)
{
    const int64_t before = int64_t(std::time(nullptr));
    ASSERT_TRUE(game.newBoard());
    EXPECT_EQ(record(0).played, 0u) << "dealt, not yet played";
    takeAPair();
    EXPECT_EQ(record(0).played, 1u);
    EXPECT_GE(record(0).lastPlayed, before);
    EXPECT_TRUE(onDisk() == player.records()) << "written as the first pair counted";
    takeAPair();
    EXPECT_EQ(record(0).played, 1u) << "one board, played once";

    const int32_t points = clearAfter(42000);
    const LayoutRecord& cleared = record(0);
    EXPECT_EQ(cleared.played, 1u);
    EXPECT_EQ(cleared.cleared, 1u);
    EXPECT_EQ(cleared.bestTimeMs, 42000u) << "the level clock at the last pair";
    EXPECT_GT(player.currentRecord().bonus, 0);
    EXPECT_EQ(cleared.bestScore, points + player.currentRecord().bonus) << "the pairs' points and the bonus";
    EXPECT_EQ(cleared.streak, 1u);
    EXPECT_FALSE(player.lastBeaten().any()) << "a first clear beats nothing";
    EXPECT_EQ(player.lastClearedLayout(), 0);
    EXPECT_TRUE(onDisk() == player.records());

    // The next level is another layout; what the last clear beat is
    // forgotten with its deal.
    ASSERT_TRUE(ask(request::NextLevel{}));
    takeAPair();
    EXPECT_EQ(record(1).played, 1u);
    EXPECT_EQ(record(0).played, 1u);
    EXPECT_TRUE(onDisk() == player.records());
}

TEST_F(RecordKeeping, ARestartEndsTheRunAndAFasterClearBeatsTheBest)
{
    ASSERT_TRUE(game.newBoard());
    clearAfter(60000);
    ASSERT_EQ(record(0).streak, 1u);

    // The journey afresh deals the first layout again.
    ASSERT_TRUE(ask(request::ResetJourney{}));
    ASSERT_TRUE(ask(request::RestartLevel{}));
    EXPECT_EQ(record(0).played, 1u) << "boards left before any pair are no games played";
    EXPECT_EQ(record(0).streak, 1u) << "nor do they end the run";
    takeAPair();
    EXPECT_EQ(record(0).played, 2u);
    EXPECT_EQ(record(0).streak, 1u) << "a new deal after a clear ends nothing";
    ASSERT_TRUE(ask(request::RestartLevel{}));
    EXPECT_EQ(record(0).streak, 0u) << "the board played and given up ends the run";
    EXPECT_EQ(record(0).bestStreak, 1u);
    EXPECT_TRUE(onDisk() == player.records());

    clearAfter(30000);
    EXPECT_TRUE(player.lastBeaten().time);
    EXPECT_FALSE(player.lastBeaten().streak) << "a run of one again";
    EXPECT_EQ(record(0).bestTimeMs, 30000u);
    EXPECT_EQ(record(0).cleared, 2u);
    EXPECT_EQ(record(0).played, 3u) << "the restart is a board played anew";
    EXPECT_TRUE(onDisk() == player.records());
}

TEST_F(RecordKeeping, ABoardKeptForContinueCountsNothingAnewOneLeftForASingleGameIsGivenUp)
{
    ASSERT_TRUE(game.newBoard());
    clearAfter(50000);
    ASSERT_TRUE(ask(request::ResetJourney{}));
    takeAPair();
    ASSERT_EQ(record(0).played, 2u);
    ASSERT_EQ(record(0).streak, 1u);
    const RecordBook dealt = player.records();

    // To the main menu and back: the same board, counted once.
    ask(request::MainMenu{});
    ASSERT_TRUE(command(Command::ModeContinue));
    ASSERT_TRUE(game.boardActive());
    EXPECT_TRUE(player.records() == dealt);

    // Left for a Single game, the board is lost: its run ends. The Single
    // game counts when its play starts, on the layout chosen for it.
    ask(request::MainMenu{});
    command(Command::ModeSingle);
    EXPECT_EQ(record(0).streak, 0u);
    EXPECT_EQ(record(0).played, 2u);
    EXPECT_TRUE(onDisk() == player.records());
    command(Command::Hard);
    ask(request::LayoutSelect{});
    ASSERT_EQ(game.openScreen(), SplashScreen::kLayoutSelect);
    for (int i = 0; i < 9; ++i)
        command(Command::NextLayout);
    EXPECT_EQ(player.records().totals().played, 2u) << "neither the board behind the screens nor browsing";
    ASSERT_TRUE(command(Command::ScreenStart));
    takeAPair();
    EXPECT_EQ(player.records().record(9, Player::HARD).played, 1u);

    // A Single game's clear and restarts count on its own layout.
    clearAfter(20000);
    EXPECT_EQ(player.records().record(9, Player::HARD).cleared, 1u);
    EXPECT_EQ(player.lastClearedLayout(), 9);
    ASSERT_TRUE(ask(request::RestartLevel{}));
    takeAPair();
    EXPECT_EQ(player.records().record(9, Player::HARD).played, 2u);
    EXPECT_EQ(player.records().record(9, Player::HARD).streak, 1u);
    ASSERT_TRUE(ask(request::RestartLevel{}));
    takeAPair();
    EXPECT_EQ(player.records().record(9, Player::HARD).played, 3u);
    EXPECT_EQ(player.records().record(9, Player::HARD).streak, 0u);
    EXPECT_TRUE(onDisk() == player.records());
}

}  // namespace
