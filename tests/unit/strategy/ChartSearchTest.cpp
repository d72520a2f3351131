// Strategy charts: the return the search reports against an independent evaluation that plays
// every deal by the chart and pays each final hand with the game's own classifier, the tiers, and
// the textbook figure of 9/6 Jacks or Better.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "Classes/cards/strategy/ChartSearch.h"
#include "Classes/cards/strategy/SuitClasses.h"
#include "tests/unit/strategy/StrategyFixture.h"

namespace {

std::int64_t binom(int n, int k) {
    if (k < 0 || n < k) return 0;
    std::int64_t r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}

// What a set of cards is worth, worked out the slow way: the pay of every five-card hand ranked
// one by one with the variant's classifier, and for a set of cards the pay summed over every hand
// that contains it, counted hand by hand (remembered per set up to a renaming of the suits).
class SlowValues {
public:
    SlowValues(const VariantRules& rules, int bet) : m_pay(2598960) {
        for (int e = 4; e < 52; ++e)
            for (int d = 3; d < e; ++d)
                for (int c = 2; c < d; ++c)
                    for (int b = 1; b < c; ++b)
                        for (int a = 0; a < b; ++a) {
                            const Hand h{CardValue::fromDeckIndex(a), CardValue::fromDeckIndex(b),
                                         CardValue::fromDeckIndex(c), CardValue::fromDeckIndex(d),
                                         CardValue::fromDeckIndex(e)};
                            m_pay[index({a, b, c, d, e})] = rules.settle(rules.award(h), bet, rules.maxBet).win;
                        }
    }

    // Coins paid summed over every five-card hand that contains `cards` (deck indexes).
    std::int64_t containing(std::vector<int> cards) {
        std::sort(cards.begin(), cards.end());
        const std::uint64_t key = canonical(cards);
        auto found = m_memo.find(key);
        if (found != m_memo.end()) return found->second;
        std::int64_t sum = 0;
        std::vector<int> rest;
        for (int i = 0; i < 52; ++i)
            if (!std::binary_search(cards.begin(), cards.end(), i)) rest.push_back(i);
        std::vector<int> pick(5 - cards.size());
        auto fill = [&](auto&& self, std::size_t from, std::size_t at) -> void {
            if (at == pick.size()) {
                std::array<int, 5> all{};
                std::size_t n = 0;
                for (int c : cards) all[n++] = c;
                for (int c : pick) all[n++] = c;
                std::sort(all.begin(), all.end());
                sum += m_pay[index(all)];
                return;
            }
            for (std::size_t i = from; i < rest.size(); ++i) {
                pick[at] = rest[i];
                self(self, i + 1, at + 1);
            }
        };
        fill(fill, 0, 0);
        m_memo.emplace(key, sum);
        return sum;
    }

    // The value in coins of holding `mask` of `hand` under `draw`.
    double value(const Hand& hand, int mask, DrawRule draw) {
        std::vector<int> held, discarded;
        for (int i = 0; i < 5; ++i) (mask >> i & 1 ? held : discarded).push_back(hand[i].deckIndex());
        const int k = static_cast<int>(held.size());
        if (draw == DrawRule::Table) return static_cast<double>(containing(held)) / binom(52 - k, 5 - k);
        // The casino draw never deals a discard: take away the hands that contain one.
        std::int64_t sum = 0;
        const int nd = static_cast<int>(discarded.size());
        for (int s = 0; s < 1 << nd; ++s) {
            std::vector<int> set = held;
            for (int i = 0; i < nd; ++i)
                if (s >> i & 1) set.push_back(discarded[i]);
            sum += (__builtin_popcount(s) % 2 ? -1 : 1) * containing(set);
        }
        return static_cast<double>(sum) / binom(47, 5 - k);
    }

private:
    static std::size_t index(const std::array<int, 5>& sorted) {
        std::size_t r = 0;
        for (int i = 0; i < 5; ++i) r += static_cast<std::size_t>(binom(sorted[i], i + 1));
        return r;
    }
    static std::uint64_t canonical(const std::vector<int>& cards) {
        std::array<int, 4> perm = {0, 1, 2, 3};
        std::uint64_t best = ~0ull;
        do {
            std::vector<int> mapped;
            for (int c : cards) mapped.push_back(perm[c / 13] * 13 + c % 13);
            std::sort(mapped.begin(), mapped.end());
            std::uint64_t key = cards.size();
            for (int c : mapped) key = key << 6 | static_cast<std::uint64_t>(c);
            best = std::min(best, key);
        } while (std::next_permutation(perm.begin(), perm.end()));
        return best;
    }

