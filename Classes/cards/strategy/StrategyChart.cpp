/*
 * Turns hold values into chart decisions and carries charts to and from a line-based text form.
 * DrawValues takes the pay sums and draw counts of a hand from HoldAnalysis; decide() matches the
 * patterns a hand fits against the rules in chart order. write() puts out one header per chart
 * followed by its rules, and read() relies on the rule count in that header to tell a complete
 * chart from a damaged one.
 */
#include "Classes/cards/strategy/StrategyChart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Classes/cards/strategy/HoldAnalysis.h"

namespace {

std::int64_t gcd(std::int64_t a, std::int64_t b) { return b == 0 ? a : gcd(b, a % b); }

}  // namespace

DrawValues DrawValues::of(const DrawTables& tables, const Hand& hand, DrawRule draw, int bet, int maxBet) {
    const HoldAnalysis a = HoldAnalysis::of(tables, hand, bet, maxBet, draw);
    DrawValues v;
    // Indexed by mask, not by rank. Sums of holds with different draw counts compare only after
    // scaling to a common count.
    for (int mask = 0; mask < 32; ++mask) {
        v.paid[mask] = a.holds[mask].paid;
        v.draws[mask] = a.holds[mask].draws;
    }
    return v;
}

// Smallest number that every hold size's draw count divides, so paid * (common / draws) stays
// whole.
std::int64_t DrawValues::commonDraws(DrawRule draw) {
    std::int64_t common = 1;
    for (int k = 0; k <= 5; ++k) {
        const std::int64_t d = drawsFor(draw, k);
        common = common / gcd(common, d) * d;
    }
    return common;
}

int StrategyChart::decide(const Hand& hand, const double* values, int& mask) const {
    mask = 0;
    if (rules.empty()) return -1;
    const VariantRules* vr = VariantRules::forId(variant);
    if (!vr) return -1;
    std::vector<ChartPatterns::Fit> fits;
    ChartPatterns::of(*vr).fits(hand, values, fits);
    // The rules form the outer loop, so chart order decides and not the order of the fits: a hand
    // that fits rules 2 and 5 gets 2.
    for (std::size_t i = 0; i < rules.size(); ++i)
        for (const ChartPatterns::Fit& f : fits)
            if (f.key == rules[i].key) {
                mask = f.mask;
                return static_cast<int>(i);
            }
    // With no match the last rule is reported while mask is still 0, which holds nothing.
    return static_cast<int>(rules.size()) - 1;
}

std::string handNotation(const Hand& hand) {
    std::string s;
    for (const CardValue& c : hand) s += (s.empty() ? "" : " ") + cardNotation(c);
    return s;
}

std::string StrategyChart::write(const std::vector<StrategyChart>& charts) {
    std::string out;
    char line[256];
    for (const StrategyChart& c : charts) {
        std::snprintf(line, sizeof line, "chart %d %s %d %d %zu %.10f %.10f %.10f\n", c.variant, drawRuleName(c.draw),
                      c.bet, c.limit, c.rules.size(), c.chartReturn, c.perfectReturn, c.differShare);
        out += line;
        for (const ChartRule& r : c.rules) {
            // Fields are split at blanks when read back, so the five cards are joined by commas
            // into one word.
            std::string ex = handNotation(r.example);
            for (char& ch : ex)
                if (ch == ' ') ch = ',';
            std::snprintf(line, sizeof line, "rule %08x %.10f %s %s\n", r.key, r.share, ex.c_str(), r.name.c_str());
            out += line;
        }
    }
    return out;
}

std::vector<StrategyChart> StrategyChart::read(const std::string& text) {
    std::vector<StrategyChart> out;
    std::istringstream in(text);
    StrategyChart cur;
    std::size_t expected = 0;
    bool open = false;
    auto close = [&] {
        // A header announcing 12 rules but followed by 11 is dropped whole, as is a chart with no
        // rules.
        if (open && cur.rules.size() == expected && expected > 0) out.push_back(cur);
        open = false;
    };
    for (std::string line; std::getline(in, line);) {
        std::istringstream w(line);
        std::string what;
        w >> what;
        if (what == "chart") {
            close();
            cur = StrategyChart();
            std::string draw;
            if (!(w >> cur.variant >> draw >> cur.bet >> cur.limit >> expected >> cur.chartReturn >>
                  cur.perfectReturn >> cur.differShare) ||
                !parseDrawRule(draw, cur.draw))
                continue;
            open = true;
        } else if (what == "rule" && open) {
            ChartRule r;
            std::string key, ex;
            if (!(w >> key >> r.share >> ex)) {
                // One unreadable rule discards its chart: later rule lines are ignored until the
                // next header.
                open = false;
                continue;
            }
            r.key = static_cast<std::uint32_t>(std::strtoul(key.c_str(), nullptr, 16));
            // The name comes last because it may contain spaces; only the single separating blank
            // is removed.
            std::getline(w, r.name);
            if (!r.name.empty() && r.name[0] == ' ') r.name.erase(0, 1);
            std::istringstream cards(ex);
            int i = 0;
            for (std::string card; i < 5 && std::getline(cards, card, ',');) {
                if (!parseCardNotation(card, r.example[i])) break;
                ++i;
            }
            if (i != 5) {
                open = false;
                continue;
            }
            cur.rules.push_back(r);
        }
    }
    // Nothing in the text marks the end of a chart, so the last one is stored here.
    close();
    return out;
}
