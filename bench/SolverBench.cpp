// How long the solver takes to answer. Its times have a long tail, so each
// benchmark runs once over many boards and reports the median, the 99th
// percentile, the slowest and how many answers were "not known" within the
// default budget:
//   - whole solvable deals of the built-in layout;
//   - whole solvable deals of every Journey level, read from the layout
//     files as the game reads them;
//   - boards in play: a solvable deal of each Journey level played by
//     random matching pairs to a quarter, a half and three quarters of its
//     pairs (random play often leaves a board that can no longer be
//     cleared, so these boards are a mix of both);
//   - boards that never settle, to show what the whole budget costs.
#include "files/LayoutFile.h"
#include "rules/BoardSolver.h"
#include "rules/BrickGrid.h"
#include "rules/Journey.h"
#include "rules/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

const std::string kLayouts = TESSARK_BENCH_LAYOUTS;

struct Tally {
    std::vector<double> ms;
    int unknown = 0, clears = 0, stuck = 0;
    uint64_t positions = 0;
    double unknownMs = 0;

    void add(BrickGrid& grid) { add(BoardSolver::snapshot(grid)); }
    void add(const std::vector<BoardSolver::Piece>& pieces)
    {
        const auto start = std::chrono::steady_clock::now();
        BoardSolver solver(pieces);
        const BoardSolver::Answer answer = solver.solve();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (answer.verdict == BoardSolver::Verdict::Unknown) {
            ++unknown;
            unknownMs += ms.back();
        }
        clears += answer.verdict == BoardSolver::Verdict::Clears;
        stuck += answer.verdict == BoardSolver::Verdict::Stuck;
        positions += answer.positions;
        benchmark::DoNotOptimize(answer.pairs.data());
    }
    void report(benchmark::State& state)
    {
        if (ms.empty()) {
            state.SkipWithError("no boards");
            return;
        }
        std::sort(ms.begin(), ms.end());
        state.counters["boards"] = double(ms.size());
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        state.counters["slowest_ms"] = ms.back();
        state.counters["not_known"] = unknown;
        state.counters["clears"] = clears;
        state.counters["stuck"] = stuck;
        double total = 0;
        for (double t : ms)
            total += t;
        // Positions looked at per second, over every board.
        state.counters["positions_per_s"] = total > 0 ? double(positions) / total * 1000.0 : 0.0;
        // What the whole default budget costs: the mean time of the boards
        // that spent it.
        if (unknown > 0)
            state.counters["not_known_mean_ms"] = unknownMs / unknown;
    }
};

// A solvable deal of Journey level `level`, read from its file; false when
// the file cannot be read or dealt.
bool dealLevel(BrickGrid& grid, int level, uint32_t seed)
{
    grid.random().seed(seed);
    grid.clear();
    if (!LayoutFile(kLayouts + "/" + Journey::layoutFile(level)).read(grid))
        return false;
    return grid.dealSolvable(BrickGrid::orderedPool(int(grid.bricks().size())));
}

// A solvable deal of the built-in layout.
void dealBuiltIn(BrickGrid& grid, uint32_t seed)
{
    grid.random().seed(seed);
    grid.clear();
    grid.placeBuiltInLayout();
    grid.dealSolvable(BrickGrid::orderedPool(int(grid.bricks().size())));
}

