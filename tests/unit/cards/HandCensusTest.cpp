// Every five-card hand ranked with each variant's rules, against the published counts of poker
// hands: royal flush 4, straight flush 36, four of a kind 624, full house 3744, flush 5108,
// straight 10200, three of a kind 54912, two pair 123552, one pair 1098240, high card 1302540;
// and, with deuces wild, the known counts of that game.
#include <gtest/gtest.h>

#include "Classes/cards/rules/HandCensus.h"

namespace {

std::vector<long> census(int variant) { return HandCensus::run(*VariantRules::forId(variant), false, false).codes; }

// Jacks or better is 4 of the 13 pair numbers of the 1098240 one-pair hands, tens or better 5.
const long kJacksPairs = 1098240 / 13 * 4;
const long kTensPairs = 1098240 / 13 * 5;

TEST(HandCensus, NaturalVariantsMatchPublishedFrequencies) {
    const long loseJacks = 2598960 - (4 + 36 + 624 + 3744 + 5108 + 10200 + 54912 + 123552 + kJacksPairs);
    const long loseTens = 2598960 - (4 + 36 + 624 + 3744 + 5108 + 10200 + 54912 + 123552 + kTensPairs);
    EXPECT_EQ(loseJacks, 1302540 + 1098240 - kJacksPairs);
    const std::vector<long> jacks = {loseJacks, 4, 36, 624, 3744, 5108, 10200, 54912, 123552, kJacksPairs};
    EXPECT_EQ(census(10001), jacks);
    EXPECT_EQ(census(10003), jacks);
    EXPECT_EQ(census(10002), (std::vector<long>{loseTens, 4, 36, 624, 3744, 5108, 10200, 54912, 123552, kTensPairs}));
    // The fours split by number (48 hands per number) and, in Double Double Bonus, by kicker.
    EXPECT_EQ(census(10004),
              (std::vector<long>{loseJacks, 4, 36, 96, 48, 480, 3744, 5108, 10200, 54912, 123552, kJacksPairs}));
    EXPECT_EQ(census(10007),
              (std::vector<long>{loseJacks, 4, 36, 48, 144, 432, 3744, 5108, 10200, 54912, 123552, kJacksPairs}));
    EXPECT_EQ(census(10008), (std::vector<long>{loseJacks, 4, 36, 12, 36, 36, 108, 432, 3744, 5108, 10200, 54912,
                                                123552, kJacksPairs}));
}

TEST(HandCensus, WildVariantsMatchDeucesWildFrequencies) {
    EXPECT_EQ(census(10005), (std::vector<long>{2119728, 4, 48, 480, 624, 2068, 31552, 12672, 14472, 62232, 355080}));
    // Bonus Deuces splits four deuces by the ace and five of a kind by number (52 hands each).
    EXPECT_EQ(census(10006),
              (std::vector<long>{2119728, 4, 4, 44, 480, 52, 156, 416, 2068, 31552, 12672, 14472, 62232, 355080}));
}

TEST(HandCensus, HighlightAndHoldCoverThePaidHands) {
    const HandCensus c = HandCensus::run(*VariantRules::forId(10001), true, true);
    EXPECT_EQ(c.total, 2598960);
    // Nothing highlighted exactly when nothing pays; pairs mark 2, trips 3, two pair and fours 4,
    // the five-card hands all five.
    const long expected[6] = {c.codes[0], 0, c.codes[9], 54912, 123552 + 624, 4 + 36 + 3744 + 5108 + 10200};
    for (int n = 0; n <= 5; ++n) {
        EXPECT_EQ(c.highlight[n], expected[n]) << n;
        EXPECT_EQ(c.hold[n], expected[n]) << n;
    }
}

}  // namespace
