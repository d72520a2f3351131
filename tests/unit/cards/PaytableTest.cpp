// Payouts of result codes, the royal flush jackpot rule and the shape of the eight paytables.
#include <gtest/gtest.h>

#include "Classes/cards/rules/VariantRules.h"

namespace {

struct PayCase {
    int variant, code, bet, win, caption;
    bool jackpot, royal;
};

TEST(Paytable, Payouts) {
    const PayCase cases[] = {
        {10001, 1, 5, 4000, 6, true, false},    // jackpot at the maximum bet
        {10001, 1, 4, 1000, 6, false, true},    // 250 per coin below it
        {10008, 1, 80, 64000, 6, true, false},
        {10008, 1, 50, 12500, 6, false, true},
        {10005, 1, 25, 20000, 16, true, false}, // natural royal flush of the deuces variants
        {10005, 3, 25, 625, 18, false, false},  // wild royal flush
        {10006, 2, 5, 1000, 19, false, false},  // four deuces with an ace
        {10006, 3, 5, 900, 17, false, false},   // four deuces with anything else
        {10003, 6, 3, 21, 7, false, false},     // All American straight 7x
        {10003, 5, 3, 24, 3, false, false},     // ... flush 8x
        {10004, 3, 2, 160, 13, false, false},
        {10002, 9, 10, 10, 12, false, false},   // tens or better
        {10001, 0, 10, 0, -1, false, false},    // a losing round leaves the caption alone
        {10001, 10, 1, 0, -1, false, false},    // beyond the table
    };
    for (const PayCase& c : cases) {
        const Payout p = VariantRules::forId(c.variant)->settle(c.code, c.bet, VariantRules::forId(c.variant)->maxBet);
        EXPECT_EQ(p.win, c.win) << c.variant << " code " << c.code;
        EXPECT_EQ(p.caption, c.caption) << c.variant << " code " << c.code;
        EXPECT_EQ(p.jackpot, c.jackpot) << c.variant << " code " << c.code;
        EXPECT_EQ(p.royal, c.royal) << c.variant << " code " << c.code;
    }
}

TEST(Paytable, JackpotFollowsTheTablesMaximumBet) {
    const VariantRules* r = VariantRules::forId(10001);
    EXPECT_TRUE(r->settle(1, 10, 10).jackpot);  // a table configured for a higher maximum
    EXPECT_EQ(r->settle(1, 10, 10).win, 4000);  // the jackpot itself is fixed
    EXPECT_EQ(r->settle(1, 5, 10).win, 1250);
}

TEST(Paytable, EveryCodeHasOneRowAndJackpotsAre800PerCoin) {
    const int highest[8] = {9, 9, 9, 11, 10, 13, 11, 13};
    for (const VariantRules& r : VariantRules::all()) {
        ASSERT_EQ(r.highestCode(), highest[r.id - 10001]) << int(r.id);
        ASSERT_EQ(static_cast<int>(r.paytable.size()), r.highestCode());
        for (int code = 1; code <= r.highestCode(); ++code) {
            ASSERT_NE(r.row(code), nullptr);
            EXPECT_EQ(r.row(code)->code, code) << int(r.id);
            EXPECT_GT(r.row(code)->multiplier, 0);
        }
        EXPECT_EQ(r.row(0), nullptr);
        EXPECT_EQ(r.jackpot, 800 * r.maxBet) << int(r.id);
        EXPECT_EQ(r.wild, r.id == 10005 || r.id == 10006);
        EXPECT_EQ(r.minBet, r.id >= 10005 ? 5 : 1);
    }
}

}  // namespace
