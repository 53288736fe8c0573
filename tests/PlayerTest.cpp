#include "EffectsManager.h"
#include "Glue/Game.h"
#include "HighScores.h"
#include "Journey.h"
#include "Player.h"
#include "ProfileFile.h"
#include "TextFlying.h"
#include "TextLabel.h"
#include "Util/Platform.h"
#include "Util/StringFileWriter.h"
#include "Util/resourcestrings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <string>
#include <vector>

namespace {

// A player of its own, with a level clock that reads what the test says
// and a controller that only listens.
class TestPlayer : public Player {
public:
    uint32_t levelTimeMs = 10000;
    std::vector<int> sent;

protected:
    uint32_t _stopLevelClock() override { return levelTimeMs; }
    bool _sendToGame(int code) override
    {
        sent.push_back(code);
        return true;
    }
};

// The game's own player reads and writes the high scores of its data
// directory; here that is a scratch folder. SDL runs for the stage-won
// event, and the effects manager starts empty.
class PlayerRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        stageWonEvents();
        EffectsManager::instance().release();
        savedDataDirectory_ = Player::instance().settings.dataDirectory;
        Player::instance().settings.dataDirectory = folder.path();
        player.settings.dataDirectory = folder.path();
    }
    void TearDown() override
    {
        stageWonEvents();
        EffectsManager::instance().release();
        Player::instance().settings.dataDirectory = savedDataDirectory_;
        SDL_Quit();
    }

    // Takes every pending event; the stages of the stage-won ones, in order.
    static std::vector<intptr_t> stageWonEvents()
    {
        std::vector<intptr_t> stages;
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) {
            if (event.type == SDL_USEREVENT && event.user.code == UE_STAGE_WON)
                stages.push_back(reinterpret_cast<intptr_t>(event.user.data1));
        }
        return stages;
    }

    // A journey level about to be played, nothing used yet.
    void journeyAt(int difficulty, int32_t score, int stage, int level)
    {
        player.mode = MODE_JOURNEY;
        player.levelPoints = 0;
        player.undosUsed = player.hintsUsed = player.reshufflesUsed = 0;
        player.journeyRecord = ProgressRecord{};
        ASSERT_TRUE(player.setDifficulty(difficulty));
        player.journeyRecord.score = score;
        player.journeyRecord.stage = stage;
        player.journeyRecord.level = level;
    }

    std::string scoresPath() const { return folder.file("scores.dat"); }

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

private:
    std::string savedDataDirectory_;
};

TEST(Journey, TablesRunStageByStage)
{
    EXPECT_EQ(Journey::kLevels, 65);
    EXPECT_STREQ(Journey::layoutFile(0), "clubs.layout");
    EXPECT_STREQ(Journey::layoutFile(Journey::index(1, 1)), "pattern.layout");
    EXPECT_STREQ(Journey::layoutFile(Journey::index(3, 3)), "pattern.layout");
    EXPECT_STREQ(Journey::layoutFile(Journey::index(9, 4)), "Vi.layout");
    EXPECT_STREQ(Journey::layoutFile(64), "pirates.layout");

    // One backdrop for the five levels of a stage.
    EXPECT_STREQ(Journey::backdropFile(0), "Backdrop_01_SummerKnot.jpg");
    EXPECT_STREQ(Journey::backdropFile(4), "Backdrop_01_SummerKnot.jpg");
    EXPECT_STREQ(Journey::backdropFile(5), "Backdrop_02_SummerCenterPiece.jpg");
    EXPECT_STREQ(Journey::backdropFile(Journey::index(8, 2)), "Backdrop_09_WinterPriestestCharacter.jpg");
    EXPECT_STREQ(Journey::backdropFile(60), "Backdrop_13_FinalGodess.jpg");
    EXPECT_STREQ(Journey::backdropFile(64), "Backdrop_13_FinalGodess.jpg");
}

