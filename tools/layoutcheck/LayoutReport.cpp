/*
 * Examines one board layout file and gathers measurements and a list of problems in a report.
 * examineLayout reads the file with the game's own reader, measures the bricks and their place on
 * screen, then has RemovalSearch look for a way to clear the board with every face alike. If one
 * exists and deals were asked for, solveDeals times the game's solver on seeded deals and replays
 * its answers. The stages share one grid, so each has to leave it fit for the next, and a stage
 * that cannot go on returns the report as far as it got. describe condenses the result into one
 * line of text.
 */
#include "LayoutReport.h"

#include "files/StructuredStorage.h"
#include "screens/Board.h"
#include "ui/SpriteManager.h"
#include "files/LayoutFile.h"
#include "files/Diagnostics.h"
#include "files/Format.h"
#include "rules/BoardSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

namespace {

// Depth-first search for an order in which the whole board can be taken
// two free tiles at a time. Every tile wears the same face, so any two free
// tiles make a pair and only the positions matter. The moves go through the
// grid's own takePair and undo, so "free" means exactly what it means in
// play.
class RemovalSearch {
public:
    // Counts positions entered, repeats included, and bounds the time spent on a hard board.
    static constexpr long kBudget = 200000;
    // Pairs are formed from this many of the most promising free tiles.
    static constexpr size_t kCandidates = 8;

    explicit RemovalSearch(BrickGrid& grid) : grid_(grid) {}

    // Searches from the grid's present state and leaves it as it was, because each pair taken is
    // undone on the way out, even along a successful line.
    bool run()
    {
        seen_.clear();
        nodes_ = 0;
        return explore();
    }
    bool gaveUp() const { return nodes_ >= kBudget; }
    long nodes() const { return nodes_; }

private:
    // One character a brick, '1' while it is in play. Faces are alike, so this says all that
    // matters about a position, and two orders of removal that leave the same tiles give the same
    // key.
    std::string key() const
    {
        std::string k(grid_.bricks().size(), '0');
        for (size_t i = 0; i < grid_.bricks().size(); ++i)
            if (grid_.bricks()[i].tile->live())
                k[i] = '1';
        return k;
    }

    // High tiles first (they hold others down), then tiles in crowded rows
    // (taking an end opens the next one).
    int weight(const BrickGrid::Brick& brick) const
    {
        const BrickPos& p = brick.pos;
        int sameRow = 0;
        // Rows less than two apart count as one, and the brick counts itself. Layers weigh far
        // more: a tile on layer 2 among 5 scores 2005 and goes ahead of one on layer 1 among 12,
        // with 1012.
        for (const auto& other : grid_.bricks())
            if (other.tile->live() && other.pos.layer == p.layer && std::abs(int(other.pos.row) - int(p.row)) < 2)
                ++sameRow;
        return p.layer * 1000 + sameRow;
    }

