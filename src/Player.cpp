#include "Player.h"

#include "AudioManager.h"
#include "EffectsManager.h"
#include "Glue/Game.h"
#include "Glue/GameMessage.h"
#include "HighScores.h"
#include "Journey.h"
#include "ProfileFile.h"
#include "SettingsFile.h"
#include "TextFlying.h"
#include "Util/Diagnostics.h"
#include "Util/Platform.h"
#include "Util/resourcestrings.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// By difficulty: Easy, Normal, Hard.
constexpr float kScoreFactors[Player::kDifficulties] = {1.0f, 1.2f, 1.5f};
constexpr int32_t kStartingHints[Player::kDifficulties] = {0, 7, 5};
constexpr int32_t kStartingReshuffles[Player::kDifficulties] = {0, 5, 3};

constexpr int kLastStage = Journey::kStages - 1;
constexpr int kLastLevel = Journey::kLevelsPerStage - 1;

// The rank titles are string ids 108 to 127, one per 500 points of bonus.
constexpr uint32_t kFirstRankId = 108;
constexpr uint32_t kLastRank = 19;
constexpr uint32_t kBonusPerRank = 500;

int difficultyIndex(int difficulty)
{
    return difficulty >= 0 && difficulty < Player::kDifficulties ? difficulty : int(Player::EASY);
}

int32_t saturate(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// A score line of the high-score table as a number; 0 when it is none.
int64_t scoreOf(const std::string& line)
{
    errno = 0;
    const long long v = std::strtoll(line.c_str(), nullptr, 10);
    return errno == ERANGE ? (v < 0 ? INT64_MIN : INT64_MAX) : int64_t(v);
}

}  // namespace

Player& Player::instance()
{
    static Player player;
    return player;
}

void Player::setMode(GameMode m)
{
    // Going from one journey mode to the other keeps the level in hand;
    // anything else leaves it for another game.
    const bool sameJourney = mode != MODE_SINGLE && m != MODE_SINGLE;
    if (!sameJourney)
        _abandonLevel();
    mode = m;
    if (m == MODE_SINGLE) {
        singleRecord.score = 0;
        singleRecord.bonus = 0;
        singleRecord.stage = 0;
        singleRecord.level = 0;
        singleRecord.stagesWon = journeyRecord.stagesWon;
        singleRecord.reserved = journeyRecord.reserved;
    }
    if (!sameJourney) {
        // Until the next deal, the level start is where the record in use is.
        const ProgressRecord& record = currentRecord();
        hintsAtLevelStart = record.hints;
        reshufflesAtLevelStart = record.reshuffles;
    }
}

void Player::_abandonLevel()
{
    // The level in hand will be dealt again from its start, as after a
    // restart of the game: a journey level gets the banks it began with,
    // and nothing of the attempt is carried into another game's score.
    if (mode != MODE_SINGLE) {
        journeyRecord.hints = hintsAtLevelStart;
        journeyRecord.reshuffles = reshufflesAtLevelStart;
    }
    levelPoints = 0;
    undosUsed = 0;
    hintsUsed = 0;
    reshufflesUsed = 0;
}

int Player::layoutCount() const
{
    return Journey::kLevels;
}

int Player::backgroundCount() const
{
    return Journey::kStages;
}

float Player::scoreFactor(int difficulty)
{
    return kScoreFactors[difficultyIndex(difficulty)];
}

int32_t Player::startingHints(int difficulty)
{
    return kStartingHints[difficultyIndex(difficulty)];
}

int32_t Player::startingReshuffles(int difficulty)
{
    return kStartingReshuffles[difficultyIndex(difficulty)];
}

void Player::_fillBanks(ProgressRecord& record, int difficulty)
{
    record.difficulty = difficulty;
    record.hints = startingHints(difficulty);
    record.reshuffles = startingReshuffles(difficulty);
}

bool Player::setDifficulty(int difficulty)
{
    if (difficulty < 0 || difficulty >= kDifficulties)
        return false;
    _fillBanks(currentRecord(), difficulty);
    return true;
}

void Player::startLevel()
{
    levelClock.start();
    const ProgressRecord& record = currentRecord();
    hintsAtLevelStart = record.hints;
    reshufflesAtLevelStart = record.reshuffles;
}

void Player::restoreLevelStart()
{
    ProgressRecord& record = currentRecord();
    record.hints = hintsAtLevelStart;
    record.reshuffles = reshufflesAtLevelStart;
}

void Player::resetLevelCounters()
{
    undosUsed = 0;
    hintsUsed = 0;
    reshufflesUsed = 0;
    currentRecord().bonus = 0;
}

int64_t Player::_earnedPoints() const
{
    // A negative total (only a damaged profile gives one) earns nothing.
    return std::max<int64_t>(0, int64_t(levelPoints) + journeyRecord.score);
}

bool Player::useHint()
{
    ProgressRecord& record = currentRecord();
    if (record.difficulty != EASY) {
        if (int64_t(record.hints) + _earnedPoints() / kPointsPerHint <= 0)
            return false;
        record.hints -= 1;
    }
    hintsUsed += 1;
    return true;
}

