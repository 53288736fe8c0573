// The high-score table: read as the scores screen reads it, then a new
// score entered into it as the journey's end does, which reads every
// score line as a number and writes the table back.
#include "FuzzSupport.h"

#include "files/HighScores.h"
#include "rules/Journey.h"
#include "app/Player.h"

namespace {

class FreshPlayer : public Player {
public:
    // At the journey's last level with a score of `score`.
    void finishJourney(int32_t score)
    {
        journeyRecord_.stage = Journey::kStages - 1;
        journeyRecord_.level = Journey::kLevelsPerStage - 1;
        journeyRecord_.score = score;
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FreshPlayer player;
    player.setup().settings().dataDirectory = fuzz::scratchFolder();
    const std::string path = fuzz::writeScratch("scores.dat", data, size);
    HighScores::Table table;
    HighScores::load(path, table);
    player.finishJourney(size > 0 ? int32_t(data[0]) * 1000 : 0);
    player.setMode(MODE_JOURNEY);
    fuzz::require(player.gameOverCheck(), "the last level is the journey's end");
    fuzz::quiet().forget();
    return 0;
}
