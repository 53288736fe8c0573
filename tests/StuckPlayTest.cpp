// Played through the controller as a player would, on the real board: the
// hints alone clear every deal, a move that makes the board impossible is
// told at once, and the way back undoes exactly the pairs since the last
// board that could be cleared, each charged as an undo.
#include "BoardFixture.h"
#include "DummyScreen.h"
#include "FreePair.h"
#include "OpenPlayer.h"
#include "app/Game.h"
#include "files/Diagnostics.h"
#include "screens/Board.h"
#include "screens/Panel.h"
#include "screens/SplashScreen.h"
#include "screens/StuckWarning.h"
#include "ui/FramedButton.h"

#include <string>
#include <vector>

namespace {

class StuckPlay : public DummyScreenTest {
protected:
    void SetUp() override
    {
        boardtest::makeTestBag(folder, 42, -1, [](BagWriter& writer) {
            writer.add("Menu\\popupbox_00.PNG", boardtest::png(480, 200, 0x2C343C));
        });
        mkdir(folder.file("Splash").c_str(), 0755);
        writeFile(folder.file("Splash/Splash_Popup_04.txt"), "<Splash>\n</Splash>\n");
        player.setup().settings().dataDirectory = folder.path();
        player.setup().settings().layout.clear();
        player.setup().setSaveGamePath(folder.path() + "/");
        player.setMode(MODE_JOURNEY);
        player.resetJourney();
        Diagnostics::Silence quiet;
        ASSERT_TRUE(game.init(SDL_GetVideoSurface()));
    }
    void TearDown() override
    {
        Diagnostics::Silence quiet;
        game.shutdown();
        DummyScreenTest::TearDown();
    }
    void deal(int difficulty, uint32_t seed)
    {
        Diagnostics::Silence quiet;
        player.setDifficulty(difficulty);
        player.journeyRecord_.hints = 1000;
        game.random().seed(seed);
        ASSERT_TRUE(game.newBoard());
        frame();
    }
    void frame()
    {
        Diagnostics::Silence quiet;
        game.takeRequests();
        game.tick();
        game.render();
    }
    bool key(SDLKey sym)
    {
        Diagnostics::Silence quiet;
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        return game.keyDown(event);
    }
    bool clickAt(const Point& p)
    {
        Diagnostics::Silence quiet;
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = Uint16(p.x);
        event.button.y = Uint16(p.y);
        return game.mouseDown(event);
    }
    Point faceMiddle(const BrickPos& pos) const
    {
        const Point corner = game.board()->screenPosition(pos);
        return Point(corner.x + 6 + (boardtest::kTileW - 6) / 2, corner.y + (boardtest::kTileH - 6) / 2);
    }
    Point middleOf(const SDL_Rect& r) const { return Point(r.x + r.w / 2, r.y + r.h / 2); }
    // Two clicks on a pair, and the frames after them.
    void takeByClicks(const BrickPos& a, const BrickPos& b)
    {
        ASSERT_TRUE(clickAt(faceMiddle(a)));
        ASSERT_TRUE(clickAt(faceMiddle(b)));
        frame();
        game.settleBoardWatch();
        frame();
    }
    bool followTheHint()
    {
        Board& board = *game.board();
        if (!key(SDLK_h))
            return false;
        game.settleBoardWatch();
        if (board.hintPair().first == nullptr)
            return false;
        takeByClicks(board.hintPair().firstPos, board.hintPair().secondPos);
        return true;
    }
    // Follows the hints until one of the free pairs would leave a board
    // that cannot be cleared, and takes that one; false when none came up.
    bool takeAFatalPair()
    {
        BrickGrid& grid = game.board()->grid();
        while (grid.tilesInPlay() > 4) {
            std::vector<BrickGrid::Brick> freeTiles;
            for (const auto& brick : grid.bricks())
                if (brick.tile->free())
                    freeTiles.push_back(brick);
            for (size_t i = 0; i < freeTiles.size(); ++i)
                for (size_t j = i + 1; j < freeTiles.size(); ++j) {
                    if (!grid.takePair(freeTiles[i].pos, freeTiles[j].pos))
                        continue;
                    const BoardSolver::Verdict verdict = BoardSolver(grid).solve(20000).verdict;
                    grid.undo();
                    if (verdict == BoardSolver::Verdict::Stuck) {
                        takeByClicks(freeTiles[i].pos, freeTiles[j].pos);
                        return true;
                    }
                }
            if (!followTheHint())
                return false;
        }
        return false;
    }
    // Any free pair taken by clicks; false when none is left.
    bool takeAnyPair()
    {
        BrickPos a, b;
        if (!freePair(*game.board(), a, b))
            return false;
        takeByClicks(a, b);
        return true;
    }
    ScratchFolder folder;
    OpenPlayer player;
    CGame game{player, sprites};
};

TEST_F(StuckPlay, FollowingOnlyTheHintsClearsEveryDealOnEveryDifficulty)
{
    for (int difficulty : {Player::EASY, Player::NORMAL, Player::HARD})
        for (uint32_t seed : {3u, 17u, 2026u}) {
            SCOPED_TRACE("difficulty " + std::to_string(difficulty) + ", seed " + std::to_string(seed));
            deal(difficulty, seed);
            Board& board = *game.board();
            ASSERT_EQ(board.tilesInPlay(), 144);
            // The last pair is left: taking it would end the level.
            for (int pairs = 0; pairs < 71; ++pairs) {
                ASSERT_TRUE(followTheHint()) << "after " << pairs << " pairs";
                ASSERT_EQ(board.tilesInPlay(), 142 - 2 * pairs);
                ASSERT_EQ(game.stuckWatch().verdict(), StuckWatch::Verdict::Clears) << "after " << pairs + 1;
            }
            ASSERT_TRUE(key(SDLK_h));
            game.settleBoardWatch();
            ASSERT_NE(board.hintPair().first, nullptr);
            EXPECT_TRUE(board.grid().canTakePair(board.hintPair().firstPos, board.hintPair().secondPos));
            EXPECT_FALSE(game.stuckWarning()->active());
        }
}

TEST_F(StuckPlay, WithATileChosenTheHintMarksItsPartner)
{
    deal(Player::NORMAL, 11);
    Board& board = *game.board();
    // A free tile with a partner that is not in the first pair of the way.
    game.settleBoardWatch();
    BoardSolver::Move way;
    ASSERT_TRUE(game.stuckWatch().nextPair(board.grid(), way));
    BrickPos chosen{};
    bool found = false;
    for (const auto& a : board.bricks())
        for (const auto& b : board.bricks())
            if (!found && a.pos != way.first && a.pos != way.second && a.pos != b.pos &&
                board.grid().canTakePair(a.pos, b.pos)) {
                chosen = a.pos;
                found = true;
            }
    ASSERT_TRUE(found);
    ASSERT_TRUE(clickAt(faceMiddle(chosen)));
    frame();
    ASSERT_TRUE(key(SDLK_h));
    game.settleBoardWatch();
    ASSERT_NE(board.hintPair().first, nullptr);
    EXPECT_TRUE(board.hintPair().firstPos == chosen || board.hintPair().secondPos == chosen)
        << "the hint left the chosen tile for another pair";
}

TEST_F(StuckPlay, TheFatalMoveIsToldAndTheWayBackUndoesExactlyThePairsSinceAndChargesThem)
{
    deal(Player::NORMAL, 5);
    ASSERT_TRUE(takeAFatalPair());
    const BrickGrid& grid = game.board()->grid();
    EXPECT_EQ(game.stuckWatch().verdict(), StuckWatch::Verdict::Stuck);
    EXPECT_EQ(game.stuckWatch().undosBack(), 1u);
    // Told at once, beside the board, with the way back on offer.
    StuckWarning& warning = *game.stuckWarning();
    ASSERT_TRUE(warning.active());
    EXPECT_EQ(warning.offer(), StuckWarning::Offer::WayBack);
    EXPECT_EQ(game.panel()->clearState(), Panel::ClearState::Stuck);
    EXPECT_TRUE(game.boardInPlay()) << "the warning does not stop play";
    // Played on regardless, the way back grows with every pair.
    ASSERT_TRUE(takeAnyPair());
    ASSERT_TRUE(takeAnyPair());
    const size_t back = game.stuckWatch().undosBack();
    EXPECT_EQ(back, 3u);
    // It leads to the last board that clears, and no further.
    EXPECT_EQ(BoardSolver(BoardSolver::snapshot(grid, back)).solve().verdict, BoardSolver::Verdict::Clears);
    EXPECT_EQ(BoardSolver(BoardSolver::snapshot(grid, back - 1)).solve().verdict, BoardSolver::Verdict::Stuck);
    // The warning's own button goes back, each pair charged as an undo.
    const int tiles = game.board()->tilesInPlay();
    const size_t depth = grid.undoDepth();
    const int undos = player.undosUsed();
    ASSERT_TRUE(clickAt(middleOf(warning.button().rect())));
    EXPECT_EQ(grid.undoDepth(), depth - back);
    EXPECT_EQ(game.board()->tilesInPlay(), tiles + 2 * int(back));
    EXPECT_EQ(player.undosUsed(), undos + int(back));
    frame();
    EXPECT_FALSE(warning.active()) << "known to clear at once";
    EXPECT_EQ(game.stuckWatch().verdict(), StuckWatch::Verdict::Clears);
    EXPECT_FALSE(key(SDLK_b)) << "nothing to go back to";
    game.settleBoardWatch();
    EXPECT_EQ(game.panel()->clearState(), Panel::ClearState::Clears);
}

TEST_F(StuckPlay, WithoutTheWarningOnlyTheNoMovesPopupOffersTheWayBack)
{
    const struct {
        int warn;
        bool warned;
    } cases[] = {{1, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("WarnWhenStuck = " + std::to_string(c.warn));
        player.setup().settings().warnWhenStuck = uint8_t(c.warn);
        deal(Player::EASY, 8);
        ASSERT_TRUE(takeAFatalPair());
        EXPECT_EQ(game.stuckWarning()->active(), c.warned);
        EXPECT_EQ(game.panel()->clearState(), c.warned ? Panel::ClearState::Stuck : Panel::ClearState::NotTold);
        EXPECT_EQ(key(SDLK_b), c.warned) << "B goes back only where the way back is offered";
        if (c.warned)
            continue;
        // Played on to the end of the pairs: the popup offers it.
        while (takeAnyPair()) {
        }
        const size_t depth = game.board()->grid().undoDepth();
        const size_t back = game.stuckWatch().undosBack();
        ASSERT_GT(back, 0u);
        // The last pair's click found no move left: the popup came at the
        // end of that frame, over a board that drew what the pair left.
        ASSERT_EQ(game.openScreen(), SplashScreen::kNoMovesWayBack);
        for (const auto& brick : game.board()->bricks())
            EXPECT_FALSE(brick.tile->dirty) << "a tile left undrawn under the popup";
        EXPECT_FALSE(game.boardInPlay());
        ASSERT_TRUE(key(SDLK_b));
        EXPECT_EQ(game.openScreen(), -1) << "the popup closes on the way back";
        EXPECT_EQ(game.board()->grid().undoDepth(), depth - back);
    }
}

}  // namespace