bool Player::useReshuffle()
{
    ProgressRecord& record = currentRecord();
    if (record.difficulty != EASY) {
        if (int64_t(record.reshuffles) + _earnedPoints() / kPointsPerReshuffle <= 0)
            return false;
        record.reshuffles -= 1;
    }
    reshufflesUsed += 1;
    return true;
}

void Player::chargeUndo()
{
    levelPoints += int32_t(scoreFactor(currentRecord().difficulty) * -50.0);
    undosUsed += 1;
}

bool Player::matchFound(uint32_t point1, uint32_t point2)
{
    const int32_t points = int32_t(scoreFactor(currentRecord().difficulty) * 50.0);
    levelPoints += points;

    char text[16];
    std::snprintf(text, sizeof text, "%+d", points / 2);
    const std::string font = settings.dataDirectory + "/Fonts/times.ttf";
    auto rising = [&](uint32_t at) {
        auto effect = std::make_unique<TextFlying>();
        effect->setText(font, 24, 255, 255, 255, 255, text);
        effect->setMotion(unpackPoint(at), 0.0f, -1.5f, 1000);
        return effect;
    };
    EffectsManager& effects = EffectsManager::instance();
    if (!effects.add(rising(point1)))
        return false;
    return effects.add(rising(point2));
}

int32_t Player::_levelBonus(uint32_t elapsedMs) const
{
    // 10 000 less 250 per reshuffle, 125 per hint, 150 per undo and 1000 per
    // tenfold of the level's time in milliseconds.
    const double timeCost = std::trunc(std::log10(double(std::max<uint32_t>(elapsedMs, 1))) * 1000.0);
    const int64_t raw = (int64_t(40 - int64_t(reshufflesUsed)) * 2 - hintsUsed) * 125 - int64_t(undosUsed) * 150 -
                        int64_t(timeCost);
    if (raw < 0)
        return 0;
    return saturate(int64_t(float(raw) * scoreFactor(currentRecord().difficulty)));
}

bool Player::levelComplete()
{
    const uint32_t elapsed = _stopLevelClock();
    ProgressRecord& record = currentRecord();
    const int32_t bonus = _levelBonus(elapsed);
    record.bonus = bonus;
    levelPoints = saturate(int64_t(levelPoints) + bonus);

    if (mode != MODE_SINGLE)
        journeyRecord.score = saturate(int64_t(journeyRecord.score) + levelPoints);
    levelPoints = 0;

    if (record.difficulty == NORMAL) {
        record.hints = saturate(int64_t(record.hints) + 1);
        record.reshuffles = saturate(int64_t(record.reshuffles) + 1);
    }

    if (record.level + 1 >= Journey::kLevelsPerStage) {
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        event.user.code = UE_STAGE_WON;
        event.user.data1 = reinterpret_cast<void*>(intptr_t(record.stage));
        if (SDL_PushEvent(&event) != 0)
            Diagnostics::print("ERROR: could not post the stage <%d> won event\n", int(record.stage));
    }
    return gameOverCheck();
}

bool Player::advanceLevel()
{
    if (mode == MODE_SINGLE)
        return true;
    ProgressRecord& record = journeyRecord;
    record.level += 1;
    if (record.level < Journey::kLevelsPerStage)
        return true;
    record.level = 0;
    record.stage += 1;
    record.stagesWon = record.stage;
    _sendToGame(record.stage >= Journey::kStages ? MSG_JOURNEY_END : MSG_STAGE_PASSED);
    return true;
}

bool Player::_sendToGame(int code)
{
    return CGame::instance().dispatch(code);
}

void Player::resetJourney()
{
    journeyRecord.score = 0;
    journeyRecord.bonus = 0;
    journeyRecord.stage = 0;
    journeyRecord.level = 0;
    // The banks of the journey's own difficulty, whichever record is in use.
    if (journeyRecord.difficulty >= 0 && journeyRecord.difficulty < kDifficulties)
        _fillBanks(journeyRecord, journeyRecord.difficulty);
    // Nothing of the level that was being played counts in the new journey.
    levelPoints = 0;
    undosUsed = 0;
    hintsUsed = 0;
    reshufflesUsed = 0;
    if (mode != MODE_SINGLE) {
        hintsAtLevelStart = journeyRecord.hints;
        reshufflesAtLevelStart = journeyRecord.reshuffles;
    }
}

void Player::newProfile()
{
    journeyRecord.score = 0;
    journeyRecord.bonus = 0;
    journeyRecord.stage = 0;
    journeyRecord.level = 0;
    journeyRecord.stagesWon = 0;
    journeyRecord.reserved = 1;
    ProgressRecord& record = currentRecord();
    record.difficulty = 0;
    record.hints = 0;
    record.reshuffles = 0;
}

std::string Player::backdropName(int stage) const
{
    const ProgressRecord& record = currentRecord();
    const int s = stage == -1 ? record.stage : stage;
    // Every level of a stage has the stage's backdrop, so only the stage
    // needs to be good.
    const int level = std::clamp<int32_t>(record.level, 0, kLastLevel);
    return std::string("Backgrounds\\") + Journey::backdropFile(Journey::index(s, level));
}

