// Bounds of the random source and the categories of the prepared hands over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "Classes/cards/rules/HandPredicates.h"
#include "Classes/cards/rules/PresetHand.h"
#include "Classes/cards/rules/RandomSource.h"
#include "Classes/cards/rules/VariantRules.h"

namespace {

// Both bounds orders follow one rule: the smaller value can come up and the larger cannot, so (0,
// 52) gives 0 to 51 and (5, 1) gives 1 to 4. The sets prove that nothing in the range is left out,
// and 20000 draws make missing one of 52 values by chance practically impossible.
TEST(RandomSource, StaysBelowTheUpperBound) {
    RandomSource::seed(7);
    std::set<int> deal, reversed;
    for (int i = 0; i < 20000; ++i) {
        const int a = RandomSource::getRandomNumber(0, 52);
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 51);
        deal.insert(a);
        const int b = RandomSource::getRandomNumber(5, 1);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 4);
        reversed.insert(b);
    }
    EXPECT_EQ(deal.size(), 52u);
    EXPECT_EQ(reversed.size(), 4u);
    EXPECT_EQ(RandomSource::getRandomNumber(3, 3), 3);  // no division by zero
}

TEST(RandomSource, SameSeedSameSequence) {
    RandomSource::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(RandomSource::getRandomNumber(0, 1000));
    // Seeding again with the same value must restart the sequence, because the generator's state
    // is shared by all callers. The second loop has to ask for the same bounds in the same order
    // as the first.
    RandomSource::seed(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomSource::getRandomNumber(0, 1000), first[i]);
}

// Taking the generator by reference lets its state run on, so each call gives a new order. It is
// separate from RandomSource, whose seed therefore does not change the deck.
std::vector<CardValue> shuffledDeck(std::mt19937& rng) {
    std::vector<CardValue> deck;
    for (int i = 0; i < 52; ++i) deck.push_back(CardValue::fromDeckIndex(i));
    std::shuffle(deck.begin(), deck.end(), rng);
    return deck;
}

// The entries of pos are indexes into the deck, not cards, and neither lookup checks its range.
// Callers first assert that there are five of them.
Hand handAt(const std::vector<CardValue>& deck, const std::vector<int>& pos) {
    Hand h;
    for (int i = 0; i < 5; ++i) h[i] = deck[pos[i]];
    return h;
}

TEST(PresetHand, NaturalCategoryNineIsAPairOfTensOrBetter) {
    std::mt19937 rng(1);
    std::set<int> pairNumbers;
    for (long seed = 1; seed <= 2000; ++seed) {
        // The printed seed fixes only the choices made by the preset. The deck comes from rng,
        // which runs on from round to round, so repeating a failing round also needs the shuffles
        // before it.
        RandomSource::seed(seed);
        const std::vector<CardValue> deck = shuffledDeck(rng);
        const std::vector<int> pos = PresetHand::makePresetHand(deck, 9);
        ASSERT_EQ(pos.size(), 5u);
        // A set drops repeats, so a card dealt twice would leave fewer than five entries.
        ASSERT_EQ(std::set<int>(pos.begin(), pos.end()).size(), 5u);
        const Hand h = handAt(deck, pos);
        ASSERT_EQ(VariantRules::forId(10002)->award(h), 9) << seed;
        // The pair has to lie in the first two places, since the checks below read its number from
        // h[0].
        ASSERT_EQ(h[0].number, h[1].number);
        pairNumbers.insert(h[0].number);
        // Jacks or better pays it exactly when the pair is an ace or a picture card.
        const bool high = h[0].number == 1 || h[0].number > 10;
        // A pair of tens tells the two variants apart: 10 is neither 1 nor above 10, so 10001 pays
        // 0 where 10002 has just paid 9.
        ASSERT_EQ(VariantRules::forId(10001)->award(h), high ? 9 : 0);
    }
    // Equality works both ways: no lower pair may appear, and each of the five numbers must turn
    // up at least once in the 2000 rounds.
    EXPECT_EQ(pairNumbers, (std::set<int>{1, 10, 11, 12, 13}));
    EXPECT_TRUE(PresetHand::makePresetHand(shuffledDeck(rng), 3).empty());
}

TEST(PresetHand, WildCategorySixIsAFourOfAKindWithDeuces) {
    std::mt19937 rng(2);
    std::set<int> deuceCounts;
    for (long seed = 1; seed <= 2000; ++seed) {
        RandomSource::seed(seed);
        const std::vector<CardValue> deck = shuffledDeck(rng);
        const std::vector<int> pos = PresetHand::makePresetHandWild(deck, 6);
        ASSERT_EQ(pos.size(), 5u);
        ASSERT_EQ(std::set<int>(pos.begin(), pos.end()).size(), 5u);
        const Hand h = handAt(deck, pos);
        const int d = HandPredicates::deuces(h);
        deuceCounts.insert(d);
        const int dw = VariantRules::forId(10005)->award(h);
        const int bd = VariantRules::forId(10006)->award(h);
        // Below three deuces the award is exact. With three, a single natural card already makes
        // four of a kind, so the other two cards can lift the hand: a 9 and a 10 of one suit
        // become a straight flush.
        if (d < 3) {
            ASSERT_EQ(dw, 6) << seed;
            ASSERT_EQ(bd, 9) << seed;
        } else {
            // Three deuces with two fitting suited cards make a straight or royal flush.
            ASSERT_TRUE(dw == 6 || dw == 5 || dw == 3) << seed;
            ASSERT_TRUE(bd == 9 || bd == 8 || bd == 4) << seed;
        }
    }
    // Hands with no deuce and with one, two and three must all occur, and four deuces must never
    // be dealt.
    EXPECT_EQ(deuceCounts, (std::set<int>{0, 1, 2, 3}));
}

// With fewer cards than a hand needs, the positions returned must still point into the deck.
TEST(PresetHand, ShortDeckGivesWhatItHas) {
    std::vector<CardValue> deck = {CardValue{2, 0}, CardValue{2, 1}, CardValue{7, 0}};
    RandomSource::seed(3);
    const std::vector<int> pos = PresetHand::makePresetHandWild(deck, 6);
    EXPECT_LE(pos.size(), 3u);
    for (int p : pos) EXPECT_LT(p, 3);
}

}  // namespace
