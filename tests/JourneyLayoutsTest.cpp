// The shipped layouts as the game meets them: every Journey level loads
// through the board's own path from the built Data folder, never falls back
// to the built-in layout, and lands inside the board area.
#include "DummyScreen.h"
#include "files/StructuredStorage.h"
#include "rules/Journey.h"
#include "screens/Board.h"
#include "screens/Tileset.h"
#include "app/Player.h"
#include "ui/SpriteManager.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Runs on the built Data folder and skips where Data.bag is absent. The tileset is loaded once for
// each test and shared by the levels in it.
class JourneyLayouts : public DummyScreenTest {
protected:

    void SetUp() override
    {
        data = TESSARK_TEST_DATA_OUT;
        if (!fileExists(data + "/Data.bag"))
            GTEST_SKIP() << "the game's pictures are not built here";
        testing::internal::CaptureStdout();
        bags.init(data + "/ExpansionPack.bag");
        bags.init(data + "/Data.bag");
        ASSERT_TRUE(tileset.load(VideoSettings()));
        // Ends the capture begun above: gtest allows one capture of stdout at a time, and the
        // level test starts its own for each level.
        testing::internal::GetCapturedStdout();
    }

    std::string data;
    Tileset tileset{sprites};
};

TEST_F(JourneyLayouts, EveryLevelLoadsItsOwnLayoutOntoTheBoard)
{
    Player player;
    player.setup().settings().dataDirectory = data;
    player.setup().settings().layout.clear();
    const std::string firstBackdrop = std::string("Backgrounds\\") + Journey::backdropFile(0);
    for (int stage = 0; stage < Journey::kStages; ++stage)
        for (int level = 0; level < Journey::kLevelsPerStage; ++level) {
            SCOPED_TRACE(Journey::layoutFile(Journey::index(stage, level)));
            // A new board for each level, so the brick count below covers this layout alone.
            Board board(0, 0, 1024, 600, sprites);
            testing::internal::CaptureStdout();
            const bool loaded = board.loadLayout(tileset, player.layoutPath(stage, level), player.backdropName(stage),
                                                 firstBackdrop);
            // Fetched before the checks, so the capture is over even when one of them ends the
            // test.
            const std::string said = testing::internal::GetCapturedStdout();
            ASSERT_TRUE(loaded) << said;
            // A true result is not enough: a load that succeeds but prints either complaint fails
            // too.
            EXPECT_EQ(said.find("Ignoring layout"), std::string::npos) << said;
            EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
            EXPECT_EQ(board.bricks().size(), size_t(Board::kFullLayout));
            ASSERT_EQ(board.tileWidth(), 64);
            ASSERT_EQ(board.tileHeight(), 75);
            board.computeLayoutOffset();
            for (const auto& brick : board.bricks()) {
                const Point p = board.screenPosition(brick.pos);
                // The whole 64 x 75 tile must fit, so x may reach 960 and y 525.
                ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x + 64 <= 1024 && p.y + 75 <= 600)
                    << "brick at layer " << int(brick.pos.layer) << " row " << int(brick.pos.row) << " col "
                    << int(brick.pos.col) << " lands at " << p.x << ", " << p.y;
            }
        }
}

TEST_F(JourneyLayouts, TheLayoutsFolderHoldsTheJourneysFilesAndNoOthers)
{
    std::set<std::string> wanted;
    for (int i = 0; i < Journey::kLevels; ++i)
        wanted.insert(Journey::layoutFile(i));
    // A set drops repeats, so levels that shared a file name would lower this count.
    EXPECT_EQ(wanted.size(), 60u);
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/Layouts"))
        shipped.insert(entry.path().filename().string());
    // Equal sets rule out a missing file and a stray one alike.
    EXPECT_EQ(shipped, wanted);
}

}  // namespace
