#include "Player.h"

#include "AudioManager.h"
#include "ProfileFile.h"
#include "SettingsFile.h"

Player& Player::instance()
{
    static Player player;
    return player;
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

bool Player::readProfile()
{
    const ProfileFile::ReadResult result = ProfileFile::read(profilePath(), journeyRecord);
    if (result == ProfileFile::ReadResult::Missing)
        newProfile();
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
