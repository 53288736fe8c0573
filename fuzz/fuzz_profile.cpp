// A saved profile: read as the player reads it at start-up, then every
// value the game derives from the record (layout, backdrop, banks, rank,
// the journey's end) and the write that saves it again.
#include "FuzzSupport.h"

#include "app/Player.h"
#include "files/ProfileFile.h"

namespace {

// A player of our own for each input, so that no run inherits another's.
class FreshPlayer : public Player {
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ProgressRecord raw;
    fuzz::writeScratch(PlayerSetup::kProfileName, data, size);
    ProfileFile::read(fuzz::scratchFolder() + "/" + PlayerSetup::kProfileName, raw);

    FreshPlayer player;
    player.setup().setSaveGamePath(fuzz::scratchFolder() + "/");
    player.setup().settings().dataDirectory = fuzz::scratchFolder();
    player.readProfile();
    const ProgressRecord& record = player.journeyRecord();
    fuzz::require(record.difficulty >= 0 && record.difficulty < Player::kDifficulties, "a playable difficulty");
    player.layoutPath();
    player.backdropName();
    player.availableHints();
    player.availableReshuffles();
    player.displayedScore();
    player.rankTitle();
    player.setMode(MODE_JOURNEY);
    player.startLevel();
    player.levelComplete();
    player.gameOverCheck();
    player.advanceLevel();
    player.writeProfile();
    fuzz::quiet().forget();
    return 0;
}
