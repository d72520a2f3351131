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

#include "Classes/cards/strategy/ChartSearch.h"
#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/cards/strategy/PerfectPlay.h"
#include "Classes/table/round/BetLadder.h"

namespace {

// Takes the stream as a parameter because --help prints the text as the requested output on
// stdout, while an unknown argument prints it to stderr. The text is passed as a printf format, so
// a percent sign added to it would have to be doubled.
void usage(FILE* out) {
    std::fprintf(out, "usage: kestravane-analyze [--variant ID] [--bet N] [--draw table|casino] [--hands N]\n"
                      "                         [--hand \"KS KD 7C 4H 2S\"]\n"
                      "                         [--chart [--lines N]] [--threads N] [--out FILE] [--help]\n"
                      "Exact return of each variant (10001..10008) when every deal of the 2 598 960 is drawn\n"
                      "with its best hold, at the maximum bet unless --bet names another rung of the ladder:\n"
                      "  ID return R          expected payout per coin staked\n"
                      "  ID hit P             probability that the final hand pays\n"
                      "  ID final CODE P      probability of each final result code (0 = no paying hand)\n"
                      "  --variant ID         only that variant (default: all eight)\n"
                      "  --draw table         replacements come from every card not held, so a discard can\n"
                      "                       come back: the game as dealt (the default)\n"
                      "  --draw casino        replacements come from the 47 cards not dealt\n"
                      "  --hands N            also ID sd_per_round S: the standard deviation of a round's total\n"
                      "                       pay when N hands (1, 3, 5, 10, 50, 100) draw from one deal, in\n"
                      "                       coins per coin bet per hand\n"
                      "  --hand CARDS         with --variant: all 32 holds of that hand, best first, as\n"
                      "                       HOLD EV (held cards in hand order, '-' for none; EV in coins)\n"
                      "                       cards: rank A 2-9 T J Q K, suit S H D C\n"
                      "  --chart              with --variant: a strategy chart found for the paytable, one\n"
                      "                       line per rule as K NAME freq F (F: the share of deals it\n"
                      "                       decides), then ID chart_return R lines N perfect P\n"
                      "  --lines N            the chart's most lines, \"Discard everything\" included\n"
                      "                       (default 45)\n"
                      "  --chart --hand CARDS the rule of the chart that decides the hand, and its hold\n"
                      "  --threads N          threads to use (default: every core)\n"
                      "  --out FILE           write the report to FILE (whole or not at all) instead of\n"
                      "                       standard output\n"
                      "Ties between holds of equal value go to fewer held cards, then the lower slot mask.\n"
                      "The time taken goes to standard error.\n");
}

// Returns 2 so that a caller can write return fail(...) and have the value travel up through main
// as the exit status.
int fail(const std::string& message) {
    std::fprintf(stderr, "[analyze] %s\n", message.c_str());
    return 2;
}

// Succeeds only if strtol consumes the whole text: "12x" stops at the x and is refused. Empty text
// needs its own test, because there the end pointer already stands on the terminator. Signs are
// accepted, so range checks are left to the callers, and out is overwritten even when the result
// is false.
bool parseNumber(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0';
}

// The steady clock is used because it never runs backwards, even if the system time is set during
// a long run.
double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

std::string ladderText(const BetLadder& ladder) {
    std::string s;
    for (int r : ladder.rungs()) s += (s.empty() ? "" : ", ") + std::to_string(r);
    return s;
}

// Checks the hand completely before building any tables, so a typing mistake is reported without a
// wait. threads is 0 when the command line gave no count.
int printHand(const VariantRules& rules, const std::string& text, int bet, DrawRule draw, unsigned threads) {
    std::istringstream in(text);
    std::vector<std::string> words;
    // Extraction skips runs of blanks, so extra spaces between cards never yield an empty word.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() != 5) return fail("a hand has five cards, '" + text + "' has " + std::to_string(words.size()));
    Hand hand;
    for (int i = 0; i < 5; ++i) {
        if (!parseCardNotation(words[i], hand[i]))
            return fail("'" + words[i] + "' is not a card (rank A 2-9 T J Q K, suit S H D C)");
        // Compares only with the slots already parsed; later ones hold no card from the text yet.
        // Over five cards this covers all ten pairs.
        for (int j = 0; j < i; ++j)
            if (hand[j] == hand[i]) return fail("the card " + cardNotation(hand[i]) + " is in the hand twice");
    }
    const auto t0 = std::chrono::steady_clock::now();
    // The tables are built from the rules alone; the hand, the stake and the draw rule come in
    // only with the analysis below.
    const std::unique_ptr<DrawTables> tables = DrawTables::build(rules, threads);
    const HoldAnalysis a = HoldAnalysis::of(*tables, hand, bet, rules.maxBet, draw);
    std::fputs(holdLines(a, hand).c_str(), stdout);
    std::fprintf(stderr, "[analyze] %d: %.3f s\n", static_cast<int>(rules.id), secondsSince(t0));
    return 0;
}

// Makes the same checks as printHand but hands the message back through error, so the caller must
// test error before using the returned hand. A repeated card does not stop the loop: if a later
// word is not a card, that message replaces the one about the repeat.
Hand parseHand(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    Hand hand;
    if (words.size() != 5) {
        error = "a hand has five cards, '" + text + "' has " + std::to_string(words.size());
        return hand;
    }
    for (int i = 0; i < 5; ++i) {
        if (!parseCardNotation(words[i], hand[i])) {
            error = "'" + words[i] + "' is not a card (rank A 2-9 T J Q K, suit S H D C)";
            return hand;
        }
        for (int j = 0; j < i; ++j)
            if (hand[j] == hand[i]) error = "the card " + cardNotation(hand[i]) + " is in the hand twice";
    }
    return hand;
}

// A chart found for the variant, draw and stake; with a hand, the rule that decides it.
int printChart(const VariantRules& rules, int bet, DrawRule draw, int lines, bool hasHand, const std::string& text) {
    // Stays value-initialised without --hand, and is then never read.
    Hand hand{};
    if (hasHand) {
        std::string error;
        hand = parseHand(text, error);
        if (!error.empty()) return fail(error);
    }
    const auto t0 = std::chrono::steady_clock::now();
    const std::unique_ptr<DrawTables> tables = DrawTables::build(rules);
    ChartSearch search(*tables, draw, bet);
    const StrategyChart chart = search.search(lines);
    const int id = static_cast<int>(rules.id);
    if (hasHand) {
        const DrawValues v = DrawValues::of(*tables, hand, draw, bet, rules.maxBet);
        double ev[32];
        // decide takes a plain array with the value of every hold, indexed by slot mask: bit i
        // stands for holding card i of the hand. Mask 0 discards everything, mask 3 holds the
        // first two cards and mask 31 holds all five.
        for (int m = 0; m < 32; ++m) ev[m] = v.ev(m);
        int mask = 0;
        // Returns the index of the deciding rule and writes that rule's hold into mask. The value
        // printed below is that of the chart's hold, which can be lower than the best of the 32.
        const int k = chart.decide(hand, ev, mask);
        std::string held;
        for (int i = 0; i < 5; ++i)
            if (mask >> i & 1) held += (held.empty() ? "" : " ") + cardNotation(hand[i]);
        // Rule numbers start at 1 here and in the full listing below, so the number printed for a
        // hand can be looked up there.
        std::printf("rule %d %s\nhold %s %.6f\n", k + 1, chart.rules[k].name.c_str(), held.empty() ? "-" : held.c_str(),
                    v.ev(mask));
    } else {
        for (std::size_t k = 0; k < chart.rules.size(); ++k)
            std::printf("%zu %s freq %.8f\n", k + 1, chart.rules[k].name.c_str(), chart.rules[k].share);
        std::printf("%d chart_return %.8f lines %zu perfect %.8f\n", id, chart.chartReturn, chart.rules.size(),
                    chart.perfectReturn);
    }
    // differShare is a fraction, so 0.0125 prints as 1.2500 %. Going to stderr, this line stays
    // out of a redirected chart.
    std::fprintf(stderr, "[analyze] %d chart: %.3f s, %d patterns, differs from perfect in %.4f %% of deals\n", id,
                 secondsSince(t0), search.vocabularySize(), chart.differShare * 100.0);
    return 0;
}

}  // namespace

