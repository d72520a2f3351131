// The exact strategy core: building a variant's final-hand tables, and the value of all 32 holds
// of one dealt hand once they are built.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes/cards/strategy/ChartSearch.h"
#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "bench/RandomHands.h"

namespace {

const std::vector<Hand>& dealtHands() {
    static const std::vector<Hand> hands = randomHands(4096, 23);
    return hands;
}

long peakResidentKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Building one variant's tables on one core; "table_MB" is what the tables keep, "peak_RSS_MB"
// the whole process's high-water mark.
void BM_BuildTables(benchmark::State& state) {
    const VariantRules& rules = *VariantRules::forId(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::unique_ptr<DrawTables> t = DrawTables::build(rules);
        bytes = t->bytes();
        benchmark::DoNotOptimize(t.get());
    }
    state.counters["table_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["peak_RSS_MB"] = static_cast<double>(peakResidentKb()) / 1024.0;
    state.SetLabel(rules.name);
}

// Building one variant's tables on every core.
void BM_BuildTablesEveryCore(benchmark::State& state) {
    const VariantRules& rules = *VariantRules::forId(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<DrawTables> t = DrawTables::build(rules, 0);
        benchmark::DoNotOptimize(t.get());
    }
    state.SetLabel(rules.name);
}

// All 32 holds of one dealt hand, at the maximum bet, with the tables built: range(1) 0 is the
// table's draw (every card not held), 1 the casino draw (the 47 not dealt).
void BM_AnalyzeHand(benchmark::State& state) {
    const VariantRules& rules = *VariantRules::forId(static_cast<int>(state.range(0)));
    const DrawRule draw = state.range(1) ? DrawRule::Casino : DrawRule::Table;
    const std::unique_ptr<DrawTables> tables = DrawTables::build(rules, 0);
    const std::vector<Hand>& hands = dealtHands();
    std::size_t i = 0;
    for (auto _ : state) {
        const HoldAnalysis a = HoldAnalysis::of(*tables, hands[i], rules.maxBet, rules.maxBet, draw);
        benchmark::DoNotOptimize(a.order[0]);
        i = (i + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::string(rules.name) + ", " + drawRuleName(draw) + " draw");
}

}  // namespace

BENCHMARK(BM_BuildTables)->DenseRange(10001, 10008)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildTablesEveryCore)->Arg(10001)->Arg(10008)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnalyzeHand)
    ->ArgsProduct({benchmark::CreateDenseRange(10001, 10008, 1), {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The three tiers of one strategy chart (12, 25 and 45 lines) at the maximum bet, tables built: the
// share of the build's baking that one variant and draw take on one core.
void BM_ChartTiers(benchmark::State& state) {
    const VariantRules& rules = *VariantRules::forId(static_cast<int>(state.range(0)));
    const DrawRule draw = state.range(1) ? DrawRule::Casino : DrawRule::Table;
    const std::unique_ptr<DrawTables> tables = DrawTables::build(rules);
    double cost = 0;
    for (auto _ : state) {
        ChartSearch search(*tables, draw, rules.maxBet);
        const std::vector<StrategyChart> tiers = search.searchTiers({12, 25, 45});
        cost = tiers.back().cost();
        benchmark::DoNotOptimize(tiers.data());
    }
    state.counters["expert_cost_pct"] = cost;
    state.SetLabel(std::string(rules.name) + ", " + drawRuleName(draw) + " draw");
}

// The line of a chart that decides one dealt hand (the hint's rule), values given.
void BM_ChartDecide(benchmark::State& state) {
    const VariantRules& rules = *VariantRules::forId(static_cast<int>(state.range(0)));
    const std::unique_ptr<DrawTables> tables = DrawTables::build(rules);
    ChartSearch search(*tables, DrawRule::Table, rules.maxBet);
    const StrategyChart chart = search.search(45);
    const std::vector<Hand>& hands = dealtHands();
    std::size_t i = 0;
    for (auto _ : state) {
        int mask = 0;
        benchmark::DoNotOptimize(chart.decide(hands[i], nullptr, mask));
        i = (i + 1) % hands.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(rules.name);
}

BENCHMARK(BM_ChartTiers)->Args({10001, 0})->Args({10001, 1})->Args({10006, 1})->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ChartDecide)->Arg(10001)->Arg(10005)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
