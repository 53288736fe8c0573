#pragma once
// The player: progress through the Journey, the level being played and how
// it is scored, and the profile. The settings and the folders the player's
// files live in are the PlayerSetup's, which the player uses.
//
// A level goes: dealt (startLevel) -> played (matchFound, chargeUndo,
// useHint, useReshuffle; the clock paused while a screen or the menu is
// up) -> cleared (levelComplete) -> next (resetLevelCounters, advanceLevel,
// and a new deal). Restarting a level is restartLevel and a new deal: the
// points of the abandoned attempt go, what it used stays used.

#include "rules/LevelInHand.h"
#include "rules/ProgressRecord.h"
#include "rules/RecordBook.h"
#include "rules/Point.h"
#include "rules/Scoring.h"
#include "platform/Timer.h"
#include "files/PlayerSetup.h"

#include <cstdint>
#include <memory>
#include <string>

// What the player needs from the game around it, handed over by the
// controller at start-up. Without it nothing is shown and nothing posted.
class PlayerEvents {
public:
    virtual ~PlayerEvents() = default;
    // A score text rising from a tile's point; false when it cannot be shown.
    virtual bool riseScoreText(const Point& at, const std::string& text) = 0;
    // The last level of a stage was completed: its wallpaper is due.
    virtual void stageWon(int stage) = 0;
    // The high scores could not be written to path; whyNot is the cause in
    // plain words.
    virtual void highScoresNotSaved(const std::string& path, const std::string& whyNot)
    {
        (void)path;
        (void)whyNot;
    }
};

class Player {
public:
    using Difficulty = Scoring::Difficulty;
    static constexpr Difficulty EASY = Scoring::EASY;
    static constexpr Difficulty NORMAL = Scoring::NORMAL;
    static constexpr Difficulty HARD = Scoring::HARD;
    static constexpr int kDifficulties = Scoring::kDifficulties;

    // Every 5000 points of the journey's score earn a hint, every 10 000 a
    // reshuffle, on Normal and Hard.
    static constexpr int64_t kPointsPerHint = Scoring::kPointsPerHint;
    static constexpr int64_t kPointsPerReshuffle = Scoring::kPointsPerReshuffle;

    // A player with a setup of its own, as a test makes one.
    Player();
    // A player whose settings and folders are `setup`, which must outlive it.
    explicit Player(PlayerSetup& setup) : setup_(setup) {}
    virtual ~Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The settings and where the player's files live.
    PlayerSetup& setup() { return setup_; }
    const PlayerSetup& setup() const { return setup_; }

    void setEvents(PlayerEvents* events) { events_ = events; }
    PlayerEvents* events() const { return events_; }

    const ProgressRecord& currentRecord() const { return mode_ == MODE_SINGLE ? singleRecord_ : journeyRecord_; }
    const ProgressRecord& journeyRecord() const { return journeyRecord_; }
    const ProgressRecord& singleRecord() const { return singleRecord_; }
    GameMode mode() const { return mode_; }
    // The level in hand: its points so far and what it has used.
    int32_t levelPoints() const { return scoring_.levelPoints; }
    int32_t undosUsed() const { return scoring_.undosUsed; }
    int32_t hintsUsed() const { return scoring_.hintsUsed; }
    int32_t reshufflesUsed() const { return scoring_.reshufflesUsed; }
    int32_t hintsAtLevelStart() const { return scoring_.hintsAtLevelStart; }
    int32_t reshufflesAtLevelStart() const { return scoring_.reshufflesAtLevelStart; }
    const Timer& levelClock() const { return *levelClock_; }

    // Single mode starts a fresh Single record (stage 0, level 0) that keeps
    // the journey's stagesWon; its difficulty comes with setDifficulty.
    // Any change other than from one journey mode to the other abandons the
    // level in hand: its points and uses are dropped, and a journey level
    // gets back the banks it started with. Change the mode only through here.
    void setMode(GameMode m);

    int layoutCount() const;
    int backgroundCount() const;

    // Score factor and starting banks of a difficulty; anything outside
    // 0..2 counts as Easy.
    static float scoreFactor(int difficulty) { return Scoring::factor(difficulty); }
    static int32_t startingHints(int difficulty) { return Scoring::startingHints(difficulty); }
    static int32_t startingReshuffles(int difficulty) { return Scoring::startingReshuffles(difficulty); }

    // Sets the current record's difficulty and fills its banks. False, and
    // nothing changed, outside 0..2.
    bool setDifficulty(int difficulty);

    // The board was dealt: the level clock starts from 0 and the banks are
    // kept as the level's starting values.
    void startLevel();
    // Restarting the level: the attempt's points go; the hints and
    // reshuffles it used stay used, and its use counters stay counted.
    void restartLevel();

    void tickClock() { levelClock_->update(); }
    void pauseClock() { levelClock_->pause(); }
    void resumeClock() { levelClock_->resume(); }

    // What a saved board keeps of the level in hand besides its tiles.
    using LevelInHand = ::LevelInHand;
    LevelInHand levelInHand() const;
    // A saved board is back in play: the level goes on where it was left,
    // its clock running on from the time it had (instead of startLevel).
    void resumeLevel(const LevelInHand& level);

