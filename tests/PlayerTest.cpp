/*
 * Checks the rules of play that Player keeps: points, banks of hints and reshuffles, ranks, the
 * walk through levels and stages, high scores, layout names and the clean-up of loaded profiles.
 * Tests set the player's records and counters directly, call one or more rules and compare the
 * fields, the printed text or the score file. The level clock is replaced so that time bonuses
 * come out exact, and a recording listener takes the controller's place. Most tests start from
 * journeyAt, which must come before any counters the test sets itself, because it clears them.
 */
#include "files/HighScores.h"
#include "app/Player.h"
#include "files/ProfileFile.h"
#include "platform/Platform.h"
#include "files/StringFileWriter.h"
#include "files/resourcestrings.h"

#include "OpenPlayer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A player of its own, with a level clock that reads what the test says
// and a controller that only listens.
class TestPlayer : public OpenPlayer {
public:
    uint32_t levelTimeMs = 10000;

protected:
    // Returns a fixed time instead of a measured one, so that a finished level gives the same
    // total on every run.
    uint32_t _stopLevelClock() override { return levelTimeMs; }
};

// Stands in for the controller: writes down what the player asks of it.
class RecordingEvents : public PlayerEvents {
public:
    struct Text {
        Point at;
        std::string text;
    };
    // matchFound is expected to return true while this listener is set and false when there is
    // none.
    bool riseScoreText(const Point& at, const std::string& text) override
    {
        texts.push_back(Text{at, text});
        return true;
    }
    void stageWon(int stage) override { stagesWon.push_back(stage); }

    std::vector<Text> texts;
    std::vector<int> stagesWon;
};

// A player of the test's own, with the high scores of its data directory
// in a scratch folder. Rules only: no SDL.
class PlayerRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The score table is looked for in the data directory, so this must point at the scratch
        // folder before any rule touches scores.
        player.setup().settings().dataDirectory = folder.path();
        player.setEvents(&events);
    }

    // The stages won since the last look, in order.
    std::vector<int> stageWonEvents()
    {
        std::vector<int> stages;
        // Swapping with an empty list also clears the record, so a loop over several cases sees
        // only the posts of the current one.
        stages.swap(events.stagesWon);
        return stages;
    }

    // A journey level about to be played, nothing used yet.
    void journeyAt(int difficulty, int32_t score, int stage, int level)
    {
        player.mode_ = MODE_JOURNEY;
        player.scoring_.levelPoints = 0;
        player.scoring_.undosUsed = player.scoring_.hintsUsed = player.scoring_.reshufflesUsed = 0;
        player.journeyRecord_ = ProgressRecord{};
        ASSERT_TRUE(player.setDifficulty(difficulty));
        player.journeyRecord_.score = score;
        player.journeyRecord_.stage = stage;
        player.journeyRecord_.level = level;
    }

    std::string scoresPath() const { return folder.file("scores.dat"); }

    // Reads a profile holding these nine fields; gives what the reading said.
    std::string readProfileOf(std::initializer_list<int32_t> fields)
    {
        // The version word 4, low byte first. The character list keeps the zero bytes, where a
        // plain string literal would end at the first one. With nine fields of four bytes the file
        // is 40 bytes long.
        std::string bytes = {4, 0, 0, 0};
        // Fields go out low byte first. The cast to unsigned gives negative values a defined bit
        // pattern: -3 becomes FD FF FF FF.
        for (int32_t field : fields)
            for (int i = 0; i < 4; ++i)
                bytes += char(uint32_t(field) >> (8 * i));
        writeFile(folder.file(PlayerSetup::kProfileName), bytes);
        // The path and the file name are joined as they stand, so the slash has to be supplied
        // here.
        player.setup().setSaveGamePath(folder.path() + "/");
        testing::internal::CaptureStdout();
        // EXPECT and not ASSERT: an ASSERT cannot be used in a function that returns a value, and
        // the capture still has to be ended below.
        EXPECT_TRUE(player.readProfile());
        return testing::internal::GetCapturedStdout();
    }

    // Ten entries scoring 10 000, 9000, ... 1000.
    void writeTenScores()
    {
        std::string text;
        for (int i = 0; i < HighScores::kEntries; ++i)
            text += "player" + std::to_string(i) + "\n" + std::to_string(10000 - 1000 * i) + "\n";
        writeFile(scoresPath(), text);
    }

    ScratchFolder folder;
    TestPlayer player;
    RecordingEvents events;
};

