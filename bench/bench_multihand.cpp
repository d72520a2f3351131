// CPU cost of a round of 100 hands without the store's disk: the draw of every extra hand from
// the held cards and the settlement of all of them, on a store kept in memory.
#include <benchmark/benchmark.h>

#include "Classes/cards/rules/RandomSource.h"
#include "Classes/table/round/TableRound.h"
#include "tests/support/game/FakeRoundStore.h"

namespace {

void BM_HundredHandDrawAndSettle(benchmark::State& state) {
    FakeRoundStore store;
    TableRound::Setup setup;
    setup.maxBet = 5;
    TableRound round(10001, store, setup);
    RandomSource::seed(29);
    round.setHands(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        store.counters[RoundCounter::Money] = 100000;
        round.deal();
        round.finishDeal();
        round.setHolds(0b00011);
        state.ResumeTiming();
        round.draw();
        round.finishDeal();
        RoundSettlement result;
        round.settle(&result);
        benchmark::DoNotOptimize(result.win);
        state.PauseTiming();
        round.finishRound();
        state.ResumeTiming();
    }
    state.SetLabel("draw, turn-over and settlement of every hand");
}
BENCHMARK(BM_HundredHandDrawAndSettle)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
