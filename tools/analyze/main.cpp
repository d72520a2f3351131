// The exact return of each variant's paytable when every deal is drawn with its best hold, or the
// value of all 32 holds of one dealt hand.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/cards/strategy/PerfectPlay.h"
#include "Classes/table/round/BetLadder.h"

namespace {

void usage(FILE* out) {
    std::fprintf(out, "usage: kestravane-analyze [--variant ID] [--bet N] [--hands N] [--hand \"KS KD 7C 4H 2S\"] "
                      "[--threads N] [--help]\n"
                      "Exact return of each variant (10001..10008) when every deal of the 2 598 960 is drawn\n"
                      "with its best hold, at the maximum bet unless --bet names another rung of the ladder:\n"
                      "  ID return R          expected payout per coin staked\n"
                      "  ID hit P             probability that the final hand pays\n"
                      "  ID final CODE P      probability of each final result code (0 = no paying hand)\n"
                      "  --variant ID         only that variant (default: all eight)\n"
                      "  --hands N            also ID sd_per_round S: the standard deviation of a round's total\n"
                      "                       pay when N hands (1, 3, 5, 10, 50, 100) draw from one deal, in\n"
                      "                       coins per coin bet per hand\n"
                      "  --hand CARDS         with --variant: all 32 holds of that hand, best first, as\n"
                      "                       HOLD EV (held cards in hand order, '-' for none; EV in coins)\n"
                      "                       cards: rank A 2-9 T J Q K, suit S H D C\n"
                      "  --threads N          threads to use (default: every core)\n"
                      "  --out FILE           write the report to FILE (whole or not at all) instead of\n"
                      "                       standard output\n"
                      "Ties between holds of equal value go to fewer held cards, then the lower slot mask.\n"
                      "The time taken goes to standard error.\n");
}

int fail(const std::string& message) {
    std::fprintf(stderr, "[analyze] %s\n", message.c_str());
    return 2;
}

bool parseNumber(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string ladderText(const BetLadder& ladder) {
    std::string s;
    for (int r : ladder.rungs()) s += (s.empty() ? "" : ", ") + std::to_string(r);
    return s;
}

int printHand(const VariantRules& rules, const std::string& text, int bet) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() != 5) return fail("a hand has five cards, '" + text + "' has " + std::to_string(words.size()));
    Hand hand;
    for (int i = 0; i < 5; ++i) {
        if (!parseCardNotation(words[i], hand[i]))
            return fail("'" + words[i] + "' is not a card (rank A 2-9 T J Q K, suit S H D C)");
        for (int j = 0; j < i; ++j)
            if (hand[j] == hand[i]) return fail("the card " + cardNotation(hand[i]) + " is in the hand twice");
    }
    const auto t0 = std::chrono::steady_clock::now();
    const std::unique_ptr<DrawTables> tables = DrawTables::build(rules);
    const HoldAnalysis a = HoldAnalysis::of(*tables, hand, bet, rules.maxBet);
    for (int mask : a.order) {
        std::string held;
        for (int i = 0; i < 5; ++i)
            if (mask >> i & 1) held += (held.empty() ? "" : " ") + cardNotation(hand[i]);
        std::printf("%s %.6f\n", held.empty() ? "-" : held.c_str(), a.holds[mask].ev());
    }
    std::fprintf(stderr, "[analyze] %d: %.3f s\n", static_cast<int>(rules.id), secondsSince(t0));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int only = 0;
    long bet = 0;
    long hands = 0;
    long threads = 0;
    bool hasHand = false;
    std::string handText, outFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--variant" && hasValue) {
            long v = 0;
            if (!parseNumber(argv[++i], v) || !VariantRules::forId(static_cast<int>(v)))
                return fail(std::string("unknown variant '") + argv[i] + "' (10001..10008)");
            only = static_cast<int>(v);
        } else if (arg == "--bet" && hasValue) {
            if (!parseNumber(argv[++i], bet) || bet <= 0) return fail(std::string("bad bet '") + argv[i] + "'");
        } else if (arg == "--threads" && hasValue) {
            if (!parseNumber(argv[++i], threads) || threads <= 0 || threads > 64)
                return fail(std::string("bad thread count '") + argv[i] + "' (1..64)");
        } else if (arg == "--hands" && hasValue) {
            if (!parseNumber(argv[++i], hands) ||
                (hands != 1 && hands != 3 && hands != 5 && hands != 10 && hands != 50 && hands != 100))
                return fail(std::string("bad hands count '") + argv[i] + "' (1, 3, 5, 10, 50 or 100)");
        } else if (arg == "--hand" && hasValue) {
            hasHand = true;
            handText = argv[++i];
        } else if (arg == "--out" && hasValue) {
            outFile = argv[++i];
        } else if (arg == "--variant" || arg == "--bet" || arg == "--threads" || arg == "--hand" || arg == "--out" ||
                   arg == "--hands") {
            return fail(arg + " needs a value");
        } else {
            usage(stderr);
            return fail("unknown argument '" + arg + "'");
        }
    }
    if (hasHand && !only) return fail("--hand needs --variant");
    if (hasHand && !outFile.empty()) return fail("--out writes the report of returns, not the holds of a hand");

    std::vector<const VariantRules*> chosen;
    for (const VariantRules& rules : VariantRules::all())
        if (!only || rules.id == only) chosen.push_back(&rules);
    // The stake must be one the table offers: a rung of the variant's ladder.
    for (const VariantRules* rules : chosen) {
        const BetLadder ladder = BetLadder::forVariant(rules->id, rules->maxBet);
        const auto& rungs = ladder.rungs();
        if (bet && std::find(rungs.begin(), rungs.end(), bet) == rungs.end())
            return fail("bet " + std::to_string(bet) + " is not on the ladder of " + std::to_string(rules->id) + " (" +
                        ladderText(ladder) + ")");
    }
    if (hasHand) return printHand(*chosen[0], handText, bet ? static_cast<int>(bet) : chosen[0]->maxBet);

    const auto t0 = std::chrono::steady_clock::now();
    // Each variant's tables on a thread of their own; then each return on every core.
    std::vector<std::unique_ptr<DrawTables>> tables(chosen.size());
    std::vector<std::thread> builders;
    for (std::size_t v = 0; v < chosen.size(); ++v)
        builders.emplace_back([&, v] { tables[v] = DrawTables::build(*chosen[v]); });
    for (std::thread& t : builders) t.join();
    std::fprintf(stderr, "[analyze] tables: %.3f s\n", secondsSince(t0));
    std::string report;
    for (std::size_t v = 0; v < chosen.size(); ++v) {
        const VariantRules& rules = *chosen[v];
        const auto t1 = std::chrono::steady_clock::now();
        const int stake = bet ? static_cast<int>(bet) : rules.maxBet;
        const PerfectPlay p = PerfectPlay::compute(*tables[v], stake, rules.maxBet, static_cast<unsigned>(threads));
        const int id = static_cast<int>(rules.id);
        char line[96];
        std::snprintf(line, sizeof line, "%d return %.8f\n%d hit %.6f\n", id, p.returnRate, id, p.hitRate);
        report += line;
        for (std::size_t c = 0; c < p.finals.size(); ++c) {
            std::snprintf(line, sizeof line, "%d final %zu %.10f\n", id, c, p.finals[c]);
            report += line;
        }
        if (hands) {
            std::snprintf(line, sizeof line, "%d sd_per_round %.6f\n", id, p.sdPerRound(static_cast<int>(hands)));
            report += line;
        }
        std::fprintf(stderr, "[analyze] %d: %.3f s\n", id, secondsSince(t1));
    }
    if (outFile.empty()) {
        std::fputs(report.c_str(), stdout);
    } else {
        // Written beside the target and renamed into place: a reader never sees half a report.
        const std::string tmp = outFile + ".tmp";
        FILE* f = std::fopen(tmp.c_str(), "w");
        bool written = f && std::fwrite(report.data(), 1, report.size(), f) == report.size();
        if (f && std::fclose(f) != 0) written = false;
        if (!written || std::rename(tmp.c_str(), outFile.c_str()) != 0) {
            std::remove(tmp.c_str());
            return fail("cannot write " + outFile);
        }
    }
    std::fprintf(stderr, "[analyze] total %.3f s\n", secondsSince(t0));
    return 0;
}