// Both banks start at -4, a value no difficulty gives, so that even the zeros of difficulty 0
// prove that they were written. A difficulty outside 0 to 2 is refused and leaves the record as
// the last good case left it: difficulty 2 with 5 hints.
TEST_F(PlayerRules, DifficultyFillsTheBanks)
{
    const struct {
        int difficulty;
        int32_t hints, reshuffles;
    } cases[] = {{0, 0, 0}, {1, 7, 5}, {2, 5, 3}};
    for (const auto& c : cases) {
        player.journeyRecord_.hints = -4;
        player.journeyRecord_.reshuffles = -4;
        ASSERT_TRUE(player.setDifficulty(c.difficulty));
        EXPECT_EQ(player.journeyRecord_.difficulty, c.difficulty);
        EXPECT_EQ(player.journeyRecord_.hints, c.hints) << c.difficulty;
        EXPECT_EQ(player.journeyRecord_.reshuffles, c.reshuffles) << c.difficulty;
    }
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(player.setDifficulty(bad));
        EXPECT_EQ(player.journeyRecord_.difficulty, 2);
        EXPECT_EQ(player.journeyRecord_.hints, 5);
    }
}

TEST_F(PlayerRules, AHardJourneyStartsWithFiveHintsAndThreeReshuffles)
{
    journeyAt(Player::HARD, 0, 0, 0);
    // In order: score, bonus, stage, level, stages won, reserved, difficulty, hints, reshuffles.
    // The hint bank is overdrawn at -1, so the 5 expected below can only come from a refill for
    // the difficulty. Stages won and difficulty are the values that outlive the reset.
    player.journeyRecord_ = ProgressRecord{52000, 3000, 4, 2, 4, 1, Player::HARD, -1, 0};
    player.scoring_.levelPoints = 800;
    player.scoring_.hintsUsed = 2;
    player.resetJourney();
    const ProgressRecord& r = player.journeyRecord_;
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(r.bonus, 0);
    EXPECT_EQ(r.stage, 0);
    EXPECT_EQ(r.level, 0);
    EXPECT_EQ(r.stagesWon, 4);
    EXPECT_EQ(r.difficulty, Player::HARD);
    EXPECT_EQ(r.hints, 5);
    EXPECT_EQ(r.reshuffles, 3);
    // The abandoned level's points and uses do not follow into the new journey.
    EXPECT_EQ(player.displayedScore(), 0);
    EXPECT_EQ(player.scoring_.hintsUsed, 0);
}

TEST_F(PlayerRules, TheRankTitleIsTheStringOfTheRankTheBonusEarned)
{
    // Ranks 0 to 19 are strings 108 to 127.
    const struct {
        int32_t bonus;
        uint32_t id;
    } cases[] = {{0, 108}, {500, 109}, {9500, 127}, {13500, 127}};
    for (const auto& c : cases) {
        player.journeyRecord_.bonus = c.bonus;
        EXPECT_EQ(player.rankTitleId(), c.id) << c.bonus;
    }

    // The string table is set up and torn down by free functions, apart from the player. After the
    // init succeeds only EXPECT checks follow, so the destroy at the end is reached even if one of
    // them fails.
    StringFileWriter strings;
    strings.add(108, "Human Sacrifice");
    strings.add(127, "Beloved of the Goddess");
    ASSERT_TRUE(strings.writeTo(folder.file("strings.dat")));
    ASSERT_TRUE(resourcestrings_init(folder.file("strings.dat").c_str()));
    player.journeyRecord_.bonus = 9500;
    EXPECT_EQ(player.rankTitle(), "Beloved of the Goddess");
    player.mode_ = MODE_SINGLE;  // the rank of the record in play
    // The journey record still holds 9500. A bonus of 12 is below the first step of 500, so rank 0
    // shows that the single record is the one read.
    player.singleRecord_.bonus = 12;
    EXPECT_EQ(player.rankTitle(), "Human Sacrifice");
    resourcestrings_destroy();
}

