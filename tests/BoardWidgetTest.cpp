#include "ui/CommandTarget.h"
#include "RecordingTarget.h"
#include "screens/Board.h"
#include "files/LayoutFile.h"
#include "screens/Tileset.h"
#include "rules/Random.h"

#include "SpriteParts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <SDL.h>

#include <algorithm>
#include <functional>

void PrintTo(const BrickPos& p, std::ostream* os)
{
    *os << "[" << int(p.layer) << "][" << int(p.row) << "][" << int(p.col) << "]";
}

namespace {

struct Place {
    int row, col, layer;
};

// The board as a widget: clicks in pixels, what it says, the sounds it
// tries, the events it posts and the owner it tells. The rules themselves
// are BrickGridTest's. A board of known bricks and faces; tiles 36 x 46
// (steps of 15 and 20).
class BoardWidget : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_Init(SDL_INIT_VIDEO); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override { testing::internal::CaptureStdout(); }
    void TearDown() override
    {
        // The game's lines are captured; a failure's report is among them.
        printed = testing::internal::GetCapturedStdout();
        if (HasFailure())
            std::fputs(printed.c_str(), stdout);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }

    void build(std::initializer_list<Place> places, std::vector<int32_t> pictures)
    {
        for (const Place& p : places)
            ASSERT_TRUE(board.placeBrick(p.row, p.col, p.layer)) << p.row << "," << p.col << "," << p.layer;
        board.setTileSize(36, 46);
        board.dealFaces(pictures);
        board.recomputeBlocking();
        board.buildDrawOrder();
    }
    Tile* at(int layer, int row, int col) { return board.cell(layer, row, col); }
    // Screen point at the middle of a brick's face.
    Point middle(int layer, int row, int col)
    {
        const Point corner = board.screenPosition(BrickPos{uint8_t(layer), uint8_t(row), uint8_t(col)});
        return Point(corner.x + 20, corner.y + 20);
    }
    // The pairs the board posted since the last look.
    int matchEvents()
    {
        int matches = 0;
        for (const std::string& posted : target.posted)
            matches += posted.compare(0, 10, "PairTaken ") == 0;
        target.posted.clear();
        return matches;
    }
    // How often the board said one thing at once.
    int told(const std::string& what) const
    {
        return int(std::count(target.requests.begin(), target.requests.end(), what));
    }
    std::string output()
    {
        std::string out = testing::internal::GetCapturedStdout();
        if (HasFailure())
            std::fputs(out.c_str(), stdout);
        testing::internal::CaptureStdout();
        return out;
    }

    RecordingTarget target;
    SpriteParts parts;
    Board board{0, 0, 1024, 600, parts.sprites, &target};
    std::string printed;
};

TEST_F(BoardWidget, SelectingMatchingAndMismatching)
{
    // Pictures 0 and 3 share a match group; 3 and 4 do not.
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}}, {0, 3, 4, 9});
    const Point a = middle(0, 0, 0);
    const Point b = middle(0, 4, 0);
    const Point c = middle(0, 8, 0);
    output();

    EXPECT_TRUE(board.click(a.x, a.y));
    EXPECT_EQ(at(0, 0, 0)->state, Tile::kSelected);
    EXPECT_TRUE(board.click(a.x, a.y)) << "clicking it again";
    EXPECT_EQ(at(0, 0, 0)->state, Tile::kInPlay);
    EXPECT_EQ(output(), "\tSELECTing brick [ 0,  0]\n\tDESELECTING brick [ 0,  0]\n");

    board.click(b.x, b.y);
    board.click(c.x, c.y);
    EXPECT_EQ(at(0, 4, 0)->state, Tile::kInPlay) << "a mismatch deselects the first";
    EXPECT_EQ(at(0, 8, 0)->state, Tile::kInPlay) << "and leaves the second unselected";
    // No sound was loaded here: the mismatch's knock says it could not play.
    const std::string mismatch = output();
    EXPECT_NE(mismatch.find("\tMis-matching bricks match# 3 and brick match# 4\n"
                            "FAIL: invalid move sound could not be played\n"),
              std::string::npos)
        << mismatch;

    board.click(a.x, a.y);
    board.click(b.x, b.y);
    EXPECT_EQ(at(0, 0, 0)->state, Tile::kRemoved);
    EXPECT_EQ(at(0, 4, 0)->state, Tile::kRemoved);
    EXPECT_EQ(board.tilesInPlay(), 2);
    EXPECT_EQ(board.undoDepth(), 1u);
    EXPECT_NE(output().find("\tMATCH Found bricks [ 0,  0] and brick [ 3,  0]\n"), std::string::npos);

    // The match is posted to the controller with both screen points.
    const Point first = board.screenPosition(BrickPos{0, 0, 0});
    const Point second = board.screenPosition(BrickPos{0, 4, 0});
    EXPECT_EQ(target.posted, (std::vector<std::string>{describe(request::PairTaken{first, second})}));
}