    // Going on to the next level: no uses counted yet and no bonus.
    void resetLevelCounters();

    // Between a level's end (levelComplete) and the step that follows it
    // (advanceLevel, or resetJourney after the journey's last level) the
    // journey has moved on already as far as a saved profile goes.
    enum class Pending { Nothing, NextLevel, FreshJourney };
    Pending pending() const { return pending_; }

    // True when a hint (a reshuffle) may be used, and then counts it.
    bool useHint();
    bool useReshuffle();
    // An undo costs 50 points times the score factor.
    void chargeUndo();

    // A pair was matched at two tiles' screen points: adds its points and
    // sends a rising score text up from each tile. True when both texts
    // went to the effects manager.
    bool matchFound(const Point& first, const Point& second);

    // The board was cleared (a second ago): stops the clock, adds the time
    // bonus, banks the level's points (journey only), and after a stage's
    // last level says the stage was won (PlayerEvents::stageWon) so that
    // the controller writes out the stage's wallpaper. True when that was
    // the journey's last level.
    bool levelComplete();

    // On to the next journey level, and to the next stage after a stage's
    // fifth. Single mode stays where it is. The result says which, so that
    // the controller can go on to what follows.
    enum class Advance { Stayed, NextLevel, StagePassed, JourneyEnded };
    Advance advanceLevel();

    // Puts the journey at a stage and level (held to the journey's edges),
    // as a saved profile would.
    void setJourneyPosition(int stage, int level);

    // The journey from its first level with full banks; its difficulty and
    // stagesWon stay.
    void resetJourney();

    // A fresh Journey on Easy, for a player without a profile.
    void newProfile();

    // "Backgrounds\" + the backdrop of stage s (-1: the record's stage).
    std::string backdropName(int stage = -1) const;
    // The layout file of stage s, level l (s = -1: the record's stage and
    // level) in the data directory's Layouts folder, or the Layout setting
    // for every level when that is set.
    std::string layoutPath(int stage = -1, int level = -1) const;

    // String id and text of the rank earned by the last level's bonus.
    uint32_t rankTitleId() const;
    std::string rankTitle() const;

    // The HUD's score: the level's points so far and the journey's score.
    int32_t displayedScore() const;
    // The banks plus what the journey's score has earned.
    int32_t availableHints() const;
    int32_t availableReshuffles() const;

    // After the journey's last level: enters the score in the high-score
    // table if it beats an entry. False at once on any other level.
    bool gameOverCheck() { return _gameOverCheck(); }

    using LoadResult = PlayerSetup::LoadResult;
    // The setup's loadSettings, then loadProfile.
    LoadResult load(int argc, const char* const* argv);
    // Installed, the player's folder gets the shipped files it lacks; then
    // the profile is read.
    void loadProfile();

    // The profile first; the settings file only when that succeeded. A
    // failure leaves its path and its cause in plain words in *whyNot.
    bool save(std::string* whyNot = nullptr);

    bool readProfile();
    // Writes journeyAsSaved(); changes nothing in play.
    bool writeProfile(std::string* whyNot = nullptr);
    // The journey record as a profile keeps it: while a journey level is
    // played, with the banks of the level's start; after a level's end, the
    // journey as it goes on (see Pending).
    ProgressRecord journeyAsSaved() const;

    // The records per layout and difficulty, and what the last clear beat
    // (for the level-completed screen) with its layout (-1: none yet).
    const RecordBook& records() const { return records_; }
    RecordBook& records() { return records_; }
    const RecordBook::Beaten& lastBeaten() const { return lastBeaten_; }
    int lastClearedLayout() const { return lastClearedLayout_; }
    void setLastClear(const RecordBook::Beaten& beaten, int layout)
    {
        lastBeaten_ = beaten;
        lastClearedLayout_ = layout;
    }

protected:
    ProgressRecord& _currentRecord() { return mode_ == MODE_SINGLE ? singleRecord_ : journeyRecord_; }
    bool _gameOverCheck();

    // Stops the level clock and gives the time the level was played, in
    // milliseconds: the stretches while a screen or the menu was up (the
    // clock paused) do not count.
    virtual uint32_t _stopLevelClock();

    std::unique_ptr<Timer> levelClock_ = std::make_unique<Timer>();
    ProgressRecord singleRecord_;
    ProgressRecord journeyRecord_;
    // The level in hand's points, uses and starting banks.
    Scoring scoring_;
    GameMode mode_ = MODE_JOURNEY;
    Pending pending_ = Pending::Nothing;
    PlayerEvents* events_ = nullptr;
    RecordBook records_;
    RecordBook::Beaten lastBeaten_;
    int lastClearedLayout_ = -1;

private:
    // Set only when no setup was handed in.
    std::unique_ptr<PlayerSetup> ownSetup_;
    PlayerSetup& setup_;

    // The record's next level, stage or end, as advanceLevel steps.
    static Advance _advance(ProgressRecord& record);
    // The record at its journey's first level, as resetJourney leaves it.
    static void _restartJourney(ProgressRecord& record);
    void _abandonLevel();
    void _checkJourneyRecord();
};