TEST(Journey, LevelsOutsideTheJourneyAreHeldToItsEdges)
{
    const struct {
        int stage, level, index;
    } cases[] = {
        {100, -3, 60},   // last stage, first level
        {2, 7, 14},      // stage 2's last level, not a level of stage 3
        {-1, 2, 2},
        {13, 0, 60},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(Journey::index(c.stage, c.level), c.index) << c.stage << "/" << c.level;
        EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING: journey stage <"), std::string::npos);
    }
    for (int bad : {-1, 65, 1 << 30}) {
        testing::internal::CaptureStdout();
        EXPECT_NE(Journey::layoutFile(bad), nullptr);
        EXPECT_NE(Journey::backdropFile(bad), nullptr);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING: journey level <"), std::string::npos);
    }
    EXPECT_STREQ(Journey::layoutFile(65), "pirates.layout");
}

TEST_F(PlayerRules, DifficultyFillsTheBanks)
{
    const struct {
        int difficulty;
        int32_t hints, reshuffles;
    } cases[] = {{0, 0, 0}, {1, 7, 5}, {2, 5, 3}};
    for (const auto& c : cases) {
        player.journeyRecord.hints = -4;
        player.journeyRecord.reshuffles = -4;
        ASSERT_TRUE(player.setDifficulty(c.difficulty));
        EXPECT_EQ(player.journeyRecord.difficulty, c.difficulty);
        EXPECT_EQ(player.journeyRecord.hints, c.hints) << c.difficulty;
        EXPECT_EQ(player.journeyRecord.reshuffles, c.reshuffles) << c.difficulty;
    }
    for (int bad : {-1, 3}) {
        EXPECT_FALSE(player.setDifficulty(bad));
        EXPECT_EQ(player.journeyRecord.difficulty, 2);
        EXPECT_EQ(player.journeyRecord.hints, 5);
    }
}

TEST_F(PlayerRules, EasyGrantsEveryHintAndReshuffle)
{
    journeyAt(Player::EASY, 0, 0, 0);
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(player.useHint());
        EXPECT_TRUE(player.useReshuffle());
    }
    EXPECT_EQ(player.hintsUsed, 50);
    EXPECT_EQ(player.reshufflesUsed, 50);
    EXPECT_EQ(player.journeyRecord.hints, 0);
    EXPECT_EQ(player.journeyRecord.reshuffles, 0);
}

TEST_F(PlayerRules, NormalEarnsAHintPer5000AndAReshufflePer10000Points)
{
    journeyAt(Player::NORMAL, 0, 0, 0);
    player.journeyRecord.hints = 0;
    player.journeyRecord.reshuffles = 0;

    // The total is the level's points and the journey's score together.
    player.journeyRecord.score = 4000;
    player.levelPoints = 999;
    EXPECT_EQ(player.availableHints(), 0);
    EXPECT_FALSE(player.useHint());
    EXPECT_EQ(player.hintsUsed, 0);
    EXPECT_EQ(player.journeyRecord.hints, 0);

    player.levelPoints = 1000;
    EXPECT_EQ(player.availableHints(), 1);
    EXPECT_TRUE(player.useHint());
    EXPECT_EQ(player.journeyRecord.hints, -1);
    EXPECT_EQ(player.hintsUsed, 1);
    EXPECT_FALSE(player.useHint());

    player.levelPoints = 5999;
    EXPECT_FALSE(player.useHint());
    EXPECT_FALSE(player.useReshuffle());
    EXPECT_EQ(player.availableReshuffles(), 0);

    player.levelPoints = 6000;
    EXPECT_TRUE(player.useHint());
    EXPECT_EQ(player.journeyRecord.hints, -2);
    EXPECT_TRUE(player.useReshuffle());
    EXPECT_EQ(player.journeyRecord.reshuffles, -1);
    EXPECT_EQ(player.reshufflesUsed, 1);
    EXPECT_FALSE(player.useReshuffle());
}

