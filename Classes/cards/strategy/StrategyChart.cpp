#include "Classes/cards/strategy/StrategyChart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Classes/cards/strategy/HoldAnalysis.h"

namespace {

std::int64_t gcd(std::int64_t a, std::int64_t b) { return b == 0 ? a : gcd(b, a % b); }

std::int64_t drawsOf(ChartDraw draw, int held) {
    return draw == ChartDraw::Casino ? DrawTables::choose(47, 5 - held) : DrawTables::choose(52 - held, 5 - held);
}

}  // namespace

DrawValues DrawValues::of(const DrawTables& tables, const Hand& hand, ChartDraw draw, int bet, int maxBet) {
    const int nc = tables.codes();
    std::array<std::array<std::int64_t, DrawTables::kMaxCodes>, 32> f{};
    std::array<int, 5> idx{}, slotOf{};
    for (int i = 0; i < 5; ++i) slotOf[i] = i;
    std::sort(slotOf.begin(), slotOf.end(), [&](int x, int y) { return hand[x].deckIndex() < hand[y].deckIndex(); });
    for (int i = 0; i < 5; ++i) idx[i] = hand[slotOf[i]].deckIndex();
    // f[mask]: the final hands of the whole deck that contain the held cards.
    for (int mask = 0; mask < 32; ++mask) {
        int held[5], k = 0;
        for (int i = 0; i < 5; ++i)
            if (mask >> slotOf[i] & 1) held[k++] = idx[i];
        if (k < 5)
            tables.countsContaining(held, k, f[mask].data());
        else
            f[mask][tables.rules().award(hand)] = 1;
    }
    // The casino draw keeps only the final hands without a discarded card (inclusion-exclusion).
    if (draw == ChartDraw::Casino)
        for (int bit = 1; bit < 32; bit <<= 1)
            for (int mask = 0; mask < 32; ++mask)
                if (!(mask & bit))
                    for (int c = 0; c < nc; ++c) f[mask][c] -= f[mask | bit][c];
    std::array<std::int64_t, DrawTables::kMaxCodes> pay{};
    for (int c = 1; c < nc; ++c) pay[c] = tables.rules().settle(c, bet, maxBet).win;
    DrawValues v;
    for (int mask = 0; mask < 32; ++mask) {
        v.draws[mask] = drawsOf(draw, __builtin_popcount(mask));
        for (int c = 1; c < nc; ++c) v.paid[mask] += f[mask][c] * pay[c];
    }
    return v;
}

std::int64_t DrawValues::commonDraws(ChartDraw draw) {
    std::int64_t common = 1;
    for (int k = 0; k <= 5; ++k) {
        const std::int64_t d = drawsOf(draw, k);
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
    for (std::size_t i = 0; i < rules.size(); ++i)
        for (const ChartPatterns::Fit& f : fits)
            if (f.key == rules[i].key) {
                mask = f.mask;
                return static_cast<int>(i);
            }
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
        std::snprintf(line, sizeof line, "chart %d %s %d %d %zu %.10f %.10f %.10f\n", c.variant, chartDrawName(c.draw),
                      c.bet, c.limit, c.rules.size(), c.chartReturn, c.perfectReturn, c.differShare);
        out += line;
        for (const ChartRule& r : c.rules) {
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
                !parseChartDraw(draw, cur.draw))
                continue;
            open = true;
        } else if (what == "rule" && open) {
            ChartRule r;
            std::string key, ex;
            if (!(w >> key >> r.share >> ex)) {
                open = false;
                continue;
            }
            r.key = static_cast<std::uint32_t>(std::strtoul(key.c_str(), nullptr, 16));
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
    close();
    return out;
}