    // Returns true once no tiles are left. False means that no line tried from here cleared the
    // board, not that none exists, since at most 8 free tiles, or 28 pairs, are tried at each
    // position.
    bool explore()
    {
        if (grid_.tilesInPlay() == 0)
            return true;
        // A position seen before has already failed, as a success would have ended the search, so
        // it is not explored again.
        if (++nodes_ >= kBudget || !seen_.insert(key()).second)
            return false;
        std::vector<std::pair<int, size_t>> free;
        const auto& bricks = grid_.bricks();
        for (size_t i = 0; i < bricks.size(); ++i)
            if (bricks[i].tile->free())
                free.emplace_back(weight(bricks[i]), i);
        if (free.size() < 2)
            return false;
        // The stable sort keeps equal weights in brick order, so the same layout is searched the
        // same way on each run.
        std::stable_sort(free.begin(), free.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const size_t n = std::min(free.size(), kCandidates);
        for (size_t a = 0; a < n; ++a)
            for (size_t b = a + 1; b < n; ++b) {
                if (!grid_.takePair(bricks[free[a].second].pos, bricks[free[b].second].pos))
                    continue;
                const bool solved = explore();
                // Undone before the result is looked at, so that success restores the grid too.
                grid_.undo();
                if (solved)
                    return true;
                // Once the budget is spent, the levels above stop as well instead of trying their
                // remaining pairs.
                if (gaveUp())
                    return false;
            }
        return false;
    }

    BrickGrid& grid_;
    std::unordered_set<std::string> seen_;
    long nodes_ = 0;
};

// Accepts both kinds of slash, so Windows paths are shortened too; a path with neither is returned
// whole.
std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Runs the reader with its messages caught, so the report can quote them
// next to the file's name.
bool readCapturingOutput(const std::string& path, BrickGrid& grid, std::string& output)
{
    Diagnostics::Capture capture;
    const bool ok = LayoutFile(path).read(grid);
    output = capture.take();
    // Trailing line ends go so the message can be quoted inside a sentence, and output of nothing
    // but line ends counts as silence.
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return ok;
}

// The game's solver on solvable deals of the board's layout, seeds 1 to
// `deals`: every answer it gives is checked by playing it on the grid.
void solveDeals(BrickGrid& grid, int deals, LayoutReport& report)
{
    double totalMs = 0.0;
    for (int seed = 1; seed <= deals; ++seed) {
        // The seed is the deal's number, so a number quoted in a problem tells which seed to deal
        // again.
        grid.random().seed(uint32_t(seed));
        grid.resetPlay();
        // A deal that fails here is reported but left out of dealsTried, and so out of the mean
        // time.
        if (!grid.dealSolvable(BrickGrid::orderedPool(int(grid.bricks().size())))) {
            report.problems.push_back(Format::str("deal %d could not be dealt solvably", seed));
            continue;
        }
        grid.recomputeBlocking();
        // The clock covers building the solver as well as solving, but not the dealing.
        const auto start = std::chrono::steady_clock::now();
        BoardSolver solver(grid);
        const BoardSolver::Answer answer = solver.solve();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++report.dealsTried;
        totalMs += ms;
        report.slowestMs = std::max(report.slowestMs, ms);
        switch (answer.verdict) {
        case BoardSolver::Verdict::Clears: {
            // The first move the grid refuses stops the replay. Even when all are accepted the
            // board must end up empty, so an answer that stops early is a problem too.
            bool played = true;
            for (const BoardSolver::Move& move : answer.pairs)
                played = played && grid.takePair(move.first, move.second);
            if (played && grid.tilesInPlay() == 0)
                ++report.dealsCleared;
            else
                report.problems.push_back(Format::str("the solver's way through deal %d does not clear it", seed));
            break;
        }
        // The deal was made to be solvable, so this verdict is a wrong answer, whereas Unknown
        // below is merely counted.
        case BoardSolver::Verdict::Stuck:
            report.problems.push_back(Format::str("the solver calls solvable deal %d stuck", seed));
            break;
        case BoardSolver::Verdict::Unknown:
            ++report.dealsUnknown;
            break;
        }
    }
    grid.resetPlay();
    report.meanMs = report.dealsTried > 0 ? totalMs / report.dealsTried : 0.0;
}

}  // namespace

LayoutReport examineLayout(const std::string& path, const Geometry& geometry, int deals)
{
    LayoutReport report;
    report.path = path;
    report.name = baseName(path);

    // The board is only read here, never drawn: its sprite store stays empty.
    StructuredStorage bags;
    SpriteManager sprites(bags);
    Board board(0, 0, geometry.boardWidth, geometry.boardHeight, sprites);
    board.setTileSize(geometry.tileWidth, geometry.tileHeight);
    // Tried separately so that a missing or unreadable file gets its own message and is not blamed
    // on the reader.
    if (FILE* probe = std::fopen(path.c_str(), "r")) {
        std::fclose(probe);
    } else {
        report.problems.push_back("cannot be opened");
        return report;
    }
    report.readOk = readCapturingOutput(path, board.grid(), report.readOutput);
    if (!report.readOk) {
        std::string why = "the game's reader refused it";
        if (!report.readOutput.empty())
            why += " (it said: " + report.readOutput + ")";
        report.problems.push_back(why + "; the game would play its built-in layout instead");
        return report;
    }
    // Messages count as a problem even when the read succeeded.
    if (!report.readOutput.empty())
        report.problems.push_back("the reader printed: " + report.readOutput);

    const auto& bricks = board.bricks();
    report.bricks = int(bricks.size());
    // A wrong count does not end the examination; the bricks there are still get measured.
    if (report.bricks != LayoutReport::kBricks)
        report.problems.push_back(Format::str("%d bricks; a layout holds exactly %d", report.bricks,
                                              LayoutReport::kBricks));
    if (bricks.empty())
        return report;

    report.rowMin = report.colMin = 255;
    for (const auto& brick : bricks) {
        // Layers count from zero, so a highest layer of 2 means 3 layers, even if one below it is
        // empty.
        report.layers = std::max(report.layers, brick.pos.layer + 1);
        report.rowMin = std::min<int>(report.rowMin, brick.pos.row);
        report.rowMax = std::max<int>(report.rowMax, brick.pos.row);
        report.colMin = std::min<int>(report.colMin, brick.pos.col);
        report.colMax = std::max<int>(report.colMax, brick.pos.col);
    }
    if (report.layers > LayoutReport::kMaxLayers)
        report.problems.push_back(Format::str("%d layers; at most %d", report.layers, LayoutReport::kMaxLayers));

    // Where the tiles land once the board has centred the layout.
    board.computeLayoutOffset();
    // The extremes start far beyond the board on the wrong side, so the first brick replaces all
    // four.
    report.left = report.top = 1 << 30;
    report.right = report.bottom = -(1 << 30);
    for (const auto& brick : bricks) {
        const Point p = board.screenPosition(brick.pos);
        report.left = std::min(report.left, p.x);
        report.top = std::min(report.top, p.y);
        report.right = std::max(report.right, p.x + geometry.tileWidth);
        report.bottom = std::max(report.bottom, p.y + geometry.tileHeight);
    }
    // Right and bottom are the edges just past the last pixel, so equality still fits: on a board
    // 800 wide, a tile 40 wide at x 760 reaches exactly 800.
    report.fits = report.left >= 0 && report.top >= 0 && report.right <= geometry.boardWidth &&
                  report.bottom <= geometry.boardHeight;
    if (!report.fits)
        report.problems.push_back(Format::str("tiles reach x %d..%d, y %d..%d; the board is %d x %d", report.left,
                                              report.right, report.top, report.bottom, geometry.boardWidth,
                                              geometry.boardHeight));

    // One face for every tile: any two free tiles match.
    board.dealFaces(std::vector<int32_t>(bricks.size(), 0));
    // The free count below and the search both read the tiles' free state, which has to match the
    // board just dealt.
    board.recomputeBlocking();
    for (const auto& brick : bricks)
        report.freeAtStart += brick.tile->free() ? 1 : 0;

    // Tiles leave two at a time, so the search would be wasted on an odd number.
    if (bricks.size() % 2 != 0) {
        report.problems.push_back("an odd number of bricks can never be cleared");
        return report;
    }
    RemovalSearch search(board.grid());
    report.solvable = search.run();
    // The budget matters only when no order was found; it separates a search cut short from one
    // that ran out of lines to try.
    report.solverGaveUp = !report.solvable && search.gaveUp();
    report.solverNodes = search.nodes();
    // The solver is tried only on a board with a known way through, since its deals must be
    // solvable.
    if (!report.solvable)
        report.problems.push_back(report.solverGaveUp
                                      ? Format::str("no removal order found within %ld positions", search.nodes())
                                      : Format::str("no removal order found (every line tried got stuck, %ld positions)",
                                                    search.nodes()));
    else if (deals > 0)
        solveDeals(board.grid(), deals, report);
    return report;
}

std::string describe(const LayoutReport& report)
{
    // For an unread or empty layout the measurements were not taken, so there is nothing worth
    // printing.
    if (!report.readOk || report.bricks == 0)
        return "not read";
    std::string text =
        Format::str("%d bricks, %d layers, rows %d-%d cols %d-%d, on screen x %d..%d y %d..%d (%s), "
                    "%d free at start (%.0f%%), %s",
                    report.bricks, report.layers, report.rowMin, report.rowMax, report.colMin, report.colMax,
                    report.left, report.right, report.top, report.bottom, report.fits ? "fits" : "does NOT fit",
                    report.freeAtStart, report.freeShare() * 100.0,
                    report.solvable ? "can be cleared" : "NO removal order");
    // Left out when no deal was tried. Deals that could not be dealt are missing from both numbers
    // and appear only among the problems.
    if (report.dealsTried > 0)
        text += Format::str(", solver cleared %d/%d deals (mean %.1f ms, slowest %.1f ms)", report.dealsCleared,
                            report.dealsTried, report.meanMs, report.slowestMs);
    return text;
}