TEST_F(PlayerRules, AMatchScoresByDifficultyAndRisesFromBothTiles)
{
    // Each tile shows half of the points, rounded down: 75 on hard gives "+37" twice, although 75
    // are added. An undo takes back the full points of a match, not the sum of the two texts.
    const struct {
        int difficulty;
        int32_t points;
        const char* text;
        int32_t undo;
    } cases[] = {
        {Player::EASY, 50, "+25", -50},
        {Player::NORMAL, 60, "+30", -60},
        {Player::HARD, 75, "+37", -75},
    };
    for (const auto& c : cases) {
        journeyAt(c.difficulty, 0, 0, 0);
        events.texts.clear();
        // Starting at 10 shows that points are added to what is there: on hard the count goes 10,
        // 85 and back to 10.
        player.scoring_.levelPoints = 10;
        EXPECT_TRUE(player.matchFound(Point(300, 200), Point(366, 200)));
        EXPECT_EQ(player.scoring_.levelPoints, 10 + c.points);
        ASSERT_EQ(events.texts.size(), 2u);
        EXPECT_EQ(events.texts[0].at, Point(300, 200));
        EXPECT_EQ(events.texts[1].at, Point(366, 200));
        for (const auto& text : events.texts)
            EXPECT_EQ(text.text, c.text);

        player.chargeUndo();
        EXPECT_EQ(player.scoring_.levelPoints, 10 + c.points + c.undo);
        EXPECT_EQ(player.scoring_.undosUsed, 1);
    }
}

TEST_F(PlayerRules, WithoutAControllerAMatchStillScoresButShowsNothing)
{
    journeyAt(Player::EASY, 0, 0, 0);
    // SetUp has installed the listener, so it must be taken away again for this case.
    player.setEvents(nullptr);
    EXPECT_FALSE(player.matchFound(Point(), Point()));
    EXPECT_EQ(player.scoring_.levelPoints, 50);
}

TEST_F(PlayerRules, TheJourneyAdvancesLevelByLevelAndStageByStage)
{
    // Levels run from 0 to 4 in each stage and stages from 0 to 12. From stage 2, level 3, the
    // first step reaches level 4 and the second reaches stage 3, level 0.
    journeyAt(Player::EASY, 0, 2, 3);
    player.journeyRecord_.stagesWon = 2;
    EXPECT_EQ(player.advanceLevel(), Player::Advance::NextLevel);
    EXPECT_EQ(player.journeyRecord_.stage, 2);
    EXPECT_EQ(player.journeyRecord_.level, 4);

    EXPECT_EQ(player.advanceLevel(), Player::Advance::StagePassed);
    EXPECT_EQ(player.journeyRecord_.stage, 3);
    EXPECT_EQ(player.journeyRecord_.level, 0);
    EXPECT_EQ(player.journeyRecord_.stagesWon, 3);

    // journeyAt has cleared stagesWon to 0, yet 13 is expected after one step: the figure follows
    // the stage reached and is not counted up by one.
    journeyAt(Player::EASY, 0, 12, 4);
    EXPECT_EQ(player.advanceLevel(), Player::Advance::JourneyEnded);
    EXPECT_EQ(player.journeyRecord_.stage, 13);
    EXPECT_EQ(player.journeyRecord_.stagesWon, 13);
}

TEST_F(PlayerRules, AStagesLastLevelPostsItsWallpaper)
{
    // Level 3 posts nothing, level 4 posts the number of its stage, and stage 0 counts like the
    // others. levelComplete returns false in these cases because the journey goes on, and no score
    // file is made.
    const struct {
        int stage, level;
        std::vector<int> posted;
    } cases[] = {{3, 3, {}}, {3, 4, {3}}, {0, 4, {0}}};
    for (const auto& c : cases) {
        journeyAt(Player::EASY, 0, c.stage, c.level);
        EXPECT_FALSE(player.levelComplete());
        EXPECT_EQ(stageWonEvents(), c.posted) << c.stage << "/" << c.level;
    }
    EXPECT_FALSE(fileExists(scoresPath()));
}

TEST_F(PlayerRules, TheJourneysLastLevelPostsStage12AndEntersTheScore)
{
    writeTenScores();
    journeyAt(Player::EASY, 20000, 12, 4);
    player.scoring_.levelPoints = 500;
    // A level of 10 seconds on easy, with nothing used, earns a bonus of 6000. The total is 20000
    // + 500 + 6000 = 26500, well above the best old score of 10000.
    player.levelTimeMs = 10000;
    EXPECT_TRUE(player.levelComplete());
    EXPECT_EQ(stageWonEvents(), std::vector<int>{12});

    HighScores::Table table;
    ASSERT_TRUE(HighScores::load(scoresPath(), table));
    // The table is flat: entry n has its name at 2n and its score at 2n + 1. The old leader
    // therefore moves from index 0 to index 2.
    EXPECT_EQ(table[0], Platform::userName());
    EXPECT_EQ(table[1], "26500");
    EXPECT_EQ(table[2], "player0");
}

