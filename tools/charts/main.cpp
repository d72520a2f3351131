// The strategy charts of every variant, both draws and the three tiers (12, 25 and 45 lines), at
// the maximum bet: the file the game reads for its Strategy screen and the hint's rule.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/cards/strategy/ChartSearch.h"
#include "Classes/cards/strategy/DrawTables.h"

namespace {

const int kTiers[] = {12, 25, 45};

void usage(FILE* out) {
    std::fprintf(out, "usage: kestravane-charts [--out FILE] [--variant ID] [--threads N] [--help]\n"
                      "Searches the strategy charts of every variant (10001..10008) under both draws\n"
                      "(table, casino) in three tiers of at most 12, 25 and 45 lines, at the maximum\n"
                      "bet, and writes them as 'chart' and 'rule' lines (to standard output without\n"
                      "--out; the file is written whole or not at all). One line per chart with its\n"
                      "return, cost and time goes to standard error.\n");
}

int fail(const std::string& message) {
    std::fprintf(stderr, "[charts] %s\n", message.c_str());
    return 2;
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string outFile;
    int only = 0;
    unsigned threads = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--out" && i + 1 < argc) {
            outFile = argv[++i];
        } else if (arg == "--variant" && i + 1 < argc) {
            only = std::atoi(argv[++i]);
            if (!VariantRules::forId(only)) return fail(std::string("unknown variant '") + argv[i] + "'");
        } else if (arg == "--threads" && i + 1 < argc) {
            const int n = std::atoi(argv[++i]);
            if (n <= 0 || n > 64) return fail(std::string("bad thread count '") + argv[i] + "' (1..64)");
            threads = static_cast<unsigned>(n);
        } else {
            usage(stderr);
            return fail("unknown argument '" + arg + "'");
        }
    }
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    const auto t0 = std::chrono::steady_clock::now();

    std::vector<const VariantRules*> chosen;
    for (const VariantRules& r : VariantRules::all())
        if (!only || r.id == only) chosen.push_back(&r);
    // The tables of each variant, then one search per variant and draw, as many at once as there
    // are threads.
    std::vector<std::unique_ptr<DrawTables>> tables(chosen.size());
    {
        std::vector<std::thread> pool;
        const unsigned share = std::max(1u, threads / static_cast<unsigned>(chosen.size()));
        for (std::size_t v = 0; v < chosen.size(); ++v)
            pool.emplace_back([&, v] { tables[v] = DrawTables::build(*chosen[v], share); });
        for (std::thread& t : pool) t.join();
    }
    const DrawRule draws[] = {DrawRule::Table, DrawRule::Casino};
    const std::size_t jobs = chosen.size() * 2;
    std::vector<std::vector<StrategyChart>> found(jobs);
    std::vector<double> seconds(jobs);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t j; (j = next++) < jobs;) {
            const auto t1 = std::chrono::steady_clock::now();
            const VariantRules& rules = *chosen[j / 2];
            ChartSearch search(*tables[j / 2], draws[j % 2], rules.maxBet);
            found[j] = search.searchTiers(std::vector<int>(std::begin(kTiers), std::end(kTiers)));
            seconds[j] = secondsSince(t1);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<unsigned>(threads, static_cast<unsigned>(jobs)); ++t) pool.emplace_back(work);
    for (std::thread& t : pool) t.join();

    std::vector<StrategyChart> all;
    for (std::size_t j = 0; j < jobs; ++j)
        for (const StrategyChart& c : found[j]) {
            std::fprintf(stderr,
                         "[charts] %d %s %2d lines: return %.8f perfect %.8f cost %.5f %% differs %.3f %% (%.2f s)\n",
                         c.variant, drawRuleName(c.draw), static_cast<int>(c.rules.size()), c.chartReturn,
                         c.perfectReturn, c.cost(), c.differShare * 100.0, seconds[j]);
            all.push_back(c);
        }
    const std::string text = StrategyChart::write(all);
    if (outFile.empty()) {
        std::fputs(text.c_str(), stdout);
    } else {
        // Written beside the target and renamed into place: a reader never sees half a file.
        const std::string tmp = outFile + ".tmp";
        FILE* f = std::fopen(tmp.c_str(), "w");
        bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (f && std::fclose(f) != 0) written = false;
        if (!written || std::rename(tmp.c_str(), outFile.c_str()) != 0) {
            std::remove(tmp.c_str());
            return fail("cannot write " + outFile);
        }
    }
    std::fprintf(stderr, "[charts] %zu charts in %.2f s\n", all.size(), secondsSince(t0));
    return 0;
}