TEST_F(PlayerRules, AHardJourneyStartsWithFiveHintsAndThreeReshuffles)
{
    journeyAt(Player::HARD, 0, 0, 0);
    player.journeyRecord = ProgressRecord{52000, 3000, 4, 2, 4, 1, Player::HARD, -1, 0};
    player.levelPoints = 800;
    player.hintsUsed = 2;
    player.resetJourney();
    const ProgressRecord& r = player.journeyRecord;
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
    EXPECT_EQ(player.hintsUsed, 0);
}

TEST_F(PlayerRules, OnlyNormalGainsBanksWithEachLevel)
{
    const struct {
        int difficulty;
        int32_t gain;
    } cases[] = {{Player::EASY, 0}, {Player::NORMAL, 1}, {Player::HARD, 0}};
    for (const auto& c : cases) {
        journeyAt(c.difficulty, 0, 0, 0);
        const int32_t hints = player.journeyRecord.hints;
        const int32_t reshuffles = player.journeyRecord.reshuffles;
        for (int level = 0; level < 3; ++level) {
            player.startLevel();
            EXPECT_FALSE(player.levelComplete());
            player.resetLevelCounters();
            player.advanceLevel();
        }
        EXPECT_EQ(player.journeyRecord.hints, hints + 3 * c.gain) << c.difficulty;
        EXPECT_EQ(player.journeyRecord.reshuffles, reshuffles + 3 * c.gain) << c.difficulty;
    }
}

TEST_F(PlayerRules, TheLevelBonusPaysForSpeedAndSparingUse)
{
    const struct {
        const char* what;
        int difficulty;
        int32_t reshuffles, hints, undos;
        uint32_t ms;
        int32_t bonus;
    } cases[] = {
        {"no aids, 10 s, Easy", Player::EASY, 0, 0, 0, 10000, 6000},
        {"no aids, 10 s, Normal", Player::NORMAL, 0, 0, 0, 10000, 7200},
        {"no aids, 10 s, Hard", Player::HARD, 0, 0, 0, 10000, 9000},
        {"a minute", Player::EASY, 0, 0, 0, 60000, 10000 - 4778},
        {"one of each", Player::EASY, 1, 1, 1, 10000, 6000 - 250 - 125 - 150},
        {"41 reshuffles", Player::HARD, 41, 0, 0, 1000, 0},
        {"41 reshuffles, no time at all", Player::EASY, 41, 0, 0, 0, 0},
        {"no time at all", Player::EASY, 0, 0, 0, 0, 10000},
    };
    for (const auto& c : cases) {
        journeyAt(c.difficulty, 1000, 0, 0);
        player.levelPoints = 300;
        player.reshufflesUsed = c.reshuffles;
        player.hintsUsed = c.hints;
        player.undosUsed = c.undos;
        player.levelTimeMs = c.ms;
        player.levelComplete();
        EXPECT_EQ(player.journeyRecord.bonus, c.bonus) << c.what;
        EXPECT_EQ(player.journeyRecord.score, 1000 + 300 + c.bonus) << c.what;
        EXPECT_EQ(player.levelPoints, 0) << c.what;
    }
}

TEST_F(PlayerRules, RanksClimbEvery500PointsOfBonusUpTo19)
{
    const struct {
        int32_t bonus;
        uint32_t id;
    } cases[] = {{0, 108}, {499, 108}, {500, 109}, {9499, 126}, {9500, 127}, {13500, 127}};
    for (const auto& c : cases) {
        player.journeyRecord.bonus = c.bonus;
        EXPECT_EQ(player.rankTitleId(), c.id) << c.bonus;
    }

    StringFileWriter strings;
    strings.add(108, "Human Sacrifice");
    strings.add(127, "Beloved of the Goddess");
    ASSERT_TRUE(strings.writeTo(folder.file("strings.dat")));
    ASSERT_TRUE(resourcestrings_init(folder.file("strings.dat").c_str()));
    player.journeyRecord.bonus = 9500;
    EXPECT_EQ(player.rankTitle(), "Beloved of the Goddess");
    player.mode = MODE_SINGLE;  // the rank of the record in play
    player.singleRecord.bonus = 12;
    EXPECT_EQ(player.rankTitle(), "Human Sacrifice");
    resourcestrings_destroy();
}

