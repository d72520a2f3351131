// Payouts of result codes, the royal flush jackpot rule and the shape of the eight paytables.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/cards/rules/CaptionTable.h"
#include "Classes/cards/rules/VariantRules.h"

namespace {

// One settled round: variant, result code and bet go in, the other fields are the expected Payout.
// The win is in the same units as the bet, so code 5 of 10003 at bet 3 pays 3 * 8 = 24.
struct PayCase {
    int variant, code, bet, win;
    const char* caption;  // key of the caption shown; nullptr: the caption is left alone
    // Both flags concern code 1 only and exclude each other: jackpot at the maximum bet, royal
    // below it. A wild royal flush has a code of its own and sets neither.
    bool jackpot, royal;
};

TEST(Paytable, Payouts) {
    const PayCase cases[] = {
        {10001, 1, 5, 4000, "reward_royal_flush", true, false},  // jackpot at the maximum bet
        {10001, 1, 4, 1000, "reward_royal_flush", false, true},  // 250 per coin below it
        {10008, 1, 80, 64000, "reward_royal_flush", true, false},
        {10008, 1, 50, 12500, "reward_royal_flush", false, true},
        {10005, 1, 25, 20000, "reward_natural_royal_flush", true, false},  // natural royal flush of the deuces variants
        {10005, 3, 25, 625, "reward_wild_royal_flush", false, false},      // wild royal flush
        {10006, 2, 5, 1000, "reward_four_deuces_plus_ace", false, false},  // four deuces with an ace
        {10006, 3, 5, 900, "reward_four_deuces", false, false},            // four deuces with anything else
        {10003, 6, 3, 21, "reward_straight", false, false},                // All American straight 7x
        {10003, 5, 3, 24, "reward_flush", false, false},                   // ... flush 8x
        {10004, 3, 2, 160, "reward_four_aces_or_eights", false, false},
        {10002, 9, 10, 10, "reward_tens_or_better", false, false},  // tens or better
        {10001, 0, 10, 0, nullptr, false, false},                   // a losing round leaves the caption alone
        {10001, 10, 1, 0, nullptr, false, false},                   // beyond the table
    };
    for (const PayCase& c : cases) {
        // The variant's own maximum is passed as the third argument, so the same bet can fall on
        // either side of the jackpot rule. In 10008, where the maximum is 80, a bet of 50 on code
        // 1 pays 50 * 250 = 12500, while 80 pays the jackpot of 64000.
        const Payout p = VariantRules::forId(c.variant)->settle(c.code, c.bet, VariantRules::forId(c.variant)->maxBet);
        EXPECT_EQ(p.win, c.win) << c.variant << " code " << c.code;
        // Payout carries a caption number, so the expected key is looked up in the built-in table
        // first. -1 is the number for a round that leaves the caption alone, as with code 0 or a
        // code past the last row.
        EXPECT_EQ(p.caption, c.caption ? CaptionTable::builtIn().number(c.caption) : -1)
            << c.variant << " code " << c.code;
        EXPECT_EQ(p.jackpot, c.jackpot) << c.variant << " code " << c.code;
        EXPECT_EQ(p.royal, c.royal) << c.variant << " code " << c.code;
    }
}

// The maximum handed to settle decides whether the jackpot is due, not the maxBet stored in the
// rules. With a maximum of 10, a bet of 5 is an ordinary royal flush at 5 * 250 = 1250, though 5
// is the stored maximum of 10001. The amount still comes from the rules: 4000, not 800 * 10.
TEST(Paytable, JackpotFollowsTheTablesMaximumBet) {
    const VariantRules* r = VariantRules::forId(10001);
    EXPECT_TRUE(r->settle(1, 10, 10).jackpot);  // a table configured for a higher maximum
    EXPECT_EQ(r->settle(1, 10, 10).win, 4000);  // the jackpot itself is fixed
    EXPECT_EQ(r->settle(1, 5, 10).win, 1250);
}

TEST(Paytable, EveryCodeHasOneRowAndJackpotsAre800PerCoin) {
    // Indexed by id - 10001, so the entries must stay in id order. A variant with an id outside
    // 10001 to 10008 would read past the array.
    const int highest[8] = {9, 9, 9, 11, 10, 13, 11, 13};
    for (const VariantRules& r : VariantRules::all()) {
        ASSERT_EQ(r.highestCode(), highest[r.id - 10001]) << int(r.id);
        // As many rows as codes, together with the loop finding a row for every code from 1 up,
        // leaves no room for a duplicate or a gap.
        ASSERT_EQ(static_cast<int>(r.paytable.size()), r.highestCode());
        for (int code = 1; code <= r.highestCode(); ++code) {
            // An ASSERT, because the next lines dereference the row; a missing one has to end the
            // test here.
            ASSERT_NE(r.row(code), nullptr);
            EXPECT_EQ(r.row(code)->code, code) << int(r.id);
            EXPECT_GT(r.row(code)->multiplier, 0);
        }
        // Code 0 is the losing hand and has no row, so callers of row must expect null.
        EXPECT_EQ(r.row(0), nullptr);
        // The jackpot is 800 per coin against the 250 of the ordinary royal flush: for 10001, 800
        // * 5 = 4000 instead of 1250.
        EXPECT_EQ(r.jackpot, 800 * r.maxBet) << int(r.id);
        EXPECT_EQ(r.wild, r.id == 10005 || r.id == 10006);
        EXPECT_EQ(r.minBet, r.id >= 10005 ? 5 : 1);
    }
}

}  // namespace