TEST_F(BoardWidget, BlockedClicksChangeNothingAndMissesAreNotHandled)
{
    build({{2, 4, 0}, {2, 6, 0}, {2, 8, 0}}, {8, 9, 10});
    const Point middleTile = middle(0, 2, 6);
    output();
    EXPECT_TRUE(board.click(middleTile.x, middleTile.y));
    EXPECT_EQ(at(0, 2, 6)->state, Tile::kInPlay);
    // No sound was loaded here, so the knock cannot play either.
    EXPECT_EQ(output(), "\tHIT brick # 9 that is covered or blocked\n"
                        "FAIL: invalid tile selection sound could not be played\n");
    EXPECT_FALSE(board.click(1000, 590));
    EXPECT_EQ(output(), "\tMISS brick\n");
}

TEST_F(BoardWidget, TheHitTestLooksThroughRemovedTilesAndReachesLeftOfTheGrid)
{
    build({{0, 0, 0}, {0, 0, 1}, {6, 0, 0}, {10, 0, 0}}, {8, 9, 8, 10});
    BrickPos pos;
    const Point origin = board.layoutOffset();
    Tile* top = board.hitTest(10 + 6, 10 - 6, pos);
    ASSERT_EQ(top, at(1, 0, 0));
    at(1, 0, 0)->state = Tile::kRemoved;
    EXPECT_EQ(board.hitTest(10 + 6, 10 - 6, pos), at(0, 0, 0)) << "through the removed tile";
    EXPECT_EQ(pos, (BrickPos{0, 0, 0}));
    // Less than half a step left of column 0 still lands in column 0.
    EXPECT_EQ(board.hitTest(-10, 10, pos), at(0, 0, 0));
    EXPECT_EQ(board.hitTest(-16, 10, pos), nullptr);
    (void)origin;
}

TEST_F(BoardWidget, NoMovesIsNoticedAndTheWatchSlowsDown)
{
    // After the two 8s go, 9, 10 and 11 have no partner between them.
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {8, 2, 0}, {8, 4, 0}}, {8, 8, 9, 10, 11});
    EXPECT_FALSE(board.noMovesLeft());
    EXPECT_EQ(board.freePairs(), 1);
    const Point a = middle(0, 0, 0);
    const Point b = middle(0, 4, 0);
    board.click(a.x, a.y);
    EXPECT_EQ(board.freePairs(), 1) << "a selection takes nothing";
    board.click(b.x, b.y);
    EXPECT_EQ(told("NoMovesLeft"), 1);
    EXPECT_TRUE(board.noMovesLeft());
    EXPECT_EQ(board.freePairs(), 0) << "counted again after the match";
    EXPECT_EQ(board.checkInterval(), Board::kNoMovesInterval);
    // With a move back on the board the watch looks every three seconds.
    ASSERT_TRUE(board.undo());
    EXPECT_EQ(board.freePairs(), 1) << "and after the undo";
    Tileset pool{parts.sprites};
    board.shuffleTiles(pool, 1);
    EXPECT_EQ(board.checkInterval(), Board::kCheckInterval);
}

TEST_F(BoardWidget, ClearingTheLastPairTellsTheOwner)
{
    build({{0, 0, 0}, {4, 0, 0}}, {20, 20});
    const Point a = middle(0, 0, 0);
    const Point b = middle(0, 4, 0);
    board.click(a.x, a.y);
    board.click(b.x, b.y);
    EXPECT_EQ(target.requests, (std::vector<std::string>{"BoardCleared", "NoMovesLeft"}))
        << "an empty board has no moves either; the controller ignores it";
    EXPECT_EQ(board.checkInterval(), Board::kNoMovesInterval);
}