    std::vector<std::int64_t> m_pay;
    std::unordered_map<std::uint64_t, std::int64_t> m_memo;
};

// Plays every deal (each suit class stands for its weight of deals) by `chart` and returns the
// exact average pay per coin staked, valued by SlowValues.
double playedByChart(const StrategyChart& chart, DrawRule draw, SlowValues& slow) {
    const VariantRules& rules = *VariantRules::forId(chart.variant);
    const DrawTables& tables = tablesOf(chart.variant);
    long double total = 0;
    for (const SuitClass& k : SuitClass::all()) {
        const Hand hand = k.hand();
        // The strategy core's values only settle a choice between two sets of the same ranks.
        const HoldAnalysis a = HoldAnalysis::of(tables, hand, chart.bet, rules.maxBet, draw);
        double values[32];
        for (int m = 0; m < 32; ++m) values[m] = a.holds[m].ev();
        int mask = 0;
        chart.decide(hand, values, mask);
        total += static_cast<long double>(k.weight) * slow.value(hand, mask, draw);
    }
    return static_cast<double>(total / (2598960.0L * chart.bet));
}

void expectWellFormed(const StrategyChart& c, int limit) {
    ASSERT_FALSE(c.rules.empty());
    EXPECT_LE(static_cast<int>(c.rules.size()), limit);
    EXPECT_EQ(c.rules.back().key, ChartPatterns::kDiscardAll);
    double shares = 0;
    for (const ChartRule& r : c.rules) shares += r.share;
    EXPECT_NEAR(shares, 1.0, 1e-12);
    EXPECT_LE(c.chartReturn, c.perfectReturn + 1e-15);
}

TEST(ChartSearch, JacksOrBetterCasinoExpertChartPlaysAsReportedAndNearPerfect) {
    const VariantRules& rules = *VariantRules::forId(10001);
    ChartSearch search(tablesOf(10001), DrawRule::Casino, rules.maxBet);
    const StrategyChart chart = search.search(45);
    expectWellFormed(chart, 45);
    // The 9/6 paytable at the maximum bet: 99.5439 % with perfect play.
    EXPECT_NEAR(chart.perfectReturn, 0.995439, 0.0000005);
    EXPECT_NEAR(chart.chartReturn, 0.995439, 0.0002);
    SlowValues slow(rules, rules.maxBet);
    EXPECT_NEAR(playedByChart(chart, DrawRule::Casino, slow), chart.chartReturn, 1e-12);
}

TEST(ChartSearch, DeucesWildTableBasicChartPlaysAsReported) {
    const VariantRules& rules = *VariantRules::forId(10005);
    ChartSearch search(tablesOf(10005), DrawRule::Table, rules.maxBet);
    const StrategyChart chart = search.search(12);
    expectWellFormed(chart, 12);
    SlowValues slow(rules, rules.maxBet);
    EXPECT_NEAR(playedByChart(chart, DrawRule::Table, slow), chart.chartReturn, 1e-12);
}

// Longer charts never return less; a chart read back from its text evaluates to the same figures.
TEST(ChartSearch, TiersRiseWithTheirLinesAndSurviveTheBakedText) {
    const VariantRules& rules = *VariantRules::forId(10007);
    ChartSearch search(tablesOf(10007), DrawRule::Table, rules.maxBet);
    const std::vector<StrategyChart> tiers = search.searchTiers({12, 25, 45});
    ASSERT_EQ(tiers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) expectWellFormed(tiers[i], tiers[i].limit);
    EXPECT_LE(tiers[0].chartReturn, tiers[1].chartReturn);
    EXPECT_LE(tiers[1].chartReturn, tiers[2].chartReturn);
    EXPECT_GT(tiers[0].differShare, tiers[2].differShare);

    const std::vector<StrategyChart> back = StrategyChart::read(StrategyChart::write(tiers));
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        std::vector<std::uint32_t> keys;
        for (const ChartRule& r : back[i].rules) keys.push_back(r.key);
        const StrategyChart again = search.evaluate(keys, back[i].limit);
        EXPECT_DOUBLE_EQ(again.chartReturn, tiers[i].chartReturn);
        EXPECT_NEAR(back[i].chartReturn, tiers[i].chartReturn, 1e-10);
        EXPECT_EQ(back[i].rules.back().name, "Discard everything");
        EXPECT_EQ(back[i].rules.front().example, tiers[i].rules.front().example);
    }
}

// The rule that decides a hand, and the hold it gives.
TEST(ChartSearch, DecidesAHandByItsFirstFittingLine) {
    const VariantRules& rules = *VariantRules::forId(10001);
    ChartSearch search(tablesOf(10001), DrawRule::Casino, rules.maxBet);
    const ChartPatterns& p = ChartPatterns::of(rules);
    std::vector<std::uint32_t> keys;
    std::vector<ChartPatterns::Fit> fits;
    // A chart of three lines: 4 to a flush, then a pair of jacks or better, then nothing.
    p.fits(handOf("KH QH 7H 3H KS"), nullptr, fits);
    for (const char* want : {"4 to a flush", "Pair of jacks or better"})
        for (const ChartPatterns::Fit& f : fits)
            if (p.name(f.key) == want) keys.push_back(f.key);
    ASSERT_EQ(keys.size(), 2u);
    const StrategyChart chart = search.evaluate(keys, 3);
    const struct {
        const char* hand;
        int rule;
        const char* held;
    } cases[] = {
        {"KH QH 7H 3H KS", 0, "KH QH 7H 3H"},
        {"KH QC 7H 3D KS", 1, "KH KS"},
        {"KH QC 7H 3D 9S", 2, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        const Hand h = handOf(c.hand);
        int mask = -1;
        EXPECT_EQ(chart.decide(h, nullptr, mask), c.rule);
        EXPECT_EQ(mask, maskOf(h, c.held));
    }
}

}  // namespace
