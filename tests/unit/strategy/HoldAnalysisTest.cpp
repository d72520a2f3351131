// The value of every hold against drawing every card, textbook hands, and the return of whole
// paytables under perfect play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/cards/strategy/PerfectPlay.h"
#include "tests/unit/strategy/StrategyFixture.h"

namespace {

// Every draw of a hold, ranked one by one: the slow, obvious way.
std::vector<std::int64_t> bruteForceFinals(const VariantRules& rules, const Hand& dealt, int mask) {
    std::vector<std::int64_t> finals(rules.highestCode() + 1, 0);
    std::vector<CardValue> unseen;
    for (int i = 0; i < 52; ++i) {
        const CardValue c = CardValue::fromDeckIndex(i);
        if (std::find(dealt.begin(), dealt.end(), c) == dealt.end()) unseen.push_back(c);
    }
    Hand h;
    int k = 0;
    for (int i = 0; i < 5; ++i)
        if (mask >> i & 1) h[k++] = dealt[i];
    auto draw = [&](auto&& self, std::size_t from, int at) -> void {
        if (at == 5) {
            ++finals[rules.award(h)];
            return;
        }
        for (std::size_t i = from; i < unseen.size(); ++i) {
            h[at] = unseen[i];
            self(self, i + 1, at + 1);
        }
    };
    draw(draw, 0, k);
    return finals;
}

// Holds of two or more cards (and, for one hand, every hold of one card) against the brute force,
// at the maximum bet (jackpot) and below it.
TEST(HoldAnalysis, EveryHoldMatchesDrawingEveryCard) {
    struct Case {
        int variant;
        const char* hand;
        int bet;
        bool singles;
    };
    const Case cases[] = {
        {10001, "AS KS QS JS 9D", 5, true},   {10001, "AS KS QS JS 9D", 3, false},  {10005, "2C 2D 9S KH 4C", 25, true},
        {10006, "2H 3H 4H AC 7D", 30, false}, {10008, "AH AD AC 3S 9D", 80, false},
    };
    for (const Case& c : cases) {
        const DrawTables& t = tablesOf(c.variant);
        const Hand dealt = handOf(c.hand);
        const HoldAnalysis a = HoldAnalysis::of(t, dealt, c.bet, t.rules().maxBet);
        for (int mask = 0; mask < 32; ++mask) {
            const int held = __builtin_popcount(mask);
            if (held == 0 || (held == 1 && !c.singles)) continue;
            const std::vector<std::int64_t> finals = bruteForceFinals(t.rules(), dealt, mask);
            std::int64_t paid = 0, draws = 0;
            for (std::size_t code = 0; code < finals.size(); ++code) {
                EXPECT_EQ(a.finals[mask][code], finals[code]) << c.hand << " mask " << mask << " code " << code;
                paid += finals[code] * t.rules().settle(static_cast<int>(code), c.bet, t.rules().maxBet).win;
                draws += finals[code];
            }
            EXPECT_EQ(a.holds[mask].paid, paid) << c.hand << " mask " << mask;
            EXPECT_EQ(a.holds[mask].draws, draws) << c.hand << " mask " << mask;
        }
    }
}

// The best hold of well-known hands, and its value in coins.
TEST(HoldAnalysis, TextbookHands) {
    struct Case {
        int variant;
        const char* hand;
        int bet;
        const char* best;
        double ev;  // < 0: not checked
    };
    const Case cases[] = {
        // Four to the royal: 4625 coins over the 47 draws.
        {10001, "KS QS JS TS 3D", 5, "KS QS JS TS", 4625.0 / 47},
        // A pair of kings, 1.5365 per coin.
        {10001, "KS KD 7C 4H 2S", 1, "KS KD", 1.536540},
        // A low pair beats four to an outside straight.
        {10001, "5H 6D 7C 8S 5C", 1, "5H 5C", 0.823682},
        // Four to a flush beats a low pair.
        {10001, "4H 4S 8H JH 2H", 1, "4H 8H JH 2H", -1},
        // A made flush is kept whole.
        {10001, "2H 6H 9H JH KH", 1, "2H 6H 9H JH KH", 6.0},
        // Nothing at all: draw five.
        {10001, "2C 7D 9H 4S 3C", 1, "-", -1},
        // In Tens or Better the pair of tens pays and is kept.
        {10002, "TH TD 7C 4S 2H", 1, "TH TD", -1},
        // Deuces Wild: a lone deuce with nothing else.
        {10005, "2C 9D 7S 4H KS", 5, "2C", -1},
        // Four deuces are kept, the kicker drawn.
        {10005, "2C 2D 2H 2S 9D", 25, "2C 2D 2H 2S", 200.0 * 25},
        // Bonus Deuces pays the ace beside four deuces: keep it.
        {10006, "2C 2D 2H 2S AD", 30, "2C 2D 2H 2S AD", 200.0 * 30},
        // Double Double Bonus: three aces keep their chance of the kicker.
        {10008, "AH AD AC 3S 9D", 5, "AH AD AC", -1},
    };
    for (const Case& c : cases) {
        const DrawTables& t = tablesOf(c.variant);
        const Hand dealt = handOf(c.hand);
        const HoldAnalysis a = HoldAnalysis::of(t, dealt, c.bet, t.rules().maxBet);
        EXPECT_EQ(a.best(), maskOf(dealt, c.best)) << c.variant << " " << c.hand;
        if (c.ev >= 0) {
            EXPECT_NEAR(a.holds[a.best()].ev(), c.ev, 1e-6) << c.hand;
        }
        EXPECT_DOUBLE_EQ(a.cost(a.best()), 0.0);
        for (int i = 1; i < 32; ++i) EXPECT_FALSE(a.holds[a.order[i]].better(a.holds[a.order[i - 1]])) << c.hand;
    }
}

// Equal values go to fewer held cards, then to the lower slot mask.
TEST(HoldAnalysis, TiesBreakTowardFewerCardsThenLowerMask) {
    const DrawTables& t = tablesOf(10001);
    // The three small cards are interchangeable: holding any one of them is worth the same.
    const HoldAnalysis a = HoldAnalysis::of(t, handOf("KS KD 7C 4H 3S"), 1, 5);
    const int k7 = 1 << 2, k4 = 1 << 3, k3 = 1 << 4;
    ASSERT_EQ(a.holds[k7 | 3].paid * a.holds[k4 | 3].draws, a.holds[k4 | 3].paid * a.holds[k7 | 3].draws);
    const auto pos = [&](int mask) { return std::find(a.order.begin(), a.order.end(), mask) - a.order.begin(); };
    EXPECT_LT(pos(k7 | 3), pos(k4 | 3));
    EXPECT_LT(pos(k4 | 3), pos(k3 | 3));
    // Equal value, fewer cards first: four deuces with or without the kicker pay the same.
    const HoldAnalysis d = HoldAnalysis::of(tablesOf(10005), handOf("2C 2D 2H 2S 9D"), 25, 25);
    EXPECT_EQ(d.best(), 0b01111);
    EXPECT_EQ(d.order[1], 0b11111);
}

TEST(PerfectPlay, PublishedReturnsAndFinalHandsSumToOne) {
    const PerfectPlay job = PerfectPlay::compute(tablesOf(10001), 5, 5);
    EXPECT_NEAR(job.returnRate, 0.995439, 5e-7);
    EXPECT_NEAR(job.finals[1], 1.0 / 40391, 1e-8);  // one royal flush in 40 391 hands
    const PerfectPlay deuces = PerfectPlay::compute(tablesOf(10005), 25, 25);
    EXPECT_NEAR(deuces.returnRate, 1.00762, 5e-6);
    for (const VariantRules& rules : VariantRules::all()) {
        const PerfectPlay p = PerfectPlay::compute(tablesOf(rules.id), rules.maxBet, rules.maxBet);
        double sum = 0;
        for (double f : p.finals) sum += f;
        EXPECT_NEAR(sum, 1.0, 1e-12) << rules.id;
        EXPECT_NEAR(p.hitRate, 1.0 - p.finals[0], 1e-12) << rules.id;
        // Below the maximum bet the royal flush pays 250 per coin instead of the jackpot.
        const PerfectPlay low = PerfectPlay::compute(tablesOf(rules.id), rules.minBet, rules.maxBet);
        EXPECT_LT(low.returnRate, p.returnRate) << rules.id;
    }
    // The split between threads changes nothing.
    EXPECT_EQ(PerfectPlay::compute(tablesOf(10001), 5, 5, 1).returnRate, job.returnRate);
}

}  // namespace

