#include "app/Player.h"

#include "files/HighScores.h"
#include "rules/Journey.h"
#include "files/ProfileFile.h"
#include "files/Diagnostics.h"
#include "files/Format.h"
#include "platform/Platform.h"
#include "platform/UserFolders.h"
#include "files/resourcestrings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kLastStage = Journey::kStages - 1;
constexpr int kLastLevel = Journey::kLevelsPerStage - 1;

// The rank titles are string ids 108 to 127, one a rank.
constexpr uint32_t kFirstRankId = 108;

void holdTo(int32_t& value, int32_t lowest, int32_t highest, const char* what)
{
    const int32_t held = std::clamp(value, lowest, highest);
    if (held != value)
        Diagnostics::print("WARNING: saved profile has %s <%d>, using <%d>\n", what, int(value), int(held));
    value = held;
}

// A score line of the high-score table as a number; 0 when it is none.
// The journey level at a stage and level, with a warning when they are
// not in the journey and another stands in.
int journeyLevel(int stage, int level)
{
    const Journey::Held used = Journey::hold(stage, level);
    if (used.substituted)
        Diagnostics::print("WARNING: journey stage <%d> level <%d> does not exist, using stage <%d> level <%d>\n", stage,
                           level, used.stage(), used.level());
    return used.index;
}

}  // namespace

Player::Player() : ownSetup_(std::make_unique<PlayerSetup>()), setup_(*ownSetup_) {}

void Player::setMode(GameMode m)
{
    // Going from one journey mode to the other keeps the level in hand;
    // anything else leaves it for another game.
    const bool sameJourney = mode_ != MODE_SINGLE && m != MODE_SINGLE;
    if (!sameJourney)
        _abandonLevel();
    mode_ = m;
    if (m == MODE_SINGLE) {
        singleRecord_.score = 0;
        singleRecord_.bonus = 0;
        singleRecord_.stage = 0;
        singleRecord_.level = 0;
        singleRecord_.stagesWon = journeyRecord_.stagesWon;
        singleRecord_.reserved = journeyRecord_.reserved;
    }
    if (!sameJourney) {
        // Until the next deal, the level start is where the record in use is.
        scoring_.markLevelStart(currentRecord());
    }
}

void Player::_abandonLevel()
{
    // The level in hand will be dealt again from its start, as after a
    // restart of the game: a journey level gets the banks it began with,
    // and nothing of the attempt is carried into another game's score.
    if (mode_ != MODE_SINGLE)
        scoring_.restoreLevelStart(journeyRecord_);
    scoring_.clearLevel();
}

int Player::layoutCount() const
{
    return Journey::kLevels;
}

int Player::backgroundCount() const
{
    return Journey::kStages;
}

bool Player::setDifficulty(int difficulty)
{
    if (!Scoring::knownDifficulty(difficulty))
        return false;
    Scoring::fillBanks(_currentRecord(), difficulty);
    return true;
}

void Player::startLevel()
{
    levelClock_->start();
    scoring_.markLevelStart(currentRecord());
}

Player::LevelInHand Player::levelInHand() const
{
    LevelInHand level;
    level.clockMs = levelClock_->elapsed();
    level.figures = scoring_.figures();
    level.hints = currentRecord().hints;
    level.reshuffles = currentRecord().reshuffles;
    return level;
}

void Player::resumeLevel(const LevelInHand& level)
{
    levelClock_->startFrom(level.clockMs);
    scoring_.figures() = level.figures;
    _currentRecord().hints = level.hints;
    _currentRecord().reshuffles = level.reshuffles;
}

void Player::restartLevel()
{
    // The attempt given up scores nothing, or a restart would bank the
    // same pairs twice; the hints and reshuffles it spent are not given
    // back, or a restart would hand out fresh ones. The next deal's
    // startLevel makes the banks as they are now the level's start.
    scoring_.levelPoints = 0;
}

void Player::resetLevelCounters()
{
    scoring_.clearUses();
    _currentRecord().bonus = 0;
}

bool Player::useHint()
{
    return scoring_.useHint(_currentRecord(), journeyRecord_.score);
}

bool Player::useReshuffle()
{
    return scoring_.useReshuffle(_currentRecord(), journeyRecord_.score);
}

void Player::chargeUndo()
{
    scoring_.chargeUndo(currentRecord().difficulty);
}