TEST_F(BoardWidget, TheEasyReshuffleDealsFromTheTilesetsPool)
{
    const struct {
        int tiles;
        std::vector<int32_t> faces;
    } cases[] = {
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}},
    };
    for (const auto& c : cases) {
        Board local(0, 0, 1024, 600, parts.sprites);
        for (int i = 0; i < c.tiles; ++i)
            local.placeBrick(0, 2 * i, 0);
        local.setTileSize(36, 46);
        local.dealFaces(std::vector<int32_t>(size_t(c.tiles), 30));
        Tileset pool{parts.sprites};
        pool.buildPool(144);
        local.random().seed(7);
        local.shuffleTiles(pool, 0);
        std::vector<int32_t> faces;
        for (const auto& brick : local.bricks())
            faces.push_back(brick.tile->picture);
        std::sort(faces.begin(), faces.end());
        EXPECT_EQ(faces, c.faces) << c.tiles << " tiles";
    }
}

TEST_F(BoardWidget, UndoSaysWhatItDoes)
{
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {12, 0, 0}}, {8, 8, 9, 9});
    output();
    EXPECT_FALSE(board.undo());
    EXPECT_EQ(output(), "WARNING: Call to undo, when there are no moves in stack...\n");
    board.click(middle(0, 0, 0).x, middle(0, 0, 0).y);
    board.click(middle(0, 4, 0).x, middle(0, 4, 0).y);
    board.click(middle(0, 8, 0).x, middle(0, 8, 0).y);
    output();
    ASSERT_TRUE(board.undo());
    EXPECT_EQ(output(), "\tDESELECTING brick [ 9,  3]\n") << "the selection goes first";
    EXPECT_EQ(board.tilesInPlay(), 4);
}

TEST_F(BoardWidget, AHintWithNothingToShowKnocks)
{
    build({{0, 0, 0}, {4, 0, 0}}, {8, 9});
    output();
    EXPECT_FALSE(board.hint());
    EXPECT_EQ(output(), "FAIL: invalid move sound could not be played\n");
}