// Reads all the options first, then checks their combinations and the stake, and only then starts
// calculating. The work is one of three: a chart, the holds of one hand, or the report of returns.
// The chart is tested before the hand, since --chart --hand is a question to the chart.
int main(int argc, char** argv) {
    // In only, bet, hands and threads, 0 means the option was not given. That works because the
    // parsing below refuses a typed 0 for each of them.
    int only = 0;
    long bet = 0;
    long hands = 0;
    long threads = 0;
    bool hasHand = false, wantChart = false;
    long lines = 45;
    DrawRule draw = DrawRule::Table;
    std::string handText, outFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option at the very end has no value and falls through to the "needs a value" branch.
        // Otherwise the next word is taken as the value whatever it looks like.
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else if (arg == "--variant" && hasValue) {
            long v = 0;
            // The increment happens inside the condition, so argv[i] in the message already names
            // the value and not the option.
            if (!parseNumber(argv[++i], v) || !VariantRules::forId(static_cast<int>(v)))
                return fail(std::string("unknown variant '") + argv[i] + "' (10001..10008)");
            only = static_cast<int>(v);
        } else if (arg == "--bet" && hasValue) {
            if (!parseNumber(argv[++i], bet) || bet <= 0) return fail(std::string("bad bet '") + argv[i] + "'");
        } else if (arg == "--threads" && hasValue) {
            if (!parseNumber(argv[++i], threads) || threads <= 0 || threads > 64)
                return fail(std::string("bad thread count '") + argv[i] + "' (1..64)");
        } else if (arg == "--chart") {
            wantChart = true;
        } else if (arg == "--lines" && hasValue) {
            if (!parseNumber(argv[++i], lines) || lines < 2 || lines > 200)
                return fail(std::string("bad line count '") + argv[i] + "' (2..200)");
        } else if (arg == "--draw" && hasValue) {
            if (!parseDrawRule(argv[++i], draw))
                return fail(std::string("unknown draw '") + argv[i] + "' (table or casino)");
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
                   arg == "--lines" || arg == "--draw" || arg == "--hands") {
            // Reached only when one of these options is the last argument, because the branches
            // above catch it whenever a word follows.
            return fail(arg + " needs a value");
        } else {
            usage(stderr);
            return fail("unknown argument '" + arg + "'");
        }
    }
    if (hasHand && !only) return fail("--hand needs --variant");
    if (wantChart && !only) return fail("--chart needs --variant");
    if (hasHand && !outFile.empty()) return fail("--out writes the report of returns, not the holds of a hand");

    std::vector<const VariantRules*> chosen;
    for (const VariantRules& rules : VariantRules::all())
        if (!only || rules.id == only) chosen.push_back(&rules);
    // The stake must be one the table offers: a rung of the variant's ladder.
    for (const VariantRules* rules : chosen) {
        const BetLadder ladder = BetLadder::forVariant(rules->id, rules->maxBet);
        const auto& rungs = ladder.rungs();
        // Without --variant the stake must be on the ladder of all the variants: one ladder
        // lacking it ends the run before any calculation. A bet of 0 skips the test, and each
        // variant later uses its own maximum.
        if (bet && std::find(rungs.begin(), rungs.end(), bet) == rungs.end())
            return fail("bet " + std::to_string(bet) + " is not on the ladder of " + std::to_string(rules->id) + " (" +
                        ladderText(ladder) + ")");
    }
    // chosen holds exactly the variant asked for here, as --chart and --hand were refused above
    // without --variant.
    if (wantChart)
        return printChart(*chosen[0], bet ? static_cast<int>(bet) : chosen[0]->maxBet, draw, static_cast<int>(lines),
                          hasHand, handText);
    if (hasHand)
        return printHand(*chosen[0], handText, bet ? static_cast<int>(bet) : chosen[0]->maxBet, draw,
                         static_cast<unsigned>(threads));

    const auto t0 = std::chrono::steady_clock::now();
    // One variant takes every core for its tables and then for its return. Several run side by
    // side, each on its share of the cores: building tables does not spread over many threads as
    // well as the return does.
    const unsigned cores = threads ? static_cast<unsigned>(threads) : std::max(1u, std::thread::hardware_concurrency());
    // With 16 cores and eight variants each gets 2 threads; with 4 cores the division gives 0 and
    // is raised to 1. The core count has the same lower limit because hardware_concurrency may
    // return 0 when it cannot tell.
    const unsigned share = std::max(1u, cores / static_cast<unsigned>(chosen.size()));
    // Sized before any thread starts. Each call of analyse writes only the slots of its own v, so
    // no lock is needed as long as the vectors do not grow.
    std::vector<std::string> parts(chosen.size()), timings(chosen.size());
    // Captures the locals of main by reference, so every worker has to be joined before main
    // leaves this scope.
    auto analyse = [&](std::size_t v) {
        const auto t1 = std::chrono::steady_clock::now();
        const VariantRules& rules = *chosen[v];
        const std::unique_ptr<DrawTables> tables = DrawTables::build(rules, share);
        const double built = secondsSince(t1);
        const int stake = bet ? static_cast<int>(bet) : rules.maxBet;
        const PerfectPlay p = PerfectPlay::compute(*tables, stake, rules.maxBet, draw, share);
        const int id = static_cast<int>(rules.id);
        // One buffer serves all the lines of a variant, so each must be copied into parts before
        // the next is formatted.
        char line[96];
        std::snprintf(line, sizeof line, "%d return %.8f\n%d hit %.6f\n", id, p.returnRate, id, p.hitRate);
        parts[v] = line;
        // The position in finals is the result code printed; code 0 is the hand that pays nothing.
        for (std::size_t c = 0; c < p.finals.size(); ++c) {
            std::snprintf(line, sizeof line, "%d final %zu %.10f\n", id, c, p.finals[c]);
            parts[v] += line;
        }
        if (hands) {
            std::snprintf(line, sizeof line, "%d sd_per_round %.6f\n", id, p.sdPerRound(static_cast<int>(hands)));
            parts[v] += line;
        }
        // Without --bet, the return at every other rung of the ladder too (the paytable screen
        // shows the one of the bet on the table).
        const BetLadder ladder = BetLadder::forVariant(rules.id, rules.maxBet);
        if (!bet)
            for (int rung : ladder.rungs()) {
                // The maximum bet is already reported in the plain return line. The other rungs
                // reuse the same tables, which do not depend on the stake.
                if (rung == rules.maxBet) continue;
                const PerfectPlay at = PerfectPlay::compute(*tables, rung, rules.maxBet, draw, share);
                std::snprintf(line, sizeof line, "%d return-at %d %.8f\n", id, rung, at.returnRate);
                parts[v] += line;
            }
        // The first time includes the table building given in brackets. Variants run at the same
        // time, so these times can add up to more than the total printed at the end.
        std::snprintf(line, sizeof line, "[analyze] %d: %.3f s (tables %.3f s)\n", id, secondsSince(t1), built);
        timings[v] = line;
    };
    std::vector<std::thread> workers;
    // Starts at 1 because variant 0 runs on the main thread; a single variant therefore starts no
    // worker here.
    for (std::size_t v = 1; v < chosen.size(); ++v) workers.emplace_back(analyse, v);
    analyse(0);
    // The results may be read only after this point, and destroying a thread that was not joined
    // would terminate the program.
    for (std::thread& t : workers) t.join();
    std::string report;
    // Joins the parts in the order of chosen, not in the order of finishing, so the report's
    // layout does not vary from run to run.
    for (std::size_t v = 0; v < chosen.size(); ++v) {
        report += parts[v];
        std::fputs(timings[v].c_str(), stderr);
    }
    if (outFile.empty()) {
        std::fputs(report.c_str(), stdout);
    } else {
        // Written beside the target and renamed into place: a reader never sees half a report.
        const std::string tmp = outFile + ".tmp";
        // The temporary name differs only by its suffix, so it lies in the target's directory and
        // the rename does not have to cross file systems.
        FILE* f = std::fopen(tmp.c_str(), "w");
        bool written = f && std::fwrite(report.data(), 1, report.size(), f) == report.size();
        // Buffered data may reach the disk only on closing, so a full disk can show up here first;
        // a failed close counts as a failed write.
        if (f && std::fclose(f) != 0) written = false;
        if (!written || std::rename(tmp.c_str(), outFile.c_str()) != 0) {
            // Clears away the partial file, so a failed run does not leave it beside the target.
            std::remove(tmp.c_str());
            return fail("cannot write " + outFile);
        }
    }
    std::fprintf(stderr, "[analyze] total %.3f s\n", secondsSince(t0));
    return 0;
}