std::string Player::layoutPath(int stage, int level) const
{
    if (!settings.layout.empty())
        return settings.dataDirectory + settings.layout;
    const ProgressRecord& record = currentRecord();
    if (stage == -1) {
        stage = record.stage;
        level = record.level;
    }
    return settings.dataDirectory + "\\" + "Layouts" + "\\" + Journey::layoutFile(Journey::index(stage, level));
}

uint32_t Player::rankTitleId() const
{
    // The bonus is taken as unsigned, so a negative one (a damaged profile)
    // ranks at the top rather than off the table.
    return kFirstRankId + std::min(uint32_t(currentRecord().bonus) / kBonusPerRank, kLastRank);
}

std::string Player::rankTitle() const
{
    return resourcestrings_get(rankTitleId());
}

int32_t Player::displayedScore() const
{
    return saturate(int64_t(levelPoints) + journeyRecord.score);
}

int32_t Player::availableHints() const
{
    return saturate(int64_t(currentRecord().hints) + _earnedPoints() / kPointsPerHint);
}

int32_t Player::availableReshuffles() const
{
    return saturate(int64_t(currentRecord().reshuffles) + _earnedPoints() / kPointsPerReshuffle);
}

bool Player::_gameOverCheck()
{
    const ProgressRecord& record = currentRecord();
    if (record.stage != kLastStage || record.level != kLastLevel)
        return false;

    CGame& game = CGame::instance();
    HighScores::Table table;
    if (!game.loadHighScores(table)) {
        Diagnostics::print("ERROR: loading high scores for updating with potentially new high score\n");
        return true;
    }
    int place = 0;
    while (place < HighScores::kEntries && scoreOf(table[2 * place + 1]) >= record.score)
        ++place;
    if (place == HighScores::kEntries)
        return true;

    for (int entry = HighScores::kEntries - 1; entry > place; --entry) {
        table[2 * entry] = table[2 * (entry - 1)];
        table[2 * entry + 1] = table[2 * (entry - 1) + 1];
    }
    table[2 * place] = Platform::userName();
    table[2 * place + 1] = std::to_string(record.score);
    if (!game.saveHighScores(table))
        Diagnostics::print("ERROR: saving high scores with new high score\n");
    return true;
}

bool Player::nextMusic()
{
    return AudioManager::instance().nextMusic(settings.dataDirectory);
}

Player::LoadResult Player::load(int argc, const char* const* argv)
{
    AudioManager& audio = AudioManager::instance();
    const SettingsFile::Targets targets{settings, saveGamePath, audio.soundEffectsOn, audio.musicOn};
    settingsFilePath = SettingsFile::fileNameFor(argc > 0 ? argv[0] : "");
    SettingsFile::read(settingsFilePath, targets);
    if (!SettingsFile::applyCommandLine(settings, argc, argv))
        return LoadResult::BadCommandLine;
    readProfile();
    return LoadResult::Ok;
}

bool Player::save()
{
    if (!writeProfile())
        return false;
    AudioManager& audio = AudioManager::instance();
    const SettingsFile::Targets targets{settings, saveGamePath, audio.soundEffectsOn, audio.musicOn};
    return SettingsFile::write(settingsFilePath, targets);
}

void Player::_checkJourneyRecord()
{
    // Everything below indexes tables or decides the journey's end, so a
    // damaged profile is pulled back into the journey here, once.
    ProgressRecord& r = journeyRecord;
    if (!Journey::validStage(r.stage) || !Journey::validLevel(r.level)) {
        const int stage = std::clamp<int32_t>(r.stage, 0, kLastStage);
        const int level = std::clamp<int32_t>(r.level, 0, kLastLevel);
        Diagnostics::print("WARNING: saved profile is at stage <%d> level <%d>, continuing at stage <%d> level <%d>\n",
                    int(r.stage), int(r.level), stage, level);
        r.stage = stage;
        r.level = level;
    }
    if (r.difficulty < 0 || r.difficulty >= kDifficulties) {
        Diagnostics::print("WARNING: saved profile has difficulty <%d>, playing on Easy\n", int(r.difficulty));
        r.difficulty = EASY;
    }
}

bool Player::readProfile()
{
    const ProfileFile::ReadResult result = ProfileFile::read(profilePath(), journeyRecord);
    if (result == ProfileFile::ReadResult::Missing)
        newProfile();
    else
        _checkJourneyRecord();
    // The saved banks are those of the saved level's start. Without this a
    // player who quits before dealing a board would have them saved as 0.
    hintsAtLevelStart = journeyRecord.hints;
    reshufflesAtLevelStart = journeyRecord.reshuffles;
    return result != ProfileFile::ReadResult::Damaged;
}

bool Player::writeProfile()
{
    // A saved Journey resumes at the start of the level being played, with
    // the banks it had when that level was dealt.
    ProgressRecord& record = currentRecord();
    record.hints = hintsAtLevelStart;
    record.reshuffles = reshufflesAtLevelStart;
    return ProfileFile::write(profilePath(), journeyRecord);
}