TEST_F(PlayerRules, AScoreGoesInAboveTheFirstEntryItBeats)
{
    // A score must be strictly higher than an entry to take its place. 5000 ties with entry 5 and
    // passes it, then beats the 4000 at entry 6 and goes in there.
    const struct {
        int32_t score;
        int place;  // -1: not entered
    } cases[] = {
        {1000, -1},   // equal to the tenth
        {999, -1},
        {1001, 9},
        {5000, 6},    // below the 5000 it ties with
        {10001, 0},
    };
    for (const auto& c : cases) {
        writeTenScores();
        journeyAt(Player::EASY, c.score, 12, 4);
        testing::internal::CaptureStdout();
        // True says that the journey is over, not that the score was entered: the cases that miss
        // the table expect it too.
        EXPECT_TRUE(player.gameOverCheck()) << c.score;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.score;

        HighScores::Table table;
        ASSERT_TRUE(HighScores::load(scoresPath(), table));
        // old walks the former entries and stands still at the new one. For place 6, entries 0 to
        // 5 match players 0 to 5, entries 7 to 9 match players 6 to 8, and player9 is gone. For -1
        // all ten must be unchanged.
        for (int entry = 0, old = 0; entry < HighScores::kEntries; ++entry) {
            if (entry == c.place) {
                EXPECT_EQ(table[2 * entry], Platform::userName());
                EXPECT_EQ(table[2 * entry + 1], std::to_string(c.score));
                continue;
            }
            // Everything else in its old order; the tenth falls off.
            EXPECT_EQ(table[2 * entry], "player" + std::to_string(old)) << c.score << " entry " << entry;
            EXPECT_EQ(table[2 * entry + 1], std::to_string(10000 - 1000 * old)) << c.score << " entry " << entry;
            ++old;
        }
    }
}

TEST_F(PlayerRules, HighScoresAreCheckedOnlyAfterTheLastLevel)
{
    writeTenScores();
    const std::string before = readFile(scoresPath());
    // 99999 would lead the table, so only the position can keep it out: first the right stage with
    // the wrong level, then the reverse.
    journeyAt(Player::EASY, 99999, 12, 3);
    EXPECT_FALSE(player.gameOverCheck());
    journeyAt(Player::EASY, 99999, 11, 4);
    EXPECT_FALSE(player.gameOverCheck());
    EXPECT_EQ(readFile(scoresPath()), before);
}

TEST_F(PlayerRules, WithoutAHighScoreFileNothingIsEntered)
{
    journeyAt(Player::EASY, 99999, 12, 4);
    testing::internal::CaptureStdout();
    // A table that cannot be loaded is reported and not created, and the journey still counts as
    // over.
    EXPECT_TRUE(player.gameOverCheck());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: loading high scores for updating with potentially new high score\n"), std::string::npos);
    EXPECT_FALSE(fileExists(scoresPath()));
}

TEST_F(PlayerRules, LayoutsComeFromTheLayoutsFolderUnlessOneIsSet)
{
    player.setup().settings().dataDirectory = ".\\Data";
    journeyAt(Player::EASY, 0, 3, 2);
    // Without arguments the stage and level of the record in play are used. Backdrop files are
    // numbered from 1, so stage 3 asks for number 04.
    EXPECT_EQ(player.layoutPath(), ".\\Data\\Layouts\\star.layout");
    EXPECT_EQ(player.layoutPath(0, 0), ".\\Data\\Layouts\\clubs.layout");
    EXPECT_EQ(player.layoutPath(12, 4), ".\\Data\\Layouts\\pirates.layout");
    EXPECT_EQ(player.backdropName(), "Backgrounds\\Backdrop_04_FallDragonKnot.jpg");
    EXPECT_EQ(player.backdropName(12), "Backgrounds\\Backdrop_13_FinalGodess.jpg");

    player.setup().settings().layout = "/Layouts/mine.layout";
    // The setting is put straight behind the data directory, with no folder or separator added,
    // and it wins over the stage and level asked for.
    EXPECT_EQ(player.layoutPath(), ".\\Data/Layouts/mine.layout");
    EXPECT_EQ(player.layoutPath(7, 1), ".\\Data/Layouts/mine.layout");

    // A finished journey stands at stage 13 until it is reset.
    player.setup().settings().layout.clear();
    player.journeyRecord_.stage = 13;
    player.journeyRecord_.level = 0;
    const std::string warning =
        "WARNING: journey stage <13> level <0> does not exist, using stage <12> level <0>\n";
    // Each lookup prints its own warning, so the two are captured separately. The record itself is
    // left at stage 13, since the second lookup warns again.
    testing::internal::CaptureStdout();
    EXPECT_EQ(player.layoutPath(), ".\\Data\\Layouts\\star_ship.layout");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), warning);
    testing::internal::CaptureStdout();
    EXPECT_EQ(player.backdropName(), "Backgrounds\\Backdrop_13_FinalGodess.jpg");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), warning);
}

