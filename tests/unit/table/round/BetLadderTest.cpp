/*
 * Checks the bet ladder against tables of expected values: the five rungs of each variant, the
 * step from one to the next, and the credits that enable Bet One and Bet Max. Each ladder is built
 * from a variant id and a maximum bet, then asked about a given bet, credit count and stake flag.
 * The last test covers a changed maximum, an unknown id and a bet that lies between rungs.
 */
#include <gtest/gtest.h>

#include "Classes/table/round/BetLadder.h"

namespace {

// The rungs are in rising order, and the last one equals maxBet.
struct LadderCase {
    int variant;
    int maxBet;
    std::array<int, 5> rungs;
};

const LadderCase kLadders[] = {
    {10001, 5, {1, 2, 3, 4, 5}},      {10002, 10, {1, 2, 3, 5, 10}},    {10003, 15, {1, 2, 5, 10, 15}},
    {10004, 20, {1, 5, 10, 15, 20}},  {10005, 25, {5, 10, 15, 20, 25}}, {10006, 30, {5, 15, 20, 25, 30}},
    {10007, 50, {5, 20, 25, 30, 50}}, {10008, 80, {5, 25, 30, 50, 80}},
};

TEST(BetLadder, ClimbsEveryRungAndWrapsFromTheTop) {
    for (const auto& c : kLadders) {
        SCOPED_TRACE(c.variant);
        const BetLadder ladder = BetLadder::forVariant(c.variant, c.maxBet);
        EXPECT_EQ(ladder.rungs(), c.rungs);
        // Stops at the fourth rung because the body reads i + 1. The top rung has no next one and
        // is checked after the loop, where it wraps to the first.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ladder.nextRung(c.rungs[i]), c.rungs[i + 1]);
            EXPECT_EQ(ladder.stepCost(c.rungs[i]), c.rungs[i + 1] - c.rungs[i]);
            EXPECT_FALSE(ladder.wraps(c.rungs[i]));
        }
        EXPECT_TRUE(ladder.wraps(c.rungs[4]));
        EXPECT_EQ(ladder.nextRung(c.rungs[4]), c.rungs[0]);
        EXPECT_EQ(ladder.gate(), c.rungs[0]);
    }
}

// Bet One in the betting state with the bet placed: the gate, and the next rung affordable.
struct EnableCase {
    int variant;
    int bet;
    int creditsNeeded;  // fewest credits that enable Bet One at this bet
};

// The credits needed are the larger of the gate and the cost of the next step. Variant 10003 at
// bet 2 goes to 5, so it needs 3. Variant 10008 at its top bet of 80 wraps, so only its gate of 5
// counts.
const EnableCase kBetOneRows[] = {
    {10001, 1, 1},  {10001, 4, 1},  {10001, 5, 1},  {10002, 2, 1},   {10002, 3, 2},   {10002, 5, 5},
    {10002, 10, 1}, {10003, 2, 3},  {10003, 5, 5},  {10003, 10, 5},  {10003, 15, 1},  {10004, 1, 4},
    {10004, 5, 5},  {10004, 10, 5}, {10004, 15, 5}, {10004, 20, 1},  {10005, 10, 5},  {10005, 25, 5},
    {10006, 5, 10}, {10006, 15, 5}, {10006, 30, 5}, {10007, 5, 15},  {10007, 25, 5},  {10007, 30, 20},
    {10007, 50, 5}, {10008, 5, 20}, {10008, 25, 5}, {10008, 30, 20}, {10008, 50, 30}, {10008, 80, 5},
};

TEST(BetLadder, BetOneEnablingFollowsTheGateAndTheNextRung) {
    const int maxBets[] = {5, 10, 15, 20, 25, 30, 50, 80};
    for (const auto& c : kBetOneRows) {
        SCOPED_TRACE(::testing::Message() << c.variant << " at bet " << c.bet);
        // The maximum is looked up by id, so the ids in the rows must stay within 10001 to 10008.
        const BetLadder ladder = BetLadder::forVariant(c.variant, maxBets[c.variant - 10001]);
        EXPECT_TRUE(ladder.betOneEnabled(c.creditsNeeded, c.bet, true));
        EXPECT_FALSE(ladder.betOneEnabled(c.creditsNeeded - 1, c.bet, true));
        // With no stake placed only the gate counts.
        EXPECT_EQ(ladder.betOneEnabled(ladder.gate(), c.bet, false), true);
        EXPECT_EQ(ladder.betOneEnabled(ladder.gate() - 1, c.bet, false), false);
    }
}

TEST(BetLadder, BetMaxNeedsTheMissingCoinsOrTheWholeMaximum) {
    const BetLadder jacks = BetLadder::forVariant(10001, 5);
    EXPECT_TRUE(jacks.betMaxEnabled(3, 2, true));  // 3 >= 5 - 2
    EXPECT_FALSE(jacks.betMaxEnabled(2, 2, true));
    // With no stake placed, the bet of 1 has not been paid, so all 5 coins are needed and not 4.
    EXPECT_TRUE(jacks.betMaxEnabled(5, 1, false));
    EXPECT_FALSE(jacks.betMaxEnabled(4, 1, false));
    const BetLadder ddb = BetLadder::forVariant(10008, 80);
    // At the maximum nothing is missing, so even zero credits are enough.
    EXPECT_TRUE(ddb.betMaxEnabled(0, 80, true));
}

TEST(BetLadder, ConfiguredMaximumIsTheTopRungAndUnknownVariantsPlayJacks) {
    // The configured maximum replaces the variant's usual top rung of 10, which gives 1, 2, 3, 5,
    // 20.
    EXPECT_EQ(BetLadder::forVariant(10002, 20).top(), 20);
    EXPECT_EQ(BetLadder::forVariant(10002, 20).nextRung(5), 20);
    EXPECT_EQ(BetLadder::forVariant(99999, 5).rungs(), (std::array<int, 5>{1, 2, 3, 4, 5}));
    // A bet that is not a rung (a restored stake) moves to the next rung above it.
    EXPECT_EQ(BetLadder::forVariant(10002, 10).nextRung(4), 5);
}

}  // namespace