void Player::refundUndo()
{
    scoring_.refundUndo(currentRecord().difficulty);
}

bool Player::matchFound(const Point& first, const Point& second)
{
    const int32_t points = scoring_.scorePair(currentRecord().difficulty);
    if (events_ == nullptr)
        return false;
    // Each tile shows half of the pair's points.
    const std::string text = Format::str("%+d", points / 2);
    if (!events_->riseScoreText(first, text))
        return false;
    return events_->riseScoreText(second, text);
}

uint32_t Player::_stopLevelClock()
{
    levelClock_->update();
    const uint32_t played = levelClock_->elapsed();
    levelClock_->stop();
    return played;
}

bool Player::levelComplete()
{
    const uint32_t elapsed = _stopLevelClock();
    ProgressRecord& record = _currentRecord();
    // A Single game keeps no score.
    scoring_.bankLevel(record, elapsed, mode_ != MODE_SINGLE ? &journeyRecord_.score : nullptr);

    if (record.level + 1 >= Journey::kLevelsPerStage && events_ != nullptr)
        events_->stageWon(record.stage);
    const bool journeyOver = gameOverCheck();
    if (mode_ != MODE_SINGLE)
        pending_ = journeyOver ? Pending::FreshJourney : Pending::NextLevel;
    return journeyOver;
}

Player::Advance Player::advanceLevel()
{
    if (mode_ == MODE_SINGLE)
        return Advance::Stayed;
    pending_ = Pending::Nothing;
    return _advance(journeyRecord_);
}

Player::Advance Player::_advance(ProgressRecord& record)
{
    record.level += 1;
    if (record.level < Journey::kLevelsPerStage)
        return Advance::NextLevel;
    record.level = 0;
    record.stage += 1;
    record.stagesWon = record.stage;
    return record.stage >= Journey::kStages ? Advance::JourneyEnded : Advance::StagePassed;
}

void Player::setJourneyPosition(int stage, int level)
{
    pending_ = Pending::Nothing;
    journeyRecord_.stage = std::clamp(stage, 0, kLastStage);
    journeyRecord_.level = std::clamp(level, 0, kLastLevel);
}

void Player::_restartJourney(ProgressRecord& record)
{
    record.score = 0;
    record.bonus = 0;
    record.stage = 0;
    record.level = 0;
    // The banks of the journey's own difficulty, whichever record is in use.
    if (Scoring::knownDifficulty(record.difficulty))
        Scoring::fillBanks(record, record.difficulty);
}

void Player::resetJourney()
{
    pending_ = Pending::Nothing;
    _restartJourney(journeyRecord_);
    // Nothing of the level that was being played counts in the new journey.
    scoring_.clearLevel();
    if (mode_ != MODE_SINGLE)
        scoring_.markLevelStart(journeyRecord_);
}

void Player::newProfile()
{
    pending_ = Pending::Nothing;
    journeyRecord_.score = 0;
    journeyRecord_.bonus = 0;
    journeyRecord_.stage = 0;
    journeyRecord_.level = 0;
    journeyRecord_.stagesWon = 0;
    journeyRecord_.reserved = 1;
    ProgressRecord& record = _currentRecord();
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
    return std::string("Backgrounds\\") + Journey::backdropFile(journeyLevel(s, level));
}

std::string Player::layoutPath(int stage, int level) const
{
    const VideoSettings& settings = setup_.settings();
    if (!settings.layout.empty())
        return settings.dataDirectory + settings.layout;
    const ProgressRecord& record = currentRecord();
    if (stage == -1) {
        stage = record.stage;
        level = record.level;
    }
    return settings.dataDirectory + "\\" + "Layouts" + "\\" + Journey::layoutFile(journeyLevel(stage, level));
}

uint32_t Player::rankTitleId() const
{
    return kFirstRankId + Scoring::rank(currentRecord().bonus);
}

std::string Player::rankTitle() const
{
    return resourcestrings_get(rankTitleId());
}

int32_t Player::displayedScore() const
{
    return scoring_.displayedScore(journeyRecord_.score);
}

int32_t Player::availableHints() const
{
    return scoring_.availableHints(currentRecord(), journeyRecord_.score);
}

int32_t Player::availableReshuffles() const
{
    return scoring_.availableReshuffles(currentRecord(), journeyRecord_.score);
}