TEST_F(PlayerRules, SingleGamesKeepNoScore)
{
    journeyAt(Player::NORMAL, 30000, 4, 2);
    player.journeyRecord_.stagesWon = 4;
    player.journeyRecord_.reserved = 1;
    // Entering a single game takes over stagesWon and reserved from the journey but starts at
    // stage 0, level 0. The difficulty set next goes into the single record only.
    player.setMode(MODE_SINGLE);
    ASSERT_TRUE(player.setDifficulty(Player::HARD));
    EXPECT_EQ(player.singleRecord_.stage, 0);
    EXPECT_EQ(player.singleRecord_.level, 0);
    EXPECT_EQ(player.singleRecord_.stagesWon, 4);
    EXPECT_EQ(player.singleRecord_.reserved, 1);
    EXPECT_EQ(player.journeyRecord_.difficulty, Player::NORMAL);

    // The second round shows that nothing piles up. A hard match lifts the display to 30000 + 75,
    // finishing drops it back to 30000, and the bonus is 9000 again, not 18000.
    for (int game = 0; game < 2; ++game) {
        player.startLevel();
        player.matchFound(Point(), Point());
        EXPECT_EQ(player.displayedScore(), 30075);
        EXPECT_FALSE(player.levelComplete());
        EXPECT_EQ(player.displayedScore(), 30000);
        EXPECT_EQ(player.journeyRecord_.score, 30000);
        EXPECT_EQ(player.singleRecord_.bonus, 9000);
        player.resetLevelCounters();
        EXPECT_EQ(player.advanceLevel(), Player::Advance::Stayed);
        EXPECT_EQ(player.singleRecord_.level, 0);
    }
    EXPECT_TRUE(stageWonEvents().empty());
    EXPECT_EQ(player.journeyRecord_.stage, 4);
    EXPECT_EQ(player.journeyRecord_.level, 2);
}

TEST_F(PlayerRules, ANewSingleGameStartsFromNothing)
{
    player.setMode(MODE_SINGLE);
    ASSERT_TRUE(player.setDifficulty(Player::HARD));
    player.startLevel();
    player.matchFound(Point(), Point());
    player.chargeUndo();
    ASSERT_TRUE(player.useHint());
    // Choosing single mode again while already in it starts afresh, unlike journey mode, where the
    // level in hand goes on.
    player.setMode(MODE_SINGLE);
    EXPECT_EQ(player.scoring_.undosUsed, 0);
    EXPECT_EQ(player.scoring_.hintsUsed, 0);
    ASSERT_TRUE(player.setDifficulty(Player::HARD));
    player.startLevel();
    player.levelTimeMs = 10000;
    player.levelComplete();
    // The full 9000 of a hard level played in 10 seconds: the undo and the hint of the first game
    // take nothing off.
    EXPECT_EQ(player.singleRecord_.bonus, 9000);
}