TEST_F(PlayerRules, AMatchScoresByDifficultyAndRisesFromBothTiles)
{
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
    EffectsManager& effects = EffectsManager::instance();
    for (const auto& c : cases) {
        journeyAt(c.difficulty, 0, 0, 0);
        effects.release();
        player.levelPoints = 10;
        EXPECT_TRUE(player.matchFound(Player::packPoint(Point(300, 200)), Player::packPoint(Point(366, 200))));
        EXPECT_EQ(player.levelPoints, 10 + c.points);
        ASSERT_EQ(effects.count(), 2u);
        const int xs[] = {300, 366};
        for (std::size_t i = 0; i < 2; ++i) {
            const TextFlying* text = effects.effect(i);
            ASSERT_NE(text->face(), nullptr);
            EXPECT_EQ(text->face()->text(), c.text);
            EXPECT_EQ(text->face()->foreground().r, 255);
            EXPECT_EQ(text->x(), xs[i]);
            EXPECT_EQ(text->y(), 200);
            EXPECT_EQ(text->dx(), 0.0f);
            EXPECT_EQ(text->dy(), -1.5f);
            EXPECT_EQ(text->lifetime(), 1000u);
        }

        player.chargeUndo();
        EXPECT_EQ(player.levelPoints, 10 + c.points + c.undo);
        EXPECT_EQ(player.undosUsed, 1);
    }
}

TEST_F(PlayerRules, PointsArePackedXHighYLow)
{
    EXPECT_EQ(Player::packPoint(Point(0x123, 0x2ff)), 0x012302ffu);
    EXPECT_EQ(Player::unpackPoint(0x03ff02ffu), Point(0x3ff, 0x2ff));
}

TEST_F(PlayerRules, TheJourneyAdvancesLevelByLevelAndStageByStage)
{
    journeyAt(Player::EASY, 0, 2, 3);
    player.journeyRecord.stagesWon = 2;
    EXPECT_TRUE(player.advanceLevel());
    EXPECT_EQ(player.journeyRecord.stage, 2);
    EXPECT_EQ(player.journeyRecord.level, 4);
    EXPECT_TRUE(player.sent.empty());

    EXPECT_TRUE(player.advanceLevel());
    EXPECT_EQ(player.journeyRecord.stage, 3);
    EXPECT_EQ(player.journeyRecord.level, 0);
    EXPECT_EQ(player.journeyRecord.stagesWon, 3);
    EXPECT_EQ(player.sent, std::vector<int>{MSG_STAGE_PASSED});

    player.sent.clear();
    journeyAt(Player::EASY, 0, 12, 4);
    EXPECT_TRUE(player.advanceLevel());
    EXPECT_EQ(player.journeyRecord.stage, 13);
    EXPECT_EQ(player.journeyRecord.stagesWon, 13);
    EXPECT_EQ(player.sent, std::vector<int>{MSG_JOURNEY_END});
}