bool Player::_gameOverCheck()
{
    const ProgressRecord& record = currentRecord();
    if (record.stage != kLastStage || record.level != kLastLevel)
        return false;

    HighScores::Table table;
    const std::string highScorePath = setup_.highScorePath();
    if (!HighScores::load(highScorePath, table)) {
        Diagnostics::print("ERROR: loading high scores for updating with potentially new high score\n");
        return true;
    }
    if (!HighScores::insert(table, Platform::userName(), record.score))
        return true;
    std::string whyNot;
    if (!HighScores::save(highScorePath, table, &whyNot)) {
        Diagnostics::print("ERROR: saving high scores with new high score\n");
        if (events_ != nullptr)
            events_->highScoresNotSaved(highScorePath, whyNot);
    }
    return true;
}

Player::LoadResult Player::load(int argc, const char* const* argv)
{
    const LoadResult result = setup_.loadSettings(argc, argv);
    if (result == LoadResult::Ok)
        loadProfile();
    return result;
}

void Player::loadProfile()
{
    if (setup_.installed())
        UserFolders::placeShippedFiles(setup_.settings().dataDirectory, setup_.userFolder());
    readProfile();
}

bool Player::save(std::string* whyNot)
{
    return writeProfile(whyNot) && setup_.saveSettings(whyNot);
}

void Player::_checkJourneyRecord()
{
    // Everything below indexes tables or decides the journey's end, so a
    // damaged profile is pulled back into the journey here, once.
    ProgressRecord& r = journeyRecord_;
    if (!Journey::validStage(r.stage) || !Journey::validLevel(r.level)) {
        const int stage = std::clamp<int32_t>(r.stage, 0, kLastStage);
        const int level = std::clamp<int32_t>(r.level, 0, kLastLevel);
        Diagnostics::print("WARNING: saved profile is at stage <%d> level <%d>, continuing at stage <%d> level <%d>\n",
                    int(r.stage), int(r.level), stage, level);
        r.stage = stage;
        r.level = level;
    }
    if (!Scoring::knownDifficulty(r.difficulty)) {
        Diagnostics::print("WARNING: saved profile has difficulty <%d>, playing on Easy\n", int(r.difficulty));
        r.difficulty = EASY;
    }
    // The figures are held to what a journey can reach, so that nothing
    // added to them later can run over.
    holdTo(r.score, -Scoring::kLargestScore, Scoring::kLargestScore, "score");
    holdTo(r.bonus, 0, Scoring::kLargestBonus, "bonus");
    holdTo(r.stagesWon, 0, Journey::kStages, "stages won");
    holdTo(r.hints, -Scoring::kLargestBank, Scoring::kLargestBank, "hints");
    holdTo(r.reshuffles, -Scoring::kLargestBank, Scoring::kLargestBank, "reshuffles");
}

bool Player::readProfile()
{
    pending_ = Pending::Nothing;
    const ProfileFile::ReadResult result = ProfileFile::read(setup_.profilePath(), journeyRecord_);
    if (result == ProfileFile::ReadResult::Missing)
        newProfile();
    else
        _checkJourneyRecord();
    // The shutdown writes a sound profile over a damaged one, holding what
    // could be read of it; the damaged bytes are kept beside it first.
    if (result == ProfileFile::ReadResult::Damaged)
        ProfileFile::keepDamagedCopy(setup_.profilePath());
    // The saved banks are those of the saved level's start. Without this a
    // player who quits before dealing a board would have them saved as 0.
    scoring_.markLevelStart(journeyRecord_);
    return result != ProfileFile::ReadResult::Damaged;
}

bool Player::writeProfile(std::string* whyNot)
{
    return ProfileFile::write(setup_.profilePath(), journeyAsSaved(), whyNot);
}

ProgressRecord Player::journeyAsSaved() const
{
    ProgressRecord record = journeyRecord_;
    switch (pending_) {
    case Pending::NextLevel:
        // The level is won and banked: the journey goes on at the next
        // one, with the banks as the level left them.
        record.bonus = 0;
        _advance(record);
        break;
    case Pending::FreshJourney:
        // The journey's score is in the high-score table already.
        _restartJourney(record);
        break;
    case Pending::Nothing:
        // A saved journey resumes at the start of the level being played,
        // with the banks it had when that level was dealt.
        if (mode_ != MODE_SINGLE)
            scoring_.restoreLevelStart(record);
        break;
    }
    return record;
}
