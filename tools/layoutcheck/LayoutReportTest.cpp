// layoutcheck's verdicts: layouts built to break one rule each must fail on
// that rule, and a plain good one must pass with the right figures.
#include "LayoutReport.h"

#include "files/Format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Brick {
    int layer, row, col;
};

// The kmahjongg-layout-v1 text of these bricks: 16 lines per layer.
std::string layoutText(const std::vector<Brick>& bricks)
{
    int layers = 0;
    for (const Brick& b : bricks)
        layers = std::max(layers, b.layer + 1);
    std::vector<std::string> lines(size_t(layers) * 16, std::string(32, '.'));
    for (const Brick& b : bricks) {
        std::string* top = &lines[size_t(b.layer * 16 + b.row)];
        (*top)[size_t(b.col)] = '1';
        (*top)[size_t(b.col) + 1] = '2';
        (top + 1)->at(size_t(b.col)) = '4';
        (top + 1)->at(size_t(b.col) + 1) = '3';
    }
    std::string text = "kmahjongg-layout-v1\n";
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Two full layers of 8 rows x 9 tiles: 144 bricks, 16 free (row ends).
std::vector<Brick> slab()
{
    std::vector<Brick> bricks;
    for (int layer = 0; layer < 2; ++layer)
        for (int row = 0; row <= 14; row += 2)
            for (int col = 0; col <= 16; col += 2)
                bricks.push_back({layer, row, col});
    return bricks;
}

std::string withoutLast(int n)
{
    auto bricks = slab();
    bricks.resize(bricks.size() - size_t(n));
    return layoutText(bricks);
}

std::string withExtra()
{
    auto bricks = slab();
    bricks.push_back({2, 0, 0});
    bricks.push_back({2, 4, 0});
    return layoutText(bricks);
}

// The board's whole width on layer 0, and a tower of seven at its right
// end: centred, the tower pokes out of the right and top edges.
std::string tooWide()
{
    std::vector<Brick> bricks;
    for (int row = 0; row <= 14; row += 2)
        for (int col = 0; col <= 30; col += 2)
            bricks.push_back({0, row, col});
    for (int layer = 1; layer < 8; ++layer)
        bricks.push_back({layer, 0, 30});
    for (int col = 0; col <= 16; col += 2)
        bricks.push_back({1, 8, col});
    return layoutText(bricks);
}

// A tower of three and a lone tile: after the two free ones go, the middle
// of the tower is the only tile left that is free.
std::string stuck()
{
    return layoutText({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 10}});
}

struct Case {
    const char* name;
    std::string text;
    bool ok;
    const char* problem;  // a word of the expected complaint
};

class Verdicts : public ::testing::TestWithParam<Case> {};

TEST_P(Verdicts, NameTheFault)
{
    const Case& c = GetParam();
    const std::string path = ::testing::TempDir() + "/" + c.name + ".layout";
    {
        std::ofstream out(path);
        out << c.text;
    }
    const LayoutReport report = examineLayout(path, Geometry());
    std::remove(path.c_str());
    EXPECT_EQ(report.ok(), c.ok) << describe(report);
    if (c.problem[0] != '\0') {
        std::string all;
        for (const std::string& p : report.problems)
            all += p + "\n";
        EXPECT_NE(all.find(c.problem), std::string::npos) << "expected '" << c.problem << "' in:\n" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, Verdicts,
    ::testing::Values(Case{"good", layoutText(slab()), true, ""},
                      Case{"short", withoutLast(2), false, "142 bricks"},
                      Case{"odd", withoutLast(1), false, "odd number"},
                      Case{"long", withExtra(), false, "146 bricks"},
                      Case{"overlap", "kmahjongg-layout-v1\n11..\n", false, "overlaps existing brick"},
                      Case{"badchar", "kmahjongg-layout-v1\n..x.\n", false, "bad character"},
                      Case{"header", "kmahjongg-layout-v2\n1\n", false, "not a valid kmahjongg layout"},
                      Case{"rowfifteen", "kmahjongg-layout-v1\n" + std::string(15, '\n') + "1\n", false,
                           "out of bounds"},
                      Case{"wide", tooWide(), false, "the board is 1024 x 600"},
                      Case{"stuck", stuck(), false, "no removal order"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Figures, OfAPlainSlab)
{
    const std::string path = ::testing::TempDir() + "/slab.layout";
    {
        std::ofstream out(path);
        out << layoutText(slab());
    }
    const LayoutReport r = examineLayout(path, Geometry());
    std::remove(path.c_str());
    EXPECT_EQ(r.bricks, 144);
    EXPECT_EQ(r.layers, 2);
    EXPECT_EQ(std::make_tuple(r.rowMin, r.rowMax, r.colMin, r.colMax), std::make_tuple(0, 14, 0, 16));
    // Only the two ends of each of the top layer's 8 rows are free.
    EXPECT_EQ(r.freeAtStart, 16);
    EXPECT_TRUE(r.fits);
    EXPECT_TRUE(r.solvable);
    // The board centres the 17 half columns of anchors 0-16: (1024 - 17 x 29) / 2
    // = 265; the last column starts 16 x 29 further on, its layer-1 tile 6
    // pixels to the right again, and is 64 wide.
    EXPECT_EQ(r.left, 265);
    EXPECT_EQ(r.right, 265 + 16 * 29 + 6 + 64);
}

// The solver is timed on deals only of a layout that can be cleared, and
// only as many as asked for; every one of them it clears.
TEST(Figures, TheSolverOnSolvableDeals)
{
    const struct {
        const char* name;
        std::string text;
        int deals;
        int tried;
    } cases[] = {
        {"slab", layoutText(slab()), 3, 3},
        {"slab-no-deals", layoutText(slab()), 0, 0},
        {"tower", stuck(), 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = ::testing::TempDir() + "/" + c.name + ".layout";
        {
            std::ofstream out(path);
            out << c.text;
        }
        const LayoutReport r = examineLayout(path, Geometry(), c.deals);
        std::remove(path.c_str());
        EXPECT_EQ(r.dealsTried, c.tried);
        EXPECT_EQ(r.dealsCleared, c.tried);
        EXPECT_EQ(r.dealsUnknown, 0);
        EXPECT_LE(r.meanMs, r.slowestMs);
        const bool named = describe(r).find(Format::str("solver cleared %d/%d deals", c.tried, c.tried)) !=
                           std::string::npos;
        EXPECT_EQ(named, c.tried > 0) << describe(r);
    }
}

TEST(Figures, AMissingFileIsAProblemNotACrash)
{
    const LayoutReport r = examineLayout(::testing::TempDir() + "/no-such.layout", Geometry());
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.problems.front().find("cannot be opened"), std::string::npos);
}

}  // namespace
