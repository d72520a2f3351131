// The value of every hold against drawing every card, textbook hands, and the return of whole
// paytables under perfect play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Classes/cards/strategy/PerfectPlay.h"
#include "tests/unit/strategy/StrategyFixture.h"

namespace {

// Every final hand of a hold, ranked one by one: the slow, obvious way. At the table the
// replacements come from every card not held; under the casino rule from the cards not dealt.
std::vector<std::int64_t> bruteForceFinals(const VariantRules& rules, const Hand& dealt, int mask, DrawRule draw) {
    std::vector<std::int64_t> finals(rules.highestCode() + 1, 0);
    Hand h;
    int k = 0;
    for (int i = 0; i < 5; ++i)
        if (mask >> i & 1) h[k++] = dealt[i];
    std::vector<CardValue> pool;
    for (int i = 0; i < 52; ++i) {
        const CardValue c = CardValue::fromDeckIndex(i);
        const bool wasDealt = std::find(dealt.begin(), dealt.end(), c) != dealt.end();
        const bool held = std::find(h.begin(), h.begin() + k, c) != h.begin() + k;
        if (draw == DrawRule::Casino ? !wasDealt : !held) pool.push_back(c);
    }
    auto fill = [&](auto&& self, std::size_t from, int at) -> void {
        if (at == 5) {
            ++finals[rules.award(h)];
            return;
        }
        for (std::size_t i = from; i < pool.size(); ++i) {
            h[at] = pool[i];
            self(self, i + 1, at + 1);
        }
    };
    fill(fill, 0, k);
    return finals;
}

// Holds of two or more cards (and, for some hands, every hold of one card) against the brute
// force, under both draws, at the maximum bet (jackpot) and below it: wild cards, kickers, four to
// a royal beside a paying pair.
TEST(HoldAnalysis, EveryHoldMatchesRankingEveryFinalHand) {
    struct Case {
        int variant;
        const char* hand;
        int bet;
        bool singles;
    };
    const Case cases[] = {
        {10001, "AS KS QS JS 9D", 5, true},   {10001, "AS KS QS JS 9D", 3, false},
        {10001, "AS KS QS JS AD", 5, false},  // four to the royal with a pair of aces
        {10002, "TH TD JH QH KH", 1, false},  // four to the royal with a pair of tens
        {10005, "2C 2D 9S KH 4C", 25, true},  {10006, "2H 3H 4H AC 7D", 30, false},
        {10005, "2S 2H 2D 2C 9D", 25, false},  // four deuces: the kicker changes nothing
        {10008, "AH AD AC 3S 9D", 80, false},  // three aces: the kicker matters
        {10008, "AH AD AC AS 2D", 80, true},   // four aces with a paid kicker
        {10004, "8H 8D 8C 7S KD", 25, false}, {10007, "AH AD 5C 5S 9D", 25, false},
    };
    for (const Case& c : cases)
        for (DrawRule draw : {DrawRule::Table, DrawRule::Casino}) {
            const DrawTables& t = tablesOf(c.variant);
            const Hand dealt = handOf(c.hand);
            const HoldAnalysis a = HoldAnalysis::of(t, dealt, c.bet, t.rules().maxBet, draw);
            EXPECT_EQ(a.draw, draw);
            for (int mask = 0; mask < 32; ++mask) {
                const int held = __builtin_popcount(mask);
                if (held == 0 || (held == 1 && !c.singles)) continue;
                const std::vector<std::int64_t> expected = bruteForceFinals(t.rules(), dealt, mask, draw);
                const auto finals = HoldAnalysis::finals(t, dealt, mask, draw);
                std::int64_t paid = 0, draws = 0;
                for (std::size_t code = 0; code < expected.size(); ++code) {
                    EXPECT_EQ(finals[code], expected[code])
                        << c.hand << " " << drawRuleName(draw) << " mask " << mask << " code " << code;
                    paid += expected[code] * t.rules().settle(static_cast<int>(code), c.bet, t.rules().maxBet).win;
                    draws += expected[code];
                }
                EXPECT_EQ(a.holds[mask].paid, paid) << c.hand << " " << drawRuleName(draw) << " mask " << mask;
                EXPECT_EQ(a.holds[mask].draws, draws) << c.hand << " " << drawRuleName(draw) << " mask " << mask;
            }
        }
}

// Drawing five: at the table every hand of the deck can come, so the value is the census's mean
// pay whatever was dealt; under the casino rule it depends on the five cards gone.
TEST(HoldAnalysis, DrawingFiveAtTheTableIsTheWholeDeck) {
    const DrawTables& t = tablesOf(10001);
    std::vector<std::int64_t> census(t.codes());
    t.countsContaining(nullptr, 0, census.data());
    std::int64_t paid = 0;
    for (int c = 1; c < t.codes(); ++c) paid += census[c] * t.rules().settle(c, 5, 5).win;
    for (const char* hand : {"2C 7D 9H 4S 3C", "AS KS QS JS TS"}) {
        const HoldAnalysis a = HoldAnalysis::of(t, handOf(hand), 5, 5, DrawRule::Table);
        EXPECT_EQ(a.holds[0].paid, paid) << hand;
        EXPECT_EQ(a.holds[0].draws, 2598960) << hand;
    }
    const HoldAnalysis a = HoldAnalysis::of(t, handOf("2C 7D 9H 4S 3C"), 5, 5, DrawRule::Casino);
    const HoldAnalysis b = HoldAnalysis::of(t, handOf("AS KS QS JS TS"), 5, 5, DrawRule::Casino);
    EXPECT_EQ(a.holds[0].draws, 1533939);
    EXPECT_NE(a.holds[0].paid, b.holds[0].paid);
}

// The best hold of well-known hands, and its value in coins.
TEST(HoldAnalysis, TextbookHands) {
    struct Case {
        int variant;
        const char* hand;
        int bet;
        const char* best;
        double ev;  // < 0: not checked
        DrawRule draw = DrawRule::Casino;
    };
    const DrawRule table = DrawRule::Table;
    const Case cases[] = {
        // Four to the royal: 4625 coins over the 47 draws, or over 48 when the 3D can come back.
        {10001, "KS QS JS TS 3D", 5, "KS QS JS TS", 4625.0 / 47},
        {10001, "KS QS JS TS 3D", 5, "KS QS JS TS", 4625.0 / 48, table},
        // Four to the royal beside a pair of aces: the royal draw is still worth more.
        {10001, "AS KS QS JS AD", 5, "AS KS QS JS", -1},
        {10001, "AS KS QS JS AD", 5, "AS KS QS JS", -1, table},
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
        {10005, "2C 2D 2H 2S 9D", 25, "2C 2D 2H 2S", 200.0 * 25, table},
        // Bonus Deuces pays the ace beside four deuces: keep it.
        {10006, "2C 2D 2H 2S AD", 30, "2C 2D 2H 2S AD", 200.0 * 30},
        // Double Double Bonus: three aces keep their chance of the kicker.
        {10008, "AH AD AC 3S 9D", 5, "AH AD AC", -1},
        {10008, "AH AD AC 3S 9D", 5, "AH AD AC", -1, table},
        // A pair of kings at the table: one more king can come of the 50 cards not held.
        {10001, "KS KD 7C 4H 2S", 1, "KS KD", -1, table},
    };
    for (const Case& c : cases) {
        const DrawTables& t = tablesOf(c.variant);
        const Hand dealt = handOf(c.hand);
        const HoldAnalysis a = HoldAnalysis::of(t, dealt, c.bet, t.rules().maxBet, c.draw);
        EXPECT_EQ(a.best(), maskOf(dealt, c.best)) << c.variant << " " << c.hand << " " << drawRuleName(c.draw);
        EXPECT_TRUE(a.isPerfect(a.best()));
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
    const HoldAnalysis a = HoldAnalysis::of(t, handOf("KS KD 7C 4H 3S"), 1, 5, DrawRule::Casino);
    const int k7 = 1 << 2, k4 = 1 << 3, k3 = 1 << 4;
    ASSERT_EQ(a.holds[k7 | 3].paid * a.holds[k4 | 3].draws, a.holds[k4 | 3].paid * a.holds[k7 | 3].draws);
    const auto pos = [&](int mask) { return std::find(a.order.begin(), a.order.end(), mask) - a.order.begin(); };
    EXPECT_LT(pos(k7 | 3), pos(k4 | 3));
    EXPECT_LT(pos(k4 | 3), pos(k3 | 3));
    // Equal value, fewer cards first: four deuces with or without the kicker pay the same.
    EXPECT_TRUE(a.holds[k4 | 3].sameValue(a.holds[k7 | 3]));
    for (DrawRule draw : {DrawRule::Table, DrawRule::Casino}) {
        // Equal value, fewer cards first: four deuces with or without the kicker pay the same,
        // and both are perfect play.
        const HoldAnalysis d = HoldAnalysis::of(tablesOf(10005), handOf("2C 2D 2H 2S 9D"), 25, 25, draw);
        EXPECT_EQ(d.best(), 0b01111);
        EXPECT_EQ(d.order[1], 0b11111);
        EXPECT_TRUE(d.isPerfect(0b11111));
        EXPECT_FALSE(d.isPerfect(0b00111));
        // The order agrees with the exact comparison everywhere.
        for (int i = 1; i < 32; ++i) EXPECT_TRUE(d.holds[d.order[i - 1]].better(d.holds[d.order[i]]));
    }
}

TEST(PerfectPlay, PublishedReturnsAndFinalHandsSumToOne) {
    const PerfectPlay job = PerfectPlay::compute(tablesOf(10001), 5, 5, DrawRule::Casino);
    EXPECT_NEAR(job.returnRate, 0.995439, 5e-7);
    EXPECT_NEAR(job.finals[1], 1.0 / 40391, 1e-8);  // one royal flush in 40 391 hands
    const PerfectPlay deuces = PerfectPlay::compute(tablesOf(10005), 25, 25, DrawRule::Casino);
    EXPECT_NEAR(deuces.returnRate, 1.00762, 5e-6);
    for (DrawRule draw : {DrawRule::Table, DrawRule::Casino})
        for (const VariantRules& rules : VariantRules::all()) {
            const PerfectPlay p = PerfectPlay::compute(tablesOf(rules.id), rules.maxBet, rules.maxBet, draw);
            double sum = 0;
            for (double f : p.finals) sum += f;
            EXPECT_NEAR(sum, 1.0, 1e-12) << rules.id;
            EXPECT_NEAR(p.hitRate, 1.0 - p.finals[0], 1e-12) << rules.id;
            // Below the maximum bet the royal flush pays 250 per coin instead of the jackpot.
            const PerfectPlay low = PerfectPlay::compute(tablesOf(rules.id), rules.minBet, rules.maxBet, draw);
            EXPECT_LT(low.returnRate, p.returnRate) << rules.id;
        }
    // The split between threads changes nothing.
    EXPECT_EQ(PerfectPlay::compute(tablesOf(10001), 5, 5, DrawRule::Casino, 1).returnRate, job.returnRate);
}

// The game as dealt: a discard can come back, which spoils more draws than it makes, so every
// paytable returns less than under the casino rule. The figures are the analyser's.
TEST(PerfectPlay, TheTablesDrawReturnsLessThanTheCasinos) {
    const struct {
        int variant;
        double table;
    } cases[] = {
        {10001, 0.96595732}, {10002, 0.96223172}, {10003, 0.93476001}, {10004, 0.96695874},
        {10005, 0.96895363}, {10006, 1.01600371}, {10007, 0.96491934}, {10008, 0.95041361},
    };
    for (const auto& c : cases) {
        const VariantRules& rules = *VariantRules::forId(c.variant);
        const PerfectPlay table =
            PerfectPlay::compute(tablesOf(c.variant), rules.maxBet, rules.maxBet, DrawRule::Table);
        const PerfectPlay casino =
            PerfectPlay::compute(tablesOf(c.variant), rules.maxBet, rules.maxBet, DrawRule::Casino);
        EXPECT_NEAR(table.returnRate, c.table, 5e-9) << c.variant;
        EXPECT_LT(table.returnRate, casino.returnRate - 0.02) << c.variant;
        EXPECT_EQ(PerfectPlay::compute(tablesOf(c.variant), rules.maxBet, rules.maxBet, DrawRule::Table, 1).returnRate,
                  table.returnRate);
    }
}

}  // namespace

namespace {

TEST(PerfectPlay, TheSpreadOfARoundGrowsWithItsHandsFromOneHandsVariance) {
    for (const auto& [id, draw] : {std::pair{10001, DrawRule::Table}, std::pair{10005, DrawRule::Table},
                                   std::pair{10001, DrawRule::Casino}, std::pair{10007, DrawRule::Casino}}) {
        const VariantRules& rules = *VariantRules::forId(id);
        const PerfectPlay p = PerfectPlay::compute(tablesOf(id), rules.maxBet, rules.maxBet, draw);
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
    // The published spread of the full-pay Jacks or Better table dealt from 47 cards, about 4.42
    // coins per coin.
    EXPECT_NEAR(PerfectPlay::compute(tablesOf(10001), 5, 5, DrawRule::Casino).sdPerRound(1), 4.42, 0.01);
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
