// Cost of the game state's writes: setters change the document in memory and the game writes
// it once at the end of a frame (one archive after the first save of a run, flushed to disk),
// so a settled round costs one durable write however many values it changes. Run with TMPDIR
// pointing at the kind of storage to measure. "files" counts the archives written per
// iteration.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <string>
#include <vector>

#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/persistence/zipUtility.h"
#include "Classes/table/round/TableRound.h"
#include "Classes/table/round/store/GameStatesRoundStore.h"
#include "engine/base/Settings.h"
#include "tests/support/game/SharedGameData.h"

namespace {

// Keeps the persistence layer's diagnostic lines (one per file found or opened) out of the
// report while a benchmark runs, so the output is the table alone.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved = ::dup(1);
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, 1);
            ::close(null);
        }
    }
    ~QuietStdout() {
        std::fflush(stdout);
        if (saved >= 0) {
            ::dup2(saved, 1);
            ::close(saved);
        }
    }

private:
    int saved = -1;
};

// A fresh data directory for one benchmark, removed afterwards.
class DataDir {
public:
    DataDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kv-bench-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) dir = buf.data();
        kv::Settings::shared().set("data_dir", dir);
        kv::test::purgeSharedGameDataMananger();
    }
    ~DataDir() {
        kv::test::purgeSharedGameDataMananger();
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0) std::abort();
    }
    QuietStdout quiet;
    std::string dir;
};

// The frame's one write, as the application does at the end of every frame.
void endFrame() { GameDataMananger::sharedGameDataMananger()->saveIfDirty(); }

// Archives written per iteration since `before`.
void countFiles(benchmark::State& state, long before) {
    state.counters["files"] = benchmark::Counter(static_cast<double>(GameDataMananger::filesWritten() - before),
                                                 benchmark::Counter::kAvgIterations);
}

// A state document of realistic size: every key written once.
void fill(GameStates& s) {
    s.setLevel(4);
    s.setIsMusic(true);
    s.setLastBonusTime(1767225600);
    s.setlastRewardTime(1767225600);
    s.setLastRecordTime(1767225600);
    s.setChooseCenter(3);
    s.setEXP(12345);
    s.setStepTip(5);
    s.setIsTip(false);
    s.setLaunchCount(17);
    s.setMoney(2400);
    s.setHighScore(3100);
    for (int i = 2; i <= 4; ++i) s.setUnlockIndex(i, true);
    s.setJacksOrBetterStates("1|5|13 1 2 1 3 1 4 1 5 1|11000");
    endFrame();
    endFrame();  // past the run's first save, which also rewrites the file it loaded
}

// Argument 1: archives flushed to disk as the game does; 0: without the flushes, to show
// what the storage device costs.
void BM_SetterCall(benchmark::State& state) {
    DataDir data;
    GameStates s;
    fill(s);
    zipUtility::setDurableWrites(state.range(0) != 0);
    int money = 0;
    long before = GameDataMananger::filesWritten();
    for (auto _ : state) {
        s.setMoney(++money);
        endFrame();
    }
    zipUtility::setDurableWrites(true);
    countFiles(state, before);
    state.SetLabel(state.range(0) ? "one setMoney and its frame's write, durable" : "the same, no fsync");
}
BENCHMARK(BM_SetterCall)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SettledRoundWrites(benchmark::State& state) {
    DataDir data;
    GameStates s;
    fill(s);
    int round = 0;
    long before = GameDataMananger::filesWritten();
    for (auto _ : state) {
        ++round;
        // Settlement, statistics, level check and the saved round of one settled hand.
        s.setMoney(s.getMoney() + 5);
        s.setEXP(s.getEXP() + 5);
        s.setPlayNumberDay(s.getPlayNumberDay() + 1);
        s.setWinCoinDay(s.getWinCoinDay() + 5);
        s.setPlayNumberHistroy(s.getPlayNumberHistroy() + 1);
        s.setWinCoinHistroy(s.getWinCoinHistroy() + 5);
        s.setHighScore(s.getMoney());
        s.setLastRecordTime(1767225600 + round);
        s.setLevel(4);
        s.setJacksOrBetterStates("");
        endFrame();
    }
    countFiles(state, before);
    state.SetLabel("ten setters, one frame's durable write");
}
BENCHMARK(BM_SettledRoundWrites)->Unit(benchmark::kMillisecond)->UseRealTime();

