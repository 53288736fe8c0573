// How long the solver takes to answer for a whole solvable deal of the
// built-in layout, over many deals: its times have a long tail, so one
// run over 200 seeds gives the median, the 99th percentile, the slowest
// and how many answers were "not known" within the default budget.
#include "rules/BoardSolver.h"
#include "rules/BrickGrid.h"
#include "rules/Random.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void BM_SolveSolvableDeals(benchmark::State& state)
{
    const uint32_t deals = uint32_t(state.range(0));
    std::vector<double> ms;
    int unknown = 0;
    for (auto _ : state) {
        ms.clear();
        unknown = 0;
        for (uint32_t seed = 1; seed <= deals; ++seed) {
            Random random{seed};
            BrickGrid grid(random);
            grid.placeBuiltInLayout();
            grid.dealSolvable(BrickGrid::orderedPool(int(grid.bricks().size())));
            grid.recomputeBlocking();
            const auto start = std::chrono::steady_clock::now();
            BoardSolver solver(grid);
            const BoardSolver::Answer answer = solver.solve();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            unknown += answer.verdict == BoardSolver::Verdict::Unknown;
            benchmark::DoNotOptimize(answer.pairs.data());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["slowest_ms"] = ms.back();
    state.counters["not_known"] = unknown;
}
BENCHMARK(BM_SolveSolvableDeals)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
