// The reshuffles place their faces so that the board can be cleared when
// any placement can: small boards where one pairing of places clears, or
// none, and boards of the built-in layout in the middle of play, checked by
// the solver. Every random number comes from a generator seeded here.
#include "rules/BoardSolver.h"
#include "rules/BrickGrid.h"
#include "rules/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

enum class Kind { Easy, Exact };

const char* nameOf(Kind kind)
{
    return kind == Kind::Easy ? "easy" : "exact";
}

void reshuffle(BrickGrid& grid, Kind kind)
{
    if (kind == Kind::Easy)
        grid.reshuffleEasy(BrickGrid::orderedPool(144));
    else
        grid.reshuffleExact();
}

std::vector<Face> facesInPlay(const BrickGrid& grid)
{
    std::vector<Face> faces;
    for (const auto& brick : grid.bricks())
        if (brick.tile->live())
            faces.push_back(Face{brick.tile->picture, brick.tile->match});
    return faces;
}

std::vector<Face> sorted(std::vector<Face> faces)
{
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) {
        return std::tie(a.match, a.picture) < std::tie(b.match, b.picture);
    });
    return faces;
}

// The faces the reshuffle may use: those in play, or the pool's first slots.
std::vector<Face> expectedFaces(const BrickGrid& grid, Kind kind)
{
    if (kind == Kind::Exact)
        return sorted(facesInPlay(grid));
    std::vector<Face> pool = BrickGrid::orderedPool(144);
    pool.resize(size_t(grid.tilesInPlay()));
    return sorted(pool);
}

const char* verdictOf(const BrickGrid& grid)
{
    switch (BoardSolver(grid).solve().verdict) {
    case BoardSolver::Verdict::Clears:
        return "clears";
    case BoardSolver::Verdict::Stuck:
        return "stuck";
    case BoardSolver::Verdict::Unknown:
        break;
    }
    return "unknown";
}

std::string pictures(const std::vector<Face>& faces)
{
    std::string text;
    for (const Face& face : faces)
        text += std::to_string(face.picture) + " ";
    return text;
}

// ------------------------------------------------------------ small boards

struct Place {
    int row, col, layer;
};

struct SmallBoard {
    const char* name;
    Kind kind;
    std::vector<Place> places;
    std::vector<int32_t> pictures;
    bool clearable;
    // Places (indices into `places`) that must share a match number in
    // the one pairing that clears.
    std::vector<std::pair<int, int>> mustMatch;
};

std::vector<Place> towers(int height, std::vector<int> cols)
{
    std::vector<Place> places;
    for (int col : cols)
        for (int layer = 0; layer < height; ++layer)
            places.push_back(Place{0, col, layer});
    return places;
}

// A tower nine high and nine loose tiles: each tile of the tower can only
// go with a loose one, so a tile taken at random fails nearly every time.
std::vector<Place> tallTowerAndLooseTiles()
{
    std::vector<Place> places = towers(9, {0});
    for (int row = 0; row <= 14; row += 2)
        places.push_back(Place{row, 10, 0});
    places.push_back(Place{0, 20, 0});
    return places;
}

const std::vector<SmallBoard>& smallBoards()
{
    // Towers are listed bottom first: tower A is 0..h-1, tower B h..2h-1.
    static const std::vector<SmallBoard> boards = {
        {"two towers of three", Kind::Exact, towers(3, {0, 8}), {0, 2, 8, 8, 15, 15}, true,
         {{2, 5}, {1, 4}, {0, 3}}},
        {"two towers of three", Kind::Easy, towers(3, {0, 8}), {20, 20, 21, 21, 22, 22}, true,
         {{2, 5}, {1, 4}, {0, 3}}},
        {"a row of six", Kind::Exact, {{4, 0, 0}, {4, 2, 0}, {4, 4, 0}, {4, 6, 0}, {4, 8, 0}, {4, 10, 0}},
         {1, 3, 9, 9, 12, 12}, true, {{0, 5}, {1, 4}, {2, 3}}},
        {"a row of four under a tile on each end", Kind::Easy,
         {{4, 0, 0}, {4, 2, 0}, {4, 4, 0}, {4, 6, 0}, {4, 0, 1}, {4, 6, 1}}, {9, 9, 10, 10, 11, 11}, true,
         {{4, 5}, {0, 3}, {1, 2}}},
        {"a tall tower and loose tiles", Kind::Exact, tallTowerAndLooseTiles(),
         {8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16}, true, {}},
        {"a tower of four", Kind::Exact, towers(4, {0}), {8, 8, 9, 9}, false, {}},
        {"a tower of four", Kind::Easy, towers(4, {0}), {8, 8, 9, 9}, false, {}},
        {"a tower of three and a loose tile", Kind::Exact, {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 8, 0}},
         {8, 8, 9, 9}, false, {}},
        {"a row of four, no two alike", Kind::Exact, {{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}},
         {8, 9, 10, 11}, false, {}},
    };
    return boards;
}