TEST_F(PlayerRules, AStagesLastLevelPostsItsWallpaper)
{
    const struct {
        int stage, level;
        std::vector<intptr_t> posted;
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
    player.levelPoints = 500;
    player.levelTimeMs = 10000;
    EXPECT_TRUE(player.levelComplete());
    EXPECT_EQ(stageWonEvents(), std::vector<intptr_t>{12});

    HighScores::Table table;
    ASSERT_TRUE(HighScores::load(scoresPath(), table));
    EXPECT_EQ(table[0], Platform::userName());
    EXPECT_EQ(table[1], "26500");
    EXPECT_EQ(table[2], "player0");
}

TEST_F(PlayerRules, AScoreGoesInAboveTheFirstEntryItBeats)
{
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
        EXPECT_TRUE(player.gameOverCheck()) << c.score;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.score;

        HighScores::Table table;
        ASSERT_TRUE(HighScores::load(scoresPath(), table));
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
    EXPECT_TRUE(player.gameOverCheck());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: loading high scores for updating with potentially new high score\n"), std::string::npos);
    EXPECT_FALSE(fileExists(scoresPath()));
}

TEST_F(PlayerRules, LayoutsComeFromTheLayoutsFolderUnlessOneIsSet)
{
    player.settings.dataDirectory = ".\\Data";
    journeyAt(Player::EASY, 0, 3, 2);
    EXPECT_EQ(player.layoutPath(), ".\\Data\\Layouts\\star.layout");
    EXPECT_EQ(player.layoutPath(0, 0), ".\\Data\\Layouts\\clubs.layout");
    EXPECT_EQ(player.layoutPath(12, 4), ".\\Data\\Layouts\\pirates.layout");
    EXPECT_EQ(player.backdropName(), "Backgrounds\\Backdrop_04_FallDragonKnot.jpg");
    EXPECT_EQ(player.backdropName(12), "Backgrounds\\Backdrop_13_FinalGodess.jpg");

    player.settings.layout = "/Layouts/mine.layout";
    EXPECT_EQ(player.layoutPath(), ".\\Data/Layouts/mine.layout");
    EXPECT_EQ(player.layoutPath(7, 1), ".\\Data/Layouts/mine.layout");

    // A finished journey stands at stage 13 until it is reset.
    player.settings.layout.clear();
    player.journeyRecord.stage = 13;
    player.journeyRecord.level = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(player.layoutPath(), ".\\Data\\Layouts\\star_ship.layout");
    EXPECT_EQ(player.backdropName(), "Backgrounds\\Backdrop_13_FinalGodess.jpg");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING"), std::string::npos);
}

TEST_F(PlayerRules, SingleGamesKeepNoScore)
{
    journeyAt(Player::NORMAL, 30000, 4, 2);
    player.journeyRecord.stagesWon = 4;
    player.journeyRecord.reserved = 1;
    player.setMode(MODE_SINGLE);
    ASSERT_TRUE(player.setDifficulty(Player::HARD));
    EXPECT_EQ(player.singleRecord.stage, 0);
    EXPECT_EQ(player.singleRecord.level, 0);
    EXPECT_EQ(player.singleRecord.stagesWon, 4);
    EXPECT_EQ(player.singleRecord.reserved, 1);
    EXPECT_EQ(player.journeyRecord.difficulty, Player::NORMAL);

    for (int game = 0; game < 2; ++game) {
        player.startLevel();
        player.matchFound(0, 0);
        EXPECT_EQ(player.displayedScore(), 30075);
        EXPECT_FALSE(player.levelComplete());
        EXPECT_EQ(player.displayedScore(), 30000);
        EXPECT_EQ(player.journeyRecord.score, 30000);
        EXPECT_EQ(player.singleRecord.bonus, 9000);
        player.resetLevelCounters();
        EXPECT_TRUE(player.advanceLevel());
        EXPECT_EQ(player.singleRecord.level, 0);
    }
    EXPECT_TRUE(stageWonEvents().empty());
    EXPECT_TRUE(player.sent.empty());
    EXPECT_EQ(player.journeyRecord.stage, 4);
    EXPECT_EQ(player.journeyRecord.level, 2);
}

TEST_F(PlayerRules, ANewSingleGameStartsFromNothing)
{
    player.setMode(MODE_SINGLE);
    ASSERT_TRUE(player.setDifficulty(Player::HARD));
    player.startLevel();
    player.matchFound(0, 0);
    player.chargeUndo();
    ASSERT_TRUE(player.useHint());
    player.setMode(MODE_SINGLE);
    EXPECT_EQ(player.undosUsed, 0);
    EXPECT_EQ(player.hintsUsed, 0);
    ASSERT_TRUE(player.setDifficulty(Player::HARD));
    player.startLevel();
    player.levelTimeMs = 10000;
    player.levelComplete();
    EXPECT_EQ(player.singleRecord.bonus, 9000);
}

TEST_F(PlayerRules, AnAbandonedLevelCountsInNeitherGame)
{
    // Half a journey level played, then a Single game instead.
    journeyAt(Player::NORMAL, 30000, 4, 2);
    player.startLevel();
    player.matchFound(0, 0);
    ASSERT_TRUE(player.useHint());
    player.setMode(MODE_SINGLE);
    EXPECT_EQ(player.displayedScore(), 30000);
    EXPECT_EQ(player.hintsUsed, 0);
    EXPECT_EQ(player.journeyRecord.hints, 7);  // the banks of the level's start

    // Half a Single game, then back to the journey.
    ASSERT_TRUE(player.setDifficulty(Player::EASY));
    player.startLevel();
    player.matchFound(0, 0);
    player.matchFound(0, 0);
    player.setMode(MODE_JOURNEY);
    EXPECT_EQ(player.levelPoints, 0);
    // Continuing the journey from the journey keeps the level in hand.
    player.matchFound(0, 0);
    player.setMode(MODE_JOURNEY);
    EXPECT_EQ(player.levelPoints, 60);
    player.levelPoints = 0;
    player.startLevel();
    player.levelTimeMs = 10000;
    player.levelComplete();
    EXPECT_EQ(player.journeyRecord.score, 30000 + 7200);
}

TEST_F(PlayerRules, RestartingALevelGivesBackItsBanksButKeepsItsPoints)
{
    journeyAt(Player::HARD, 0, 1, 1);
    player.startLevel();
    player.matchFound(0, 0);
    ASSERT_TRUE(player.useHint());
    ASSERT_TRUE(player.useReshuffle());
    player.restoreLevelStart();
    EXPECT_EQ(player.journeyRecord.hints, 5);
    EXPECT_EQ(player.journeyRecord.reshuffles, 3);
    EXPECT_EQ(player.levelPoints, 75);
    EXPECT_EQ(player.hintsUsed, 1);
    EXPECT_EQ(player.reshufflesUsed, 1);
}

TEST_F(PlayerRules, ANegativeScoreEarnsNoAids)
{
    journeyAt(Player::NORMAL, -5, 0, 0);
    player.journeyRecord.hints = 0;
    player.journeyRecord.reshuffles = 0;
    EXPECT_EQ(player.availableHints(), 0);
    EXPECT_EQ(player.availableReshuffles(), 0);
    EXPECT_FALSE(player.useHint());
    EXPECT_FALSE(player.useReshuffle());
    EXPECT_EQ(player.displayedScore(), -5);
}

TEST_F(PlayerRules, ADamagedProfileIsPulledBackIntoTheJourney)
{
    std::string bytes = {4, 0, 0, 0};
    for (int32_t field : {5000, 0, 100, -3, 2, 1, 7, 4, 2})
        for (int i = 0; i < 4; ++i)
            bytes += char(uint32_t(field) >> (8 * i));
    writeFile(folder.file(Player::kProfileName), bytes);
    player.saveGamePath = folder.path() + "/";
    testing::internal::CaptureStdout();
    EXPECT_TRUE(player.readProfile());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("stage <100> level <-3>"), std::string::npos) << out;
    EXPECT_NE(out.find("difficulty <7>"), std::string::npos) << out;
    EXPECT_EQ(player.journeyRecord.stage, 12);
    EXPECT_EQ(player.journeyRecord.level, 0);
    EXPECT_EQ(player.journeyRecord.difficulty, Player::EASY);
    EXPECT_EQ(player.journeyRecord.score, 5000);
    EXPECT_EQ(player.journeyRecord.hints, 4);
    EXPECT_EQ(player.layoutPath(), folder.path() + "\\Layouts\\star_ship.layout");
}

}  // namespace
