// The hold patterns of the strategy charts: each recognised in a hand that has it, with the cards
// it keeps, and not in a near miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/cards/strategy/ChartPatterns.h"
#include "tests/unit/strategy/StrategyFixture.h"

namespace {

// The cards `name` keeps in `hand`, "-" for none; "absent" when the hand does not contain it.
std::string keptBy(int variant, const std::string& hand, const std::string& name) {
    const ChartPatterns& p = ChartPatterns::of(*VariantRules::forId(variant));
    const Hand h = handOf(hand);
    std::vector<ChartPatterns::Fit> fits;
    p.fits(h, nullptr, fits);
    for (const ChartPatterns::Fit& f : fits) {
        if (p.name(f.key) != name) continue;
        std::string kept;
        for (int i = 0; i < 5; ++i)
            if (f.mask >> i & 1) kept += (kept.empty() ? "" : " ") + cardNotation(h[i]);
        return kept.empty() ? "-" : kept;
    }
    return "absent";
}

struct PatternCase {
    int variant;
    const char* name;
    const char* hand;      // contains the pattern
    const char* kept;      // the cards the pattern keeps
    const char* nearMiss;  // a hand one card away that does not contain it
};

const PatternCase kCases[] = {
    // Made hands and groups by rank class, named from the paytable.
    {10001, "Royal flush", "AH KH QH JH TH", "AH KH QH JH TH", "AH KH QH JH 9H"},
    {10001, "Any paying hand", "QH QS 5C 7D 9S", "QH QS", "TH TS 5C 7D 9S"},
    {10001, "Pair of jacks or better", "QH QS 5C 7D 9S", "QH QS", "TH TS 5C 7D 9S"},
    {10001, "Pair of 2s to 10s", "TH TS 5C 7D KS", "TH TS", "TH TS TC 7D KS"},
    {10002, "Pair of 10s or better", "TH TS 5C 7D 9S", "TH TS", "9H 9S 5C 7D KS"},
    {10001, "Two pair", "9H 9S 5C 5D KS", "9H 9S 5C 5D", "9H 9S 9C 5D KS"},
    {10001, "Three of a kind", "9H 9S 9C 5D KS", "9H 9S 9C", "9H 9S 8C 5D KS"},
    {10007, "Pair of aces", "AH AS 5C 7D 9S", "AH AS", "KH KS 5C 7D 9S"},
    {10007, "Pair of 2s to 4s", "3H 3S 9C 7D KS", "3H 3S", "5H 5S 9C 7D KS"},
    {10008, "Three aces with a 2, 3 or 4 kicker", "AH AS AC 3D 9H", "AH AS AC 3D", "AH AS AC 5D 9H"},
    {10008, "Four aces with a 2, 3 or 4", "AH AS AC AD 2H", "AH AS AC AD 2H", "AH AS AC AD 5H"},
    {10004, "Four aces or four eights", "8H 8S 8C 8D 2H", "8H 8S 8C 8D", "7H 7S 7C 7D 2H"},
    // Draws to a royal, a straight flush, a flush and a straight, with their high cards.
    {10001, "4 to a royal flush", "AH KH QH JH 3C", "AH KH QH JH", "AH KH QH JS 3C"},
    {10001, "3 to a royal flush: K Q J", "KH QH JH 4C 7D", "KH QH JH", "KH QH JS 4C 7D"},
    {10001, "2 to a royal flush: Q J", "QH JH 4C 7D 9S", "QH JH", "QH JS 4C 7D 9S"},
    {10001, "4 to a straight flush, open", "5H 6H 7H 8H KC", "5H 6H 7H 8H", "5H 6H 7H 9H KC"},
    {10001, "4 to a straight flush, inside", "5H 6H 7H 9H KC", "5H 6H 7H 9H", "5H 6H 7H TH KC"},
    {10001, "3 to a straight flush, 3 ways, no high card", "5H 6H 7H 2C KD", "5H 6H 7H", "5H 6H 7S 2C KD"},
    {10001, "3 to a straight flush, 1 way, 1 high", "QH 9H 8H 2C 4D", "QH 9H 8H", "KH 9H 8H 2C 4D"},
    {10001, "4 to a flush, 2 high", "KH JH 4H 7H 9S", "KH JH 4H 7H", "KH JH 4H 7S 9S"},
    {10001, "4 to an open straight, 2 high", "9C TD JH QS 2C", "9C TD JH QS", "9C TD JH KS 2C"},
    {10001, "4 to an inside straight, 1 high", "AH 2S 3D 4C 9H", "AH 2S 3D 4C", "AH 2S 3D 6C 9H"},
    {10001, "4 to an inside straight, 4 high", "AH KS QD JC 4H", "AH KS QD JC", "AH KS QD 9C 4H"},
    {10003, "2 to a straight flush, 4 ways, no high card", "4D 5D 9S TH 7C", "4D 5D", "4D 5H 9S TH 7C"},
    {10003, "3 to a straight, 3 ways, 2 high", "QH JS TC 6D 2D", "QH JS TC", "QH JS 9C 6D 2D"},
    // High cards by rank, unsuited.
    {10001, "K Q unsuited", "KH QS 4C 7D 9S", "KH QS", "KH QH 4C 7D 9S"},
    {10001, "K Q J unsuited", "KH QS JC 6D 2S", "KH QS JC", "KH QS 9C 6D 2S"},
    {10001, "Jack alone", "JH 8S 4C 6D 2S", "JH", "TH 8S 4C 6D 2S"},
    {10002, "10 alone", "TH 8S 4C 6D 2S", "TH", "9H 8S 4C 6D 2S"},
    // The deuces variants count the deuces held.
    {10005, "The deuces alone (2)", "2H 2S 7C KD 4S", "2H 2S", "2H 3S 7C KD 4S"},
    {10005, "The deuce alone", "2H 9S 7C KD 4S", "2H", "3H 9S 7C KD 4S"},
    {10005, "4 to a royal flush (1 deuce)", "2H KS QS JS 4D", "2H KS QS JS", "2H KS QS 9S 4D"},
    {10005, "4 to a royal flush (no deuce)", "AS KS QS JS 4D", "AS KS QS JS", "AS KS QS JD 4D"},
    {10005, "3 to a straight flush, 4 ways (1 deuce)", "2H 7C 8C KD 4S", "2H 7C 8C", "2H 7C 8D KD 4S"},
    {10005, "Three of a kind (1 deuce)", "2H 9S 9C KD 4S", "2H 9S 9C", "3H 9S 9C KD 4S"},
    {10005, "Pair (no deuce)", "9H 9S 7C KD 4S", "9H 9S", "9H TS 7C KD 4S"},
    {10006, "The deuces and an ace (3)", "2H 2S 2C AD 9H", "2H 2S 2C AD", "2H 2S 2C KD 9H"},
    {10006, "Pair of aces (no deuce)", "AH AS 7C KD 4S", "AH AS", "KH KS 7C 9D 4S"},
    // The last line fits every hand.
    {10001, "Discard everything", "2H 5S 7C 9D JS", "-", ""},
};

TEST(ChartPatterns, EachPatternFoundWithItsCardsAndNotInANearMiss) {
    for (const PatternCase& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " in " + c.hand);
        EXPECT_EQ(keptBy(c.variant, c.hand, c.name), c.kept);
        if (*c.nearMiss) {
            EXPECT_EQ(keptBy(c.variant, c.nearMiss, c.name), "absent") << c.nearMiss;
        }
    }
}

