#include "app/PlayerFolder.h"

#include "app/Player.h"
#include "files/AtomicFile.h"
#include "files/Diagnostics.h"
#include "files/FileSystem.h"
#include "files/Format.h"
#include "files/RecordsFile.h"
#include "files/StructuredStorage.h"
#include "files/resourcestrings.h"
#include "rules/Journey.h"
#include "ui/DisplayText.h"

#include <cerrno>
#include <cstdio>

namespace {

// A file or folder of the player's as a person reads it: from the root,
// "~" for the home folder.
std::string readablePath(const std::string& path)
{
    return DisplayText::readableFolder(FileSystem::absolutePath(path), FileSystem::homeFolder());
}

}  // namespace

void PlayerFolder::anotherGameHoldsIt(const std::string& folder)
{
    locked_ = true;
    noticeWaiting_ = resourcestrings_get(kAnotherGameText) + " " + readablePath(folder) + ". " +
                     resourcestrings_get(kAnotherGameText + 1);
    Diagnostics::print("WARNING: another game holds the player's folder %s; nothing is read or written\n",
                       folder.c_str());
}

void PlayerFolder::tellPlayer(const std::string& text)
{
    Diagnostics::print("WARNING: %s\n", text.c_str());
    if (!locked_)
        noticeWaiting_ = text;
}

std::string PlayerFolder::takeNotice()
{
    const std::string text = noticeWaiting_;
    noticeWaiting_.clear();
    return text;
}

void PlayerFolder::saveProgress()
{
    if (locked_)
        return;
    std::string whyNot;
    if (player_.writeProfile(&whyNot)) {
        saveFailureTold_ = false;
        return;
    }
    tellSaveFailure(kSaveFailedText, player_.setup().profilePath(), whyNot);
}

void PlayerFolder::tellSaveFailure(uint32_t text, const std::string& path, const std::string& whyNot)
{
    if (saveFailureTold_)
        return;
    saveFailureTold_ = true;
    tellPlayer(Format::str("%s %s: %s.", resourcestrings_get(text).c_str(), readablePath(path).c_str(),
                           whyNot.empty() ? "the file could not be written" : whyNot.c_str()));
}

void PlayerFolder::loadRecords()
{
    if (locked_)
        return;
    const std::string path = player_.setup().recordsPath();
    RecordBook book;
    std::string problem;
    switch (RecordsFile::read(path, book, problem)) {
    case RecordsFile::ReadResult::Loaded:
        player_.records() = book;
        recordsLoaded_ = true;
        return;
    case RecordsFile::ReadResult::Missing:
        player_.records() = RecordBook();
        recordsLoaded_ = true;
        return;
    case RecordsFile::ReadResult::Damaged:
        break;
    }
    Diagnostics::print("WARNING: the records %s %s\n", path.c_str(), problem.c_str());
    player_.records() = RecordBook();
    // What the player had is never written over: when the file cannot be
    // moved aside, this game keeps no records.
    recordsLoaded_ = RecordsFile::setAside(path);
    const std::string said = Format::str("%s %s %s.", resourcestrings_get(kRecordsDamagedText).c_str(),
                                         readablePath(path).c_str(), problem.c_str());
    if (recordsLoaded_)
        tellPlayer(said + " " + resourcestrings_get(kRecordsDamagedText + 1) + " " +
                   readablePath(path + RecordsFile::kDamagedSuffix) + ".");
    else
        tellPlayer(said + " " + resourcestrings_get(kRecordsDamagedText + 2));
}

void PlayerFolder::saveRecords()
{
    if (locked_ || !recordsLoaded_)
        return;
    std::string whyNot;
    if (RecordsFile::write(player_.setup().recordsPath(), player_.records(), &whyNot)) {
        saveFailureTold_ = false;
        return;
    }
    tellSaveFailure(kRecordsFailedText, player_.setup().recordsPath(), whyNot);
}

bool PlayerFolder::unlockBackground(int stage)
{
    if (stage < 0 || stage >= Journey::kStages)
        return false;
    Player& player = player_;
    const std::string name = player.backdropName(stage);
    // Beside the data when run from the build folder, in the player's own
    // folder when installed.
    const std::string folder = player.setup().wallpaperFolder();
    const std::string target = player.setup().keptFilesFolder() + "\\" + name;
    if (FILE* existing = FileSystem::openFile(target, "rb")) {
        std::fclose(existing);
        return true;  // a wallpaper once written is the player's
    }
    const DataAccessor entry = bags_.findEntry(name);
    if (!entry.valid())
        return false;
    FileSystem::makeFolder(folder);
    // Written beside its final name and renamed when complete, so a failed
    // copy never leaves a broken wallpaper that would block the next try.
    AtomicFile out(target);
    const char* problem = nullptr;
    bool bagsFailed = false;
    std::string whyNot;
    if (!out.open("wb")) {
        problem = "could not open";
        whyNot = out.failureText();
    } else {
        const StructuredStorage::CopyResult copied = StructuredStorage::copyEntry(entry, out.stream());
        // A write straight to the stream leaves its cause in errno alone.
        const int writeError = errno;
        bagsFailed = copied == StructuredStorage::CopyResult::ReadFailed;
        if (bagsFailed) {
            problem = "could not read the bags for";
        } else if (copied == StructuredStorage::CopyResult::WriteFailed) {
            problem = "could not write";
            whyNot = FileSystem::failureText(writeError);
        } else if (!out.commit()) {
            problem = "could not write";
            whyNot = out.failureText();
        }
    }
    if (problem == nullptr)
        return true;
    Diagnostics::print("ERROR: %s the wallpaper %s at %s\n", problem, name.c_str(), target.c_str());
    // Damaged bags are not the player's folder's fault.
    if (!bagsFailed)
        tellSaveFailure(kWallpaperFailedText, target, whyNot);
    return false;
}

bool PlayerFolder::loadHighScores(HighScores::Table& table) const
{
    return HighScores::load(player_.setup().highScorePath(), table);
}

bool PlayerFolder::saveHighScores(const HighScores::Table& table) const
{
    return HighScores::save(player_.setup().highScorePath(), table);
}
