/*
 * Averages the pay of best play over the whole deck exactly, valuing each suit class once and
 * counting it by its weight. Workers take interleaved classes, get the best hold and its
 * final-hand counts from HoldAnalysis, and each leave one partial sum; the calling thread adds
 * these up after the join and only then divides. The same pass yields the two variances from which
 * the deviation of a multi-hand round is built. The report readers work apart from this, picking a
 * stored return out of text by variant and bet.
 */
#include "Classes/cards/strategy/PerfectPlay.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <utility>

#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/cards/strategy/SuitClasses.h"
#include "Classes/cards/strategy/UInt128.h"

namespace {

std::int64_t gcd(std::int64_t a, std::int64_t b) { return b == 0 ? a : gcd(b, a % b); }

// Sums kept exact: every hold's draws divide `common`, so weight * paid * (common / draws) is a
// whole number and the total does not depend on how the classes were split between threads.
struct Sums {
    UInt128 paid = 0;
    std::vector<UInt128> finals;
    // In coins per coin staked, weighted by the deals of each class: E[Var(pay | deal)] and
    // E[E(pay | deal)^2].
    long double drawVariance = 0;
    long double meanSquare = 0;
};

}  // namespace

PerfectPlay PerfectPlay::compute(const DrawTables& tables, int bet, int maxBet, DrawRule draw, unsigned threads) {
    const int nc = tables.codes();
    // Least common multiple of the draw counts; dividing by the gcd before multiplying keeps the
    // intermediate small. At the table 2598960 and 249900 already give 12994800, which the counts
    // of the larger holds divide too.
    std::int64_t common = 1;
    for (int held = 0; held <= 5; ++held) {
        const std::int64_t d = drawsFor(draw, held);
        common = common / gcd(common, d) * d;
    }
    const std::vector<SuitClass>& classes = SuitClass::all();
    // hardware_concurrency() may return 0 when the count is unknown; the thread count is also the
    // stride of the worker loop, which would not advance at 0.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = std::min<unsigned>(threads, 64);

    std::vector<int> wins(size_t(std::max(nc, 1)), 0);
    for (int c = 1; c < nc; ++c) wins[size_t(c)] = tables.rules().settle(c, bet, maxBet).win;
    std::vector<Sums> part(threads);
    auto work = [&](unsigned t) {
        // Summed locally and stored once: threads writing side by side would share cache lines.
        Sums s;
        s.finals.assign(nc, 0);
        for (std::size_t i = t; i < classes.size(); i += threads) {
            const SuitClass& k = classes[i];
            const Hand hand = k.hand();
            HoldValue best;
            const int mask = HoldAnalysis::bestOf(tables, hand, bet, maxBet, draw, best);
            // weights, paid coins and counts are never negative
            const UInt128 scale =
                UInt128::product(static_cast<std::uint64_t>(k.weight), static_cast<std::uint64_t>(common / best.draws));
            // At the table, holding nothing has 2598960 draws, so scale is weight * 5; holding
            // four cards has 48, so it is weight * 270725. Either way the class adds weight *
            // common final hands, which lets one divisor serve every class.
            s.paid += scale * static_cast<std::uint64_t>(best.paid);
            const auto finals = HoldAnalysis::finals(tables, hand, mask, draw);
            for (int c = 0; c < nc; ++c) s.finals[c] += scale * static_cast<std::uint64_t>(finals[c]);
            long double square = 0;
            for (int c = 1; c < nc; ++c) {
                const long double win = static_cast<long double>(wins[size_t(c)]) / bet;
                square += win * win * static_cast<long double>(finals[size_t(c)]);
            }
            const long double draws = static_cast<long double>(best.draws);
            const long double mean = static_cast<long double>(best.paid) / draws / bet;
            // Mean of the squares less the square of the mean. A dealt royal held whole has a
            // single final hand, so it adds nothing here and counts only in meanSquare.
            s.drawVariance += static_cast<long double>(k.weight) * (square / draws - mean * mean);
            s.meanSquare += static_cast<long double>(k.weight) * mean * mean;
        }
        part[t] = std::move(s);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, t);
    // The calling thread does share 0 itself. The joins must come before part is read and before
    // the locals that the workers hold by reference go away.
    work(0);
    for (std::thread& th : pool) th.join();

    Sums total;
    total.finals.assign(nc, 0);
    for (const Sums& s : part) {
        total.paid += s.paid;
        for (int c = 0; c < nc; ++c) total.finals[c] += s.finals[c];
        // Unlike the integer sums, these are rounded, so their last digits can vary with the
        // number of threads.
        total.drawVariance += s.drawVariance;
        total.meanSquare += s.meanSquare;
    }
    const long double deals = static_cast<long double>(DrawTables::choose(52, 5)) * common;
    PerfectPlay p;
    p.bet = bet;
    p.returnRate = static_cast<double>(total.paid.toLongDouble() / (deals * bet));
    p.finals.resize(nc);
    const VariantRules& rules = tables.rules();
    long double hit = 0;
    for (int c = 0; c < nc; ++c) {
        p.finals[c] = static_cast<double>(total.finals[c].toLongDouble() / deals);
        if (c > 0 && rules.settle(c, bet, maxBet).win > 0) hit += total.finals[c].toLongDouble();
    }
    p.hitRate = static_cast<double>(hit / deals);
    const long double hands = static_cast<long double>(DrawTables::choose(52, 5));
    p.meanDrawVariance = static_cast<double>(total.drawVariance / hands);
    // Together with meanDrawVariance this makes up the full variance of one hand's pay.
    p.dealVariance =
        static_cast<double>(total.meanSquare / hands - static_cast<long double>(p.returnRate) * p.returnRate);
    return p;
}

bool PerfectPlay::returnAtBetFromReport(const std::string& report, int variant, int bet, int maxBet, double& out) {
    if (bet == maxBet) return returnFromReport(report, variant, out);
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int id = 0, at = 0;
        std::string what, value;
        if (!(words >> id >> what >> at >> value) || id != variant || what != "return-at" || at != bet) continue;
        char* end = nullptr;
        const double r = std::strtod(value.c_str(), &end);
        // The whole word must be a number, and the negated test also turns away NaN. A bad value
        // on the first matching line ends the search.
        if (*end != '\0' || !(r >= 0)) return false;
        out = r;
        return true;
    }
    return false;
}

double PerfectPlay::sdPerRound(int hands) const {
    const double n = hands;
    // Draw variance grows with n, but the shared deal moves all hands together and grows with n
    // squared: variances 12 and 1 with four hands give sqrt(48 + 16) = 8. The clamp keeps a
    // slightly negative rounding result out of sqrt.
    return std::sqrt(std::max(0.0, n * meanDrawVariance + n * n * dealVariance));
}

bool PerfectPlay::returnFromReport(const std::string& report, int variant, double& out) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int id = 0;
        std::string what, value;
        if (!(words >> id >> what >> value) || id != variant || what != "return") continue;
        char* end = nullptr;
        const double r = std::strtod(value.c_str(), &end);
        if (*end != '\0' || !(r >= 0)) return false;
        out = r;
        return true;
    }
    return false;
}
