/*
 * Answers the screens' questions by handing each one straight to the Player, or to the setup,
 * level clock or current record the Player gives out. Nothing is stored between calls, so two
 * reads may differ if the Player changed between them.
 */
#include "app/PlayerShown.h"

#include "app/Player.h"

const ProgressRecord& PlayerShown::currentRecord() const
{
    return player_.currentRecord();
}

bool PlayerShown::playingSingle() const
{
    return player_.mode() == MODE_SINGLE;
}

int32_t PlayerShown::displayedScore() const
{
    return player_.displayedScore();
}

uint32_t PlayerShown::levelMilliseconds() const
{
    // Read as the clock stands, without the tickClock that RecordKeeper::boardCleared makes first.
    return player_.levelClock().elapsed();
}

bool PlayerShown::aidsCounted() const
{
    // Every difficulty but EASY gives true, one added later included.
    return player_.currentRecord().difficulty != Player::EASY;
}

int32_t PlayerShown::availableHints() const
{
    return player_.availableHints();
}

int32_t PlayerShown::availableReshuffles() const
{
    return player_.availableReshuffles();
}

std::string PlayerShown::rankTitle() const
{
    return player_.rankTitle();
}

int PlayerShown::backgroundCount() const
{
    return player_.backgroundCount();
}

std::string PlayerShown::wallpaperFolder() const
{
    return player_.setup().wallpaperFolder();
}

std::string PlayerShown::highScorePath() const
{
    return player_.setup().highScorePath();
}

const VideoSettings& PlayerShown::settings() const
{
    return player_.setup().settings();
}

const RecordBook& PlayerShown::records() const
{
    return player_.records();
}

RecordBook::Beaten PlayerShown::lastBeaten() const
{
    return player_.lastBeaten();
}

int PlayerShown::lastClearedLayout() const
{
    return player_.lastClearedLayout();
}