TEST_F(BoardWidget, TakePairSaysAndAnnouncesWhatTwoClicksWould)
{
    build({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, {8, 8, 9});
    board.click(middle(0, 8, 0).x, middle(0, 8, 0).y);
    output();
    EXPECT_FALSE(board.takePair(BrickPos{0, 0, 0}, BrickPos{0, 8, 0})) << "no match";
    EXPECT_EQ(output(), "");
    ASSERT_TRUE(board.takePair(BrickPos{0, 0, 0}, BrickPos{0, 4, 0}));
    EXPECT_EQ(output(), "\tDESELECTING brick [ 9,  3]\n"
                        "\tSELECTing brick [ 8,  2]\n"
                        "\tMATCH Found bricks [ 8,  2] and brick [ 8,  2]\n"
                        "FAIL: Valid move sound could not be played\n");
    EXPECT_EQ(matchEvents(), 1);
}

TEST_F(BoardWidget, TheSolvableSwitchDealsByPlayingTheLayoutBackwards)
{
    // Same seed, same layout: the board deals exactly what the rules' own
    // solvable deal gives, and without the switch the plain deal.
    for (const bool solvable : {true, false}) {
        Board local(0, 0, 1024, 600, parts.sprites);
        local.placeBuiltInLayout();
        local.solvableDeals = solvable;
        Tileset pool{parts.sprites};
        pool.buildPool(int(local.bricks().size()));
        local.random().seed(99);
        local.assignTiles(pool);

        Random same(99);
        BrickGrid expected(same);
        expected.placeBuiltInLayout();
        const std::vector<Face> faces = BrickGrid::orderedPool(int(expected.bricks().size()));
        if (solvable)
            ASSERT_TRUE(expected.dealSolvable(faces));
        else
            expected.deal(faces);
        for (size_t i = 0; i < expected.bricks().size(); ++i)
            ASSERT_EQ(local.bricks()[i].tile->picture, expected.bricks()[i].tile->picture)
                << (solvable ? "solvable" : "plain") << " deal, brick " << i;
    }
}

TEST_F(BoardWidget, HoverFollowsThePointerOverTiles)
{
    build({{0, 0, 0}, {0, 2, 0}}, {8, 9});
    const Point a = middle(0, 0, 0);
    EXPECT_TRUE(board.hover(a.x, a.y));
    EXPECT_TRUE(board.hovered(at(0, 0, 0)));
    const Point b = middle(0, 0, 2);
    EXPECT_TRUE(board.hover(b.x, b.y));
    EXPECT_FALSE(board.hovered(at(0, 0, 0)));
    EXPECT_TRUE(board.hovered(at(0, 0, 2)));
    // Off the board (onto the panel below it): no tile keeps the hover.
    EXPECT_FALSE(board.hover(b.x, board.rect().y + board.rect().h + 5));
    EXPECT_FALSE(board.hovered(at(0, 0, 2)));
}

TEST_F(BoardWidget, TheKeyboardCursorStepsBetweenFreeTilesAndPicksAsAClickWould)
{
    // A row of three, and a fourth below the first. 8 goes with 8, 9 with 9.
    build({{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {4, 0, 0}}, {8, 9, 9, 8});
    using D = BrickGrid::Direction;
    // The places of the tiles that answer yes.
    auto placesOf = [this](const std::function<bool(const Tile*)>& yes) {
        std::vector<BrickPos> places;
        for (const auto& brick : board.bricks())
            if (yes(brick.tile))
                places.push_back(brick.pos);
        return places;
    };
    auto hovered = [&] { return placesOf([this](const Tile* tile) { return board.hovered(tile); }); };
    auto marked = [&] { return placesOf([](const Tile* tile) { return tile->dirty != 0; }); };
    const BrickPos first{0, 0, 0}, middleOfRow{0, 0, 2}, endOfRow{0, 0, 4}, below{0, 4, 0};

    // The pointer rests on the blocked middle tile: the cursor shows on the
    // free tile nearest the top-left instead, and takes the hover picture.
    const Point blocked = middle(0, 0, 2);
    board.hover(blocked.x, blocked.y);
    for (const auto& brick : board.bricks())
        brick.tile->dirty = 0;
    EXPECT_FALSE(board.pickAtCursor()) << "no cursor yet";
    ASSERT_TRUE(board.moveCursor(D::Right));
    EXPECT_TRUE(board.cursorShown());
    EXPECT_EQ(hovered(), std::vector<BrickPos>{first});
    EXPECT_EQ(marked(), std::vector<BrickPos>{middleOfRow}) << "only the tile that lost the hover is redrawn";
    EXPECT_FALSE(board.moveCursor(D::Left)) << "nothing lies that way";
    EXPECT_EQ(hovered(), std::vector<BrickPos>{first});

    // Enter takes tiles with the same words, sounds and event as clicks.
    output();
    ASSERT_TRUE(board.moveCursor(D::Down));
    EXPECT_EQ(hovered(), std::vector<BrickPos>{below});
    EXPECT_TRUE(board.pickAtCursor());
    EXPECT_EQ(at(0, 4, 0)->state, Tile::kSelected);
    ASSERT_TRUE(board.moveCursor(D::Up));
    EXPECT_TRUE(board.pickAtCursor());
    EXPECT_EQ(board.tilesInPlay(), 2);
    const std::string byKeys = output();
    EXPECT_EQ(byKeys, "\tSELECTing brick [ 8,  2]\n"
                      "\tMATCH Found bricks [ 8,  2] and brick [ 8,  2]\n"
                      "FAIL: Valid move sound could not be played\n");
    EXPECT_EQ(matchEvents(), 1);

    // The cursor stays where its tile was taken, and steps on from there.
    EXPECT_FALSE(board.pickAtCursor()) << "no tile in play there";
    ASSERT_TRUE(board.moveCursor(D::Right));
    EXPECT_EQ(hovered(), std::vector<BrickPos>{middleOfRow}) << "the row's middle is its free left end now";
    // Put back, the pair closes it in again: Enter knocks as a click does.
    ASSERT_TRUE(board.undo());
    output();
    EXPECT_TRUE(board.pickAtCursor());
    EXPECT_EQ(at(0, 0, 2)->state, Tile::kInPlay);
    EXPECT_EQ(output(), "\tHIT brick # 9 that is covered or blocked\n"
                        "FAIL: invalid tile selection sound could not be played\n");

    // A pointer that moves hides the cursor and takes the hover back.
    const Point end = middle(0, 0, 4);
    board.hover(end.x, end.y);
    EXPECT_FALSE(board.cursorShown());
    EXPECT_FALSE(board.hovered(at(0, 0, 2)));
    EXPECT_FALSE(board.pickAtCursor());
    EXPECT_EQ(at(0, 0, 4)->state, Tile::kInPlay);
    // Shown again on the free tile under the pointer, without a step.
    ASSERT_TRUE(board.moveCursor(D::Down));
    EXPECT_EQ(board.hoverPos(), endOfRow);
    EXPECT_TRUE(board.hovered(at(0, 0, 4)));

    board.clearBoard();
    EXPECT_FALSE(board.cursorShown()) << "a new board starts without the cursor";
    EXPECT_FALSE(board.moveCursor(D::Down)) << "nor is there a tile for it";
}

}  // namespace
