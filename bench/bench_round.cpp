// Verbs per second of the table's round alone: whole rounds (bet, deal, the end of the deal, the
// advisor's holds, draw, the end of the draw, settlement, the end of the presentation) on a store
// kept in memory, for a natural and a wild variant. Every verb builds and stores the saved round
// text, as it does in the game.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "Classes/cards/rules/RandomSource.h"
#include "Classes/table/round/RoundStore.h"
#include "Classes/table/round/TableRound.h"

namespace {

struct MemoryStore : RoundStore {
    std::map<RoundCounter, int> counters{{RoundCounter::Money, 1000000}, {RoundCounter::Level, 1}};
    std::map<int, std::string> snapshots, draws;
    std::map<int, bool> unlocks;
    std::string recall;
    long last = 0;
    int get(RoundCounter c) override { return counters[c]; }
    void set(RoundCounter c, int v) override { counters[c] = v; }
    long lastRecordTime() override { return last; }
    void setLastRecordTime(long s) override { last = s; }
    bool unlocked(int i) override { return unlocks[i]; }
    void setUnlocked(int i, bool f) override { unlocks[i] = f; }
    std::string snapshot(int v) override { return snapshots[v]; }
    void setSnapshot(int v, const std::string& t) override { snapshots[v] = t; }
    std::string recallHands() override { return recall; }
    void setRecallHands(const std::string& t) override { recall = t; }
    std::string recallDraw(int v) override { return draws[v]; }
    void setRecallDraw(int v, const std::string& t) override { draws[v] = t; }
    std::map<int, int> hands;
    std::map<int, std::string> extra;
    int handsPerRound(int v) override { return hands.count(v) ? hands[v] : 1; }
    void setHandsPerRound(int v, int n) override { hands[v] = n; }
    std::string extraHands(int v) override { return extra[v]; }
    void setExtraHands(int v, const std::string& t) override { extra[v] = t; }
    long now() override { return 1767225600; }
    bool isNewDay(long a, long b) override { return b / 86400 > a / 86400; }
};

void BM_RoundVerbs(benchmark::State& state) {
    const int variant = int(state.range(0));
    RandomSource::seed(1);
    MemoryStore store;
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