TEST(Reshuffle, FindsThePairingThatClearsASmallBoardOrStillShufflesOne)
{
    for (const SmallBoard& board : smallBoards()) {
        SCOPED_TRACE(std::string(board.name) + ", " + nameOf(board.kind));
        std::set<std::string> arrangements;
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            Random random{seed};
            BrickGrid grid(random);
            for (const Place& p : board.places)
                ASSERT_EQ(grid.placeBrick(p.row, p.col, p.layer), BrickGrid::Placement::Placed);
            grid.dealFaces(board.pictures);
            grid.recomputeBlocking();
            const std::vector<Face> faces = expectedFaces(grid, board.kind);

            reshuffle(grid, board.kind);

            EXPECT_EQ(sorted(facesInPlay(grid)), faces) << "seed " << seed;
            const auto& bricks = grid.bricks();
            for (const auto& pair : board.mustMatch)
                EXPECT_EQ(bricks[size_t(pair.first)].tile->match, bricks[size_t(pair.second)].tile->match)
                    << "places " << pair.first << " and " << pair.second << ", seed " << seed;
            EXPECT_STREQ(verdictOf(grid), board.clearable ? "clears" : "stuck")
                << "seed " << seed << ": " << pictures(facesInPlay(grid));
            arrangements.insert(pictures(facesInPlay(grid)));
        }
        EXPECT_GT(arrangements.size(), 1u) << "twelve seeds, one arrangement: the faces are not shuffled";
    }
}

// --------------------------------------------------- the built-in layout

struct InPlay {
    Kind kind;
    uint32_t seed;
    int pairs;  // taken before the reshuffle, the first the hint offers
};

// The tiles on the board and everything about them a reshuffle must not
// touch but the faces in play.
struct Standing {
    std::vector<bool> live;
    std::vector<Face> takenFaces;
    std::vector<std::tuple<const Tile*, const Tile*, int, int>> undo;

    bool operator==(const Standing& o) const
    {
        return live == o.live && takenFaces == o.takenFaces && undo == o.undo;
    }
};

Standing standing(const BrickGrid& grid)
{
    Standing s;
    for (const auto& brick : grid.bricks()) {
        s.live.push_back(brick.tile->live());
        if (!brick.tile->live())
            s.takenFaces.push_back(Face{brick.tile->picture, brick.tile->match});
    }
    auto place = [](const BrickPos& p) { return (p.layer * 100 + p.row) * 100 + p.col; };
    for (size_t k = 0; k < grid.undoDepth(); ++k) {
        const BrickPair& pair = grid.undoEntry(k);
        s.undo.emplace_back(pair.first, pair.second, place(pair.firstPos), place(pair.secondPos));
    }
    return s;
}

// Dealt so that it clears, then played by the hint until `pairs` are taken
// or no move is left, with one free tile selected at the end.
void playInto(BrickGrid& grid, int pairs)
{
    grid.placeBuiltInLayout();
    ASSERT_TRUE(grid.dealSolvable(BrickGrid::orderedPool(144)));
    for (int k = 0; k < pairs && grid.hint(); ++k)
        ASSERT_TRUE(grid.takePair(grid.hintPair().firstPos, grid.hintPair().secondPos));
    grid.clearHint();
    BrickPos free;
    if (grid.firstFreeTile(free))
        grid.pick(free);
}

TEST(Reshuffle, LeavesABoardInPlayThatClears)
{
    // 72 pairs: played until no move is left.
    const InPlay cases[] = {
        {Kind::Exact, 1, 0},   {Kind::Exact, 2, 12},  {Kind::Exact, 4, 72}, {Kind::Exact, 11, 72},
        {Kind::Exact, 18, 72}, {Kind::Easy, 6, 0},    {Kind::Easy, 7, 20},  {Kind::Easy, 24, 72},
        {Kind::Easy, 23, 72},  {Kind::Easy, 2, 72},
    };
    for (const InPlay& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.kind)) + ", seed " + std::to_string(c.seed) + ", " +
                     std::to_string(c.pairs) + " pairs");
        Random random{c.seed};
        BrickGrid grid(random);
        playInto(grid, c.pairs);
        const Standing before = standing(grid);
        const std::vector<Face> faces = expectedFaces(grid, c.kind);
        const int tiles = grid.tilesInPlay();
        const uint64_t changes = grid.changes();

        reshuffle(grid, c.kind);

        EXPECT_EQ(grid.selection().first, nullptr);
        for (const auto& brick : grid.bricks())
            EXPECT_NE(brick.tile->state, Tile::kSelected) << "a tile still looks selected";
        EXPECT_TRUE(standing(grid) == before) << "the tiles in play, the taken tiles or the undo stack moved";
        EXPECT_EQ(grid.tilesInPlay(), tiles);
        EXPECT_NE(grid.changes(), changes);
        EXPECT_EQ(sorted(facesInPlay(grid)), faces);

        std::vector<std::pair<int, uint8_t>> flags;
        for (const auto& brick : grid.bricks())
            flags.emplace_back(brick.tile->covered, brick.tile->blocked);
        const std::vector<Face> placed = facesInPlay(grid);
        EXPECT_STREQ(verdictOf(grid), "clears");
        grid.recomputeBlocking();
        std::vector<std::pair<int, uint8_t>> worked;
        for (const auto& brick : grid.bricks())
            worked.emplace_back(brick.tile->covered, brick.tile->blocked);
        EXPECT_EQ(flags, worked) << "the free flags are not those of the board as it stands";

        // The same seed and the same play give the same reshuffle.
        Random again{c.seed};
        BrickGrid twin(again);
        playInto(twin, c.pairs);
        reshuffle(twin, c.kind);
        EXPECT_EQ(facesInPlay(twin), placed);
    }
}

}  // namespace
