// Throughput of the hand rules per variant: classification, highlight and advisor, in hands/s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Classes/cards/rules/HandCensus.h"
#include "Classes/cards/rules/VariantRules.h"
#include "bench/RandomHands.h"

namespace {

const std::vector<Hand>& sampleHands() {
    // Built on the first call and kept for the whole process, so the benchmarks that share it run
    // over the same hands in the same order and their figures can be compared.
    static const std::vector<Hand> hands = randomHands(65536, 2024);
    return hands;
}

template <class Fn> void runOverHands(benchmark::State& state, Fn fn) {
    // forId has to know the id, because its result is dereferenced at once; the ranges registered
    // below must stay within the known variants.
    const VariantRules& rules = *VariantRules::forId(static_cast<int>(state.range(0)));
    const std::vector<Hand>& hands = sampleHands();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fn(rules, hands[i]));
        // Masking wraps the index only because the size is a power of two: 65535 + 1 = 65536, and
        // 65536 & 65535 = 0. Another size would leave some hands out.
        i = (i + 1) & (hands.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(rules.name);
}

void BM_Award(benchmark::State& state) {
    runOverHands(state, [](const VariantRules& r, const Hand& h) { return r.award(h); });
}

void BM_AwardBright(benchmark::State& state) {
    runOverHands(state, [](const VariantRules& r, const Hand& h) { return r.awardBright(h).count(); });
}

void BM_HoldAdvice(benchmark::State& state) {
    runOverHands(state, [](const VariantRules& r, const Hand& h) { return r.holdAdvice(h).count(); });
}

// The whole census of one variant: all 2 598 960 hands.
void BM_Census(benchmark::State& state) {
    const VariantRules& rules = *VariantRules::forId(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(HandCensus::run(rules, false, false).total);
    // One iteration is a whole census, so 3 iterations count as 7 796 880 hands and the rate stays
    // in hands per second.
    state.SetItemsProcessed(state.iterations() * 2598960);
    state.SetLabel(rules.name);
}

}  // namespace

BENCHMARK(BM_Award)->DenseRange(PLAY_LEVEL_JACKS_OR_BETTER, PLAY_LEVEL_DOUBLE_DOUBLE_BONUS);
BENCHMARK(BM_AwardBright)->DenseRange(PLAY_LEVEL_JACKS_OR_BETTER, PLAY_LEVEL_DOUBLE_DOUBLE_BONUS);
BENCHMARK(BM_HoldAdvice)->DenseRange(PLAY_LEVEL_JACKS_OR_BETTER, PLAY_LEVEL_DOUBLE_DOUBLE_BONUS);
BENCHMARK(BM_Census)
    ->DenseRange(PLAY_LEVEL_JACKS_OR_BETTER, PLAY_LEVEL_DOUBLE_DOUBLE_BONUS)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
