#include "files/PlayerSetup.h"

#include "files/Diagnostics.h"
#include "files/FileSystem.h"
#include "files/SettingsFile.h"

void PlayerSetup::useInstalledFolders(const std::string& dataFolder, const std::string& userFolder)
{
    installedDataFolder_ = dataFolder;
    userFolder_ = userFolder;
    settings_.dataDirectory = dataFolder;
    saveGamePath_ = userFolder + "/";
}

std::string PlayerSetup::keptFilesFolder() const
{
    return installed() ? userFolder_ : settings_.dataDirectory;
}

std::string PlayerSetup::highScorePath() const
{
    return keptFilesFolder() + "\\" + "scores.dat";
}

PlayerSetup::LoadResult PlayerSetup::loadSettings(int argc, const char* const* argv)
{
    const SettingsFile::Targets targets{settings_, saveGamePath_, soundEffectsOn_, musicOn_};
    const std::string settingsName = SettingsFile::fileNameFor(argc > 0 ? argv[0] : "");
    settingsFilePath_ = installed() ? userFolder_ + "/" + settingsName : settingsName;
    SettingsFile::read(settingsFilePath_, targets);
    _checkDataFolder();
    if (!SettingsFile::applyCommandLine(settings_, argc, argv))
        return LoadResult::BadCommandLine;
    return LoadResult::Ok;
}

void PlayerSetup::_checkDataFolder()
{
    // A settings file damaged inside its AssetPath would leave this and
    // every later start without pictures, sounds or layouts, since the
    // value is written back: a folder that is not there gives way to the
    // game's own. (-data on the command line is the player's to choose.)
    const std::string own = installed() ? installedDataFolder_ : VideoSettings().dataDirectory;
    if (settings_.dataDirectory == own || FileSystem::isFolder(settings_.dataDirectory))
        return;
    Diagnostics::print("WARNING: the data folder <%s> is not there, using <%s>\n", settings_.dataDirectory.c_str(),
                       own.c_str());
    settings_.dataDirectory = own;
}

bool PlayerSetup::saveSettings(std::string* whyNot) const
{
    // Installed, the folders the game found itself are written as empty
    // values, which the next start reads as "the one found then": a
    // settings file never pins an installation that has since moved.
    VideoSettings written = settings_;
    std::string writtenSavePath = saveGamePath_;
    if (installed()) {
        if (written.dataDirectory == installedDataFolder_)
            written.dataDirectory.clear();
        if (writtenSavePath == userFolder_ + "/")
            writtenSavePath.clear();
    }
    bool soundEffectsOn = soundEffectsOn_;
    bool musicOn = musicOn_;
    const SettingsFile::Targets targets{written, writtenSavePath, soundEffectsOn, musicOn};
    return SettingsFile::write(settingsFilePath_, targets, whyNot);
}