namespace {

TEST(PerfectPlay, TheSpreadOfARoundGrowsWithItsHandsFromOneHandsVariance) {
    for (int id : {10001, 10005}) {
        const VariantRules& rules = *VariantRules::forId(id);
        const PerfectPlay p = PerfectPlay::compute(tablesOf(id), rules.maxBet, rules.maxBet);
        // One hand: the two parts add up to the variance of the final hands' pay.
        double square = 0;
        for (size_t c = 1; c < p.finals.size(); ++c) {
            const double win = double(rules.settle(int(c), rules.maxBet, rules.maxBet).win) / rules.maxBet;
            square += p.finals[c] * win * win;
        }
        EXPECT_NEAR(p.sdPerRound(1) * p.sdPerRound(1), square - p.returnRate * p.returnRate, 1e-9) << id;
        EXPECT_GT(p.dealVariance, 0) << id;
        // Hands sharing a deal are correlated: more spread than independent hands.
        for (int n : {3, 10, 100}) EXPECT_GT(p.sdPerRound(n), std::sqrt(double(n)) * p.sdPerRound(1)) << id << " " << n;
        EXPECT_LT(p.sdPerRound(100), 100 * p.sdPerRound(1)) << id;
    }
    // The published spread of the full-pay Jacks or Better table, about 4.42 coins per coin.
    EXPECT_NEAR(PerfectPlay::compute(tablesOf(10001), 5, 5).sdPerRound(1), 4.42, 0.01);
}

TEST(PerfectPlay, ReadsTheReturnOfAVariantFromAReport) {
    const std::string report = "10001 return 0.99543904\n10001 hit 0.454565\n10005 return 1.00761961\n10007 return x\n";
    double r = -1;
    EXPECT_TRUE(PerfectPlay::returnFromReport(report, 10005, r));
    EXPECT_DOUBLE_EQ(r, 1.00761961);
    EXPECT_TRUE(PerfectPlay::returnFromReport(report, 10001, r));
    EXPECT_DOUBLE_EQ(r, 0.99543904);
    r = -1;
    EXPECT_FALSE(PerfectPlay::returnFromReport(report, 10002, r));  // not in the report
    EXPECT_FALSE(PerfectPlay::returnFromReport(report, 10007, r));  // damaged line
    EXPECT_FALSE(PerfectPlay::returnFromReport("", 10001, r));
    EXPECT_DOUBLE_EQ(r, -1);
}

}  // namespace