// Slot order and a renaming of the suits change nothing: the same pattern keeps the same cards.
TEST(ChartPatterns, TheSameUnderAnyOrderAndAnySuitNames) {
    const ChartPatterns& p = ChartPatterns::of(*VariantRules::forId(10001));
    const Hand h = handOf("KH QS JC TC 4C");
    const Hand shuffled = handOf("4C TC KH JC QS");
    // Hearts and clubs swapped, spades and diamonds swapped.
    const Hand renamed = handOf("KC QD JH TH 4H");
    std::vector<ChartPatterns::Fit> a, b, c;
    p.fits(h, nullptr, a);
    p.fits(shuffled, nullptr, b);
    p.fits(renamed, nullptr, c);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    auto kept = [](const Hand& hand, int mask) {
        std::vector<int> idx;
        for (int i = 0; i < 5; ++i)
            if (mask >> i & 1) idx.push_back(hand[i].number * 4);
        std::sort(idx.begin(), idx.end());
        return idx;
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(p.name(a[i].key));
        EXPECT_EQ(a[i].key, b[i].key);
        EXPECT_EQ(a[i].key, c[i].key);
        EXPECT_EQ(kept(h, a[i].mask), kept(shuffled, b[i].mask));
        EXPECT_EQ(kept(h, a[i].mask), kept(renamed, c[i].mask));
    }
}

// Several sets of cards fit one pattern: the one with more high cards, then the higher cards.
TEST(ChartPatterns, PrefersMoreHighCardsThenHigherCards) {
    EXPECT_EQ(keptBy(10001, "AH KS QD 7C 3H", "2 high cards unsuited"), "AH KS");
    EXPECT_EQ(keptBy(10001, "AH KS QD 7C 3H", "1 high card"), "AH");
    EXPECT_EQ(keptBy(10001, "8H 9S TD JC KH", "4 to a straight"), "9S TD JC KH");
}

}  // namespace