// One whole round of Jacks or Better played through the round's verbs on the game's store (bet,
// deal, the advisor's holds, draw, settlement with its statistics, level and record, the
// presentation's end) and the frame's one durable write that carries it all.
void BM_SettledRoundThroughTheVerbs(benchmark::State& state) {
    DataDir data;
    GameStates s;
    fill(s);
    GameStatesRoundStore store(&s);
    TableRound::Setup setup;
    setup.maxBet = 5;
    setup.levelThreshold = [](int level) { return level < 15 ? 1000000 : -1; };
    TableRound round(10001, store, setup);
    long before = GameDataMananger::filesWritten();
    for (auto _ : state) {
        if (s.getMoney() < 100) s.setMoney(2400);
        round.betMax();
        round.deal();
        round.finishDeal();
        round.autoHold();
        round.draw();
        round.finishDeal();
        round.settle();
        round.finishRound();
        endFrame();
    }
    countFiles(state, before);
    state.SetLabel("a settled round through the verbs, one frame's durable write");
}
BENCHMARK(BM_SettledRoundThroughTheVerbs)->Unit(benchmark::kMicrosecond);

void BM_GetterCall(benchmark::State& state) {
    DataDir data;
    GameStates s;
    fill(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.getMoney());
}
BENCHMARK(BM_GetterCall);

void BM_StartupLoad(benchmark::State& state) {
    DataDir data;
    {
        GameStates s;
        fill(s);
    }
    for (auto _ : state) {
        kv::test::purgeSharedGameDataMananger();
        benchmark::DoNotOptimize(GameDataMananger::sharedGameDataMananger());
    }
    state.SetLabel("find, sort and open the newest data file");
}
BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMicrosecond);

// Starting on a hostile save of 16 MB of document text (the largest entry the reader takes):
// a root of a million attributes, a flood of unknown keys, comments or duplicate keys. The
// start must stay within 2 s whatever the shape.
void BM_HostileStart(benchmark::State& state) {
    const int shape = static_cast<int>(state.range(0));
    const size_t target = 16u * 1024 * 1024 - 256;
    std::string body;
    body.reserve(target);
    for (int i = 0; body.size() < target - 64; ++i) {
        switch (shape) {
        case 0: body += " a" + std::to_string(i) + "=\"x\""; break;
        case 1: body += "<k" + std::to_string(i) + ">v</k" + std::to_string(i) + ">"; break;
        case 2: body += "<!-- x -->"; break;
        default: body += "<record_money>1</record_money>"; break;
        }
    }
    const std::string xml = shape == 0
                                ? "<?xml version=\"1.0\"?><Root" + body + "><record_money>7</record_money></Root>"
                                : "<?xml version=\"1.0\"?><Root><record_money>7</record_money>" + body + "</Root>";
    static const char* const kShapes[] = {"a million root attributes", "unknown keys", "comments", "duplicate keys"};
    DataDir data;
    for (auto _ : state) {
        state.PauseTiming();
        {
            zipUtility zip;
            zip.createZipFile((data.dir + "/GameData_1_0_0_5.xml").c_str(),
                              kv::Settings::shared().get("app_id").c_str());
            zip.addFileToZipWithMemory(xml.data(), xml.size(), "GameData_1_0_0_5.xml");
            zip.closeZipFile();
        }
        kv::test::purgeSharedGameDataMananger();
        state.ResumeTiming();
        benchmark::DoNotOptimize(GameDataMananger::sharedGameDataMananger()->getIntegerForKey("record_money", 0));
    }
    state.SetLabel(kShapes[shape]);
}
BENCHMARK(BM_HostileStart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
