// Verbs per second of the table's round alone: whole rounds (bet, deal, the end of the deal, the
// advisor's holds, draw, the end of the draw, settlement, the end of the presentation) on the
// tests' plain round store, for a natural and a wild variant. Every verb builds and stores the
// saved round text, as it does in the game.
#include <benchmark/benchmark.h>

#include "Classes/cards/rules/RandomSource.h"
#include "Classes/table/round/TableRound.h"
#include "tests/support/game/FakeRoundStore.h"

namespace {

void BM_RoundVerbs(benchmark::State& state) {
    const int variant = int(state.range(0));
    RandomSource::seed(1);
    FakeRoundStore store;
    TableRound::Setup setup;
    setup.levelThreshold = [](int) { return -1; };
    TableRound round(variant, store, setup);
    for (auto _ : state) {
        if (store.counters[RoundCounter::Money] < 1000) store.counters[RoundCounter::Money] = 1000000;
        round.betMax();
        round.deal();
        round.finishDeal();
        round.autoHold();
        round.draw();
        round.finishDeal();
        round.settle();
        round.finishRound();
    }
    state.SetItemsProcessed(state.iterations() * 8);
    state.SetLabel(variant == 10005 ? "Deuces Wild, verbs" : "Jacks or Better, verbs");
}
BENCHMARK(BM_RoundVerbs)->Arg(10001)->Arg(10005)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