TEST_F(PlayerRules, AnAbandonedLevelCountsInNeitherGame)
{
    // Half a journey level played, then a Single game instead.
    journeyAt(Player::NORMAL, 30000, 4, 2);
    player.startLevel();
    player.matchFound(Point(), Point());
    ASSERT_TRUE(player.useHint());
    player.setMode(MODE_SINGLE);
    EXPECT_EQ(player.displayedScore(), 30000);
    EXPECT_EQ(player.scoring_.hintsUsed, 0);
    EXPECT_EQ(player.journeyRecord_.hints, 7);  // the banks of the level's start

    // Half a Single game, then back to the journey.
    ASSERT_TRUE(player.setDifficulty(Player::EASY));
    player.startLevel();
    player.matchFound(Point(), Point());
    player.matchFound(Point(), Point());
    player.setMode(MODE_JOURNEY);
    EXPECT_EQ(player.scoring_.levelPoints, 0);
    // Continuing the journey from the journey keeps the level in hand.
    player.matchFound(Point(), Point());
    // The mode does not change here, so the one match on normal difficulty keeps its 60 points.
    player.setMode(MODE_JOURNEY);
    EXPECT_EQ(player.scoring_.levelPoints, 60);
    // Cleared by hand so that the final sum holds only the old score and the 7200 bonus of a 10
    // second level on normal.
    player.scoring_.levelPoints = 0;
    player.startLevel();
    player.levelTimeMs = 10000;
    player.levelComplete();
    EXPECT_EQ(player.journeyRecord_.score, 30000 + 7200);
}

TEST_F(PlayerRules, RestartingALevelDropsItsPointsAndKeepsWhatItUsed)
{
    // Hard fills the banks with 5 hints and 3 reshuffles, so one use of each leaves the 4 and 2
    // expected below.
    journeyAt(Player::HARD, 0, 1, 1);
    player.startLevel();
    player.matchFound(Point(), Point());
    ASSERT_TRUE(player.useHint());
    ASSERT_TRUE(player.useReshuffle());
    player.restartLevel();
    player.startLevel();
    EXPECT_EQ(player.scoring_.levelPoints, 0) << "the pairs of the attempt given up are not banked";
    EXPECT_EQ(player.displayedScore(), 0);
    EXPECT_EQ(player.journeyRecord_.hints, 4) << "a spent hint is not handed out again";
    EXPECT_EQ(player.journeyRecord_.reshuffles, 2);
    EXPECT_EQ(player.scoring_.hintsUsed, 1) << "and still counts against the level's bonus";
    EXPECT_EQ(player.scoring_.reshufflesUsed, 1);
    // The saved form takes the banks noted at the level's start. Had the restart kept the old
    // note, saving now would bring the spent hint back as a fifth.
    EXPECT_EQ(player.journeyAsSaved().hints, 4) << "the restart is the level's new start";
}

TEST_F(PlayerRules, ADamagedProfileIsPulledBackIntoTheJourney)
{
    // Stage 100 is held to the last stage, 12, level -3 becomes 0 and difficulty 7 falls back to
    // easy. The sound fields, such as the score of 5000 and the 4 hints, are kept.
    const std::string out = readProfileOf({5000, 0, 100, -3, 2, 1, 7, 4, 2});
    EXPECT_NE(out.find("stage <100> level <-3>"), std::string::npos) << out;
    EXPECT_NE(out.find("difficulty <7>"), std::string::npos) << out;
    EXPECT_EQ(player.journeyRecord_.stage, 12);
    EXPECT_EQ(player.journeyRecord_.level, 0);
    EXPECT_EQ(player.journeyRecord_.difficulty, Player::EASY);
    EXPECT_EQ(player.journeyRecord_.score, 5000);
    EXPECT_EQ(player.journeyRecord_.hints, 4);
    EXPECT_EQ(player.layoutPath(), folder.path() + "\\Layouts\\star_ship.layout");
}

TEST_F(PlayerRules, AProfilesFiguresAreHeldToWhatAJourneyCanReach)
{
    // The extremes of the type are pulled to limits that leave room for further sums: score to
    // 100000000, the banks to a million either way, a negative bonus to 0 and stages won to 13.
    const std::string out = readProfileOf({INT32_MAX, INT32_MIN, 3, 2, 999, 1, 1, INT32_MIN, INT32_MAX});
    EXPECT_NE(out.find("score <2147483647>"), std::string::npos) << out;
    EXPECT_EQ(player.journeyRecord_.score, 100000000);
    EXPECT_EQ(player.journeyRecord_.bonus, 0);
    EXPECT_EQ(player.journeyRecord_.stagesWon, 13);
    EXPECT_EQ(player.journeyRecord_.hints, -1000000);
    EXPECT_EQ(player.journeyRecord_.reshuffles, 1000000);
    // A pair and an undo on top go on without running over.
    player.startLevel();
    // The undo takes back just what the match added, so the display ends at the limit where it
    // began.
    player.matchFound(Point(), Point());
    player.chargeUndo();
    EXPECT_EQ(player.displayedScore(), 100000000);
}

}  // namespace