namespace {

// One expected paytable row, written out as literals so that it does not depend on the table under
// test.
struct RowCase {
    int code, multiplier;
    const char* key;  // the caption shown for the hand
};

struct TableCase {
    int variant, jackpot, maxBet;
    // The number of rows must equal the variant's highest code. Each row is looked up by its code
    // field, not by its place in the list.
    std::vector<RowCase> rows;  // codes 1 .. highest, in order
};

// The eight paytables as the players read them: a wrong number here is a wrong payout.
const TableCase kTables[] = {
    {10001,
     4000,
     5,
     {{1, 250, "reward_royal_flush"},
      {2, 50, "reward_straight_flush"},
      {3, 25, "reward_four_for_a_kind"},
      {4, 9, "reward_full_house"},
      {5, 6, "reward_flush"},
      {6, 4, "reward_straight"},
      {7, 3, "reward_three_of_a_kind"},
      {8, 2, "reward_two_pair"},
      {9, 1, "reward_jacks_or_better"}}},
    {10002,
     8000,
     10,
     {{1, 250, "reward_royal_flush"},
      {2, 50, "reward_straight_flush"},
      {3, 25, "reward_four_for_a_kind"},
      {4, 6, "reward_full_house"},
      {5, 5, "reward_flush"},
      {6, 4, "reward_straight"},
      {7, 3, "reward_three_of_a_kind"},
      {8, 2, "reward_two_pair"},
      {9, 1, "reward_tens_or_better"}}},
    {10003,
     12000,
     15,
     {{1, 250, "reward_royal_flush"},
      {2, 200, "reward_straight_flush"},
      {3, 30, "reward_four_for_a_kind"},
      {4, 8, "reward_full_house"},
      {5, 8, "reward_flush"},
      {6, 7, "reward_straight"},
      {7, 3, "reward_three_of_a_kind"},
      {8, 1, "reward_two_pair"},
      {9, 1, "reward_jacks_or_better"}}},
    {10004,
     16000,
     20,
     {{1, 250, "reward_royal_flush"},
      {2, 50, "reward_straight_flush"},
      {3, 80, "reward_four_aces_or_eights"},
      {4, 50, "reward_four_sevens"},
      {5, 25, "reward_four_for_a_kind"},
      {6, 8, "reward_full_house"},
      {7, 5, "reward_flush"},
      {8, 4, "reward_straight"},
      {9, 3, "reward_three_of_a_kind"},
      {10, 2, "reward_two_pair"},
      {11, 1, "reward_jacks_or_better"}}},
    {10005,
     20000,
     25,
     {{1, 250, "reward_natural_royal_flush"},
      {2, 200, "reward_four_deuces"},
      {3, 25, "reward_wild_royal_flush"},
      {4, 15, "reward_five_of_a_kind"},
      {5, 9, "reward_straight_flush"},
      {6, 5, "reward_four_for_a_kind"},
      {7, 3, "reward_full_house"},
      {8, 2, "reward_flush"},
      {9, 2, "reward_straight"},
      {10, 1, "reward_three_of_a_kind"}}},
    {10006,
     24000,
     30,
     {{1, 250, "reward_natural_royal_flush"},
      {2, 200, "reward_four_deuces_plus_ace"},
      {3, 180, "reward_four_deuces"},
      {4, 25, "reward_wild_royal_flush"},
      {5, 80, "reward_five_aces"},
      {6, 40, "reward_five_3_5"},
      {7, 20, "reward_five_6_k"},
      {8, 10, "reward_straight_flush"},
      {9, 5, "reward_four_for_a_kind"},
      {10, 3, "reward_full_house"},
      {11, 2, "reward_flush"},
      {12, 2, "reward_straight"},
      {13, 1, "reward_three_of_a_kind"}}},
    {10007,
     40000,
     50,
     {{1, 250, "reward_royal_flush"},
      {2, 50, "reward_straight_flush"},
      {3, 160, "reward_four_aces"},
      {4, 80, "reward_four_2_3_or_4"},
      {5, 50, "reward_four_5_k"},
      {6, 10, "reward_full_house"},
      {7, 7, "reward_flush"},
      {8, 5, "reward_straight"},
      {9, 3, "reward_three_of_a_kind"},
      {10, 1, "reward_two_pair"},
      {11, 1, "reward_jacks_or_better"}}},
    {10008,
     64000,
     80,
     {{1, 250, "reward_royal_flush"},
      {2, 50, "reward_straight_flush"},
      {3, 200, "reward_four_aces_w_2_3_or_4"},
      {4, 160, "reward_four_2_3_or_4_w_A_4"},
      {5, 160, "reward_four_aces"},
      {6, 80, "reward_four_2_3_or_4"},
      {7, 50, "reward_four_5_k"},
      {8, 10, "reward_full_house"},
      {9, 6, "reward_flush"},
      {10, 4, "reward_straight"},
      {11, 3, "reward_three_of_a_kind"},
      {12, 1, "reward_two_pair"},
      {13, 1, "reward_jacks_or_better"}}},
};

// Checks each row twice: as stored in the rules, and as it comes out of settle. An error in the
// table and an error in the payout calculation therefore show up as separate failures.
TEST(Paytable, EveryRowPaysItsMultiplierAndShowsItsCaption) {
    for (const TableCase& t : kTables) {
        const VariantRules* r = VariantRules::forId(t.variant);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->jackpot, t.jackpot) << t.variant;
        EXPECT_EQ(r->maxBet, t.maxBet) << t.variant;
        ASSERT_EQ(r->highestCode(), static_cast<int>(t.rows.size())) << t.variant;
        // For 10001 this gives a bet of 4, so code 1 pays 4 * 250 = 1000 and fits the same win
        // formula as the other rows. At the maximum bet that formula would fail for code 1.
        const int bet = t.maxBet - 1;  // below the maximum, so the royal flush pays its multiplier
        for (const RowCase& c : t.rows) {
            const PaytableRow* row = r->row(c.code);
            ASSERT_NE(row, nullptr) << t.variant << " code " << c.code;
            EXPECT_EQ(row->multiplier, c.multiplier) << t.variant << " code " << c.code;
            // Compares the text of the keys; EXPECT_EQ on two C strings would compare their
            // addresses.
            EXPECT_STREQ(row->captionKey, c.key) << t.variant << " code " << c.code;
            const int caption = CaptionTable::builtIn().number(c.key);
            // Must come before the two caption comparisons: a negative number means no caption,
            // and a key absent from the table could otherwise match a row that is just as
            // unresolved.
            ASSERT_GE(caption, 0) << c.key;
            EXPECT_EQ(row->caption, caption) << t.variant << " code " << c.code;
            const Payout p = r->settle(c.code, bet, t.maxBet);
            EXPECT_EQ(p.win, bet * c.multiplier) << t.variant << " code " << c.code;
            EXPECT_EQ(p.caption, caption) << t.variant << " code " << c.code;
        }
        // The one bet the loop leaves out: code 1 at the maximum, where the fixed jackpot replaces
        // bet times multiplier. For 10008 that is 64000 rather than 80 * 250 = 20000.
        const Payout top = r->settle(1, t.maxBet, t.maxBet);
        EXPECT_EQ(top.win, t.jackpot) << t.variant;
        EXPECT_TRUE(top.jackpot) << t.variant;
    }
}

}  // namespace