void BM_SolveSolvableDeals(benchmark::State& state)
{
    const uint32_t deals = uint32_t(state.range(0));
    Tally tally;
    for (auto _ : state) {
        tally = Tally();
        Random random{1};
        BrickGrid grid(random);
        for (uint32_t seed = 1; seed <= deals; ++seed) {
            dealBuiltIn(grid, seed);
            tally.add(grid);
        }
    }
    tally.report(state);
}
BENCHMARK(BM_SolveSolvableDeals)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// Arg: deals per level.
void BM_SolveJourneyDeals(benchmark::State& state)
{
    const uint32_t deals = uint32_t(state.range(0));
    Tally tally;
    for (auto _ : state) {
        tally = Tally();
        Random random{1};
        BrickGrid grid(random);
        for (int level = 0; level < Journey::kLevels; ++level)
            for (uint32_t d = 0; d < deals; ++d) {
                if (!dealLevel(grid, level, uint32_t(level) * 1000 + d + 1)) {
                    state.SkipWithError(("cannot deal " + std::string(Journey::layoutFile(level))).c_str());
                    return;
                }
                tally.add(grid);
            }
    }
    tally.report(state);
}
BENCHMARK(BM_SolveJourneyDeals)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// Takes random matching pairs of free tiles until `pairs` have gone; false
// when the board ran out of moves first.
bool playRandomly(BrickGrid& grid, Random& random, int pairs)
{
    std::vector<std::pair<BrickPos, BrickPos>> moves;
    for (int taken = 0; taken < pairs; ++taken) {
        moves.clear();
        const auto& bricks = grid.bricks();
        for (size_t i = 0; i < bricks.size(); ++i) {
            if (!bricks[i].tile->free())
                continue;
            for (size_t j = i + 1; j < bricks.size(); ++j)
                if (bricks[j].tile->free() && bricks[j].tile->match == bricks[i].tile->match)
                    moves.emplace_back(bricks[i].pos, bricks[j].pos);
        }
        if (moves.empty())
            return false;
        const auto& move = moves[random.draw() % moves.size()];
        grid.takePair(move.first, move.second);
    }
    return true;
}

// Arg: games per level; each gives a board at 25 %, 50 % and 75 % of its
// pairs (a game that runs out of moves before a mark gives no board there).
void BM_SolveBoardsInPlay(benchmark::State& state)
{
    const uint32_t games = uint32_t(state.range(0));
    Tally tally;
    int ranOut = 0;
    for (auto _ : state) {
        tally = Tally();
        ranOut = 0;
        Random random{1};
        BrickGrid grid(random);
        Random play{1};
        for (int level = 0; level < Journey::kLevels; ++level)
            for (uint32_t g = 0; g < games; ++g)
                for (int quarter = 1; quarter <= 3; ++quarter) {
                    const uint32_t seed = uint32_t(level) * 1000 + g + 1;
                    if (!dealLevel(grid, level, seed)) {
                        state.SkipWithError(("cannot deal " + std::string(Journey::layoutFile(level))).c_str());
                        return;
                    }
                    play.seed(seed * 4 + uint32_t(quarter));
                    if (!playRandomly(grid, play, int(grid.bricks().size()) / 2 * quarter / 4)) {
                        ++ranOut;
                        continue;
                    }
                    tally.add(grid);
                }
    }
    tally.report(state);
    state.counters["ran_out_of_moves"] = ranOut;
}
BENCHMARK(BM_SolveBoardsInPlay)->Arg(4)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the default budget costs: a solvable deal of the built-in layout
// with, in a layer of its own above it, a row of two kinds of four in turn
// that can never go (only one tile of each kind is ever free), so that the
// search spends all of it. Arg: deals.
void BM_SolveSpendingTheBudget(benchmark::State& state)
{
    const uint32_t deals = uint32_t(state.range(0));
    Tally tally;
    for (auto _ : state) {
        tally = Tally();
        Random random{1};
        BrickGrid grid(random);
        for (uint32_t seed = 1; seed <= deals; ++seed) {
            dealBuiltIn(grid, seed);
            std::vector<BoardSolver::Piece> pieces = BoardSolver::snapshot(grid);
            int top = 0;
            for (const auto& piece : pieces)
                top = std::max<int>(top, piece.pos.layer);
            for (int k = 0; k < 8; ++k)
                pieces.push_back({BrickPos{uint8_t(top + 2), 0, uint8_t(2 * k)}, 1000 + k % 2});
            tally.add(pieces);
        }
    }
    tally.report(state);
}
BENCHMARK(BM_SolveSpendingTheBudget)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
