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
        // What a quit keeps goes to the test's own folder.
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
    bool key(SDLKey sym, SDLMod mod = KMOD_NONE)
    {
        Diagnostics::Silence quiet;
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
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

// Undo and redo by their keys, in any order, against the figures they
// leave: a redo gives back its undo's charge and nothing more, so the score
// in sum never moves by undoing and redoing, and a new move ends the redos.
TEST_F(StuckPlay, UndoAndRedoInAnyOrderNeverChangeTheScoreInSum)
{
    const SDLMod ctrl = KMOD_LCTRL;
    const SDLMod ctrlShift = SDLMod(KMOD_LCTRL | KMOD_LSHIFT);
    // Keys: u undo, y redo, Y Ctrl+Y, Z Ctrl+Shift+Z, z plain Z (nothing),
    // p a pair taken by the hint, r a reshuffle.
    const struct {
        const char* keys;
        size_t undoDepth, redoDepth;
        int charges;  // undo charges left standing
    } cases[] = {
        {"uy", 3, 0, 0},
        {"uuuyyy", 3, 0, 0},
        {"uuy", 2, 1, 1},
        {"y", 3, 0, 0},
        {"uYuZ", 3, 0, 0},
        {"uz", 2, 1, 1},
        {"uuuuyyyyy", 3, 0, 0},
        {"uyuyuy", 3, 0, 0},
        {"upy", 3, 0, 1},
        {"uury", 1, 0, 2},
        {"uuyuyy", 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        deal(Player::NORMAL, 21);
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(followTheHint());
        const BrickGrid& grid = game.board()->grid();
        const int32_t points = player.levelPoints();
        const int32_t undos = player.undosUsed();
        const int tiles = grid.tilesInPlay();
        int pairs = 0;
        for (const char* k = c.keys; *k != '\0'; ++k) {
            switch (*k) {
            case 'u': key(SDLK_u); break;
            case 'y': key(SDLK_y); break;
            case 'Y': ASSERT_TRUE(key(SDLK_y, ctrl)); break;
            case 'Z': ASSERT_TRUE(key(SDLK_z, ctrlShift)); break;
            case 'z': EXPECT_FALSE(key(SDLK_z)); break;
            case 'p': {
                ASSERT_TRUE(followTheHint());
                ++pairs;
                break;
            }
            case 'r': ASSERT_TRUE(key(SDLK_r)); break;
            }
            frame();
        }
        const int charge = 60;  // an undo on Normal; a pair scores as much
        EXPECT_EQ(grid.undoDepth(), c.undoDepth);
        EXPECT_EQ(grid.redoDepth(), c.redoDepth);
        EXPECT_EQ(player.undosUsed(), undos + c.charges);
        EXPECT_EQ(player.levelPoints(), points - charge * c.charges + charge * pairs);
        EXPECT_EQ(grid.tilesInPlay(), tiles + 2 * (3 - int(c.undoDepth)));
    }
}

// The way back's undos go onto the redo list as plain undos do: redone,
// each gives back its charge, and the watch knows the board for stuck
// again, the warning and its offer as before.
TEST_F(StuckPlay, TheWayBackIsRedoneWithItsChargesAndTheWatchKnowsTheBoardAgain)
{
    deal(Player::NORMAL, 5);
    ASSERT_TRUE(takeAFatalPair());
    ASSERT_TRUE(takeAnyPair());
    const BrickGrid& grid = game.board()->grid();
    const size_t back = game.stuckWatch().undosBack();
    ASSERT_EQ(back, 2u);
    const size_t depth = grid.undoDepth();
    const int32_t points = player.levelPoints();
    const int32_t undos = player.undosUsed();
    ASSERT_TRUE(key(SDLK_b));
    frame();
    EXPECT_EQ(grid.redoDepth(), back);
    EXPECT_EQ(player.undosUsed(), undos + int(back));
    EXPECT_FALSE(game.stuckWarning()->active());
    for (size_t k = 0; k < back; ++k) {
        ASSERT_TRUE(key(SDLK_y));
        frame();
    }
    EXPECT_EQ(grid.undoDepth(), depth);
    EXPECT_EQ(grid.redoDepth(), 0u);
    EXPECT_EQ(player.undosUsed(), undos);
    EXPECT_EQ(player.levelPoints(), points);
    game.settleBoardWatch();
    EXPECT_EQ(game.stuckWatch().verdict(), StuckWatch::Verdict::Stuck);
    EXPECT_EQ(game.stuckWatch().undosBack(), back);
    ASSERT_TRUE(game.stuckWarning()->active());
    EXPECT_EQ(game.stuckWarning()->offer(), StuckWarning::Offer::WayBack);
    // One undo and its redo: still stuck, the way back as long.
    ASSERT_TRUE(key(SDLK_u));
    frame();
    ASSERT_TRUE(key(SDLK_y));
    frame();
    game.settleBoardWatch();
    EXPECT_EQ(game.stuckWatch().verdict(), StuckWatch::Verdict::Stuck);
    EXPECT_EQ(game.stuckWatch().undosBack(), back);
    EXPECT_EQ(game.panel()->clearState(), Panel::ClearState::Stuck);
}

}  // namespace
