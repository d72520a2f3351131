/*
 * Tests five-card hands for poker combinations by comparing cards pairwise, so slot order does not
 * matter and nothing is sorted. Kinds are recognised by how many equal pairs a hand contains, runs
 * by how far apart its numbers lie, and wild hands by letting a pair that holds a deuce pass. The
 * predicates are not exclusive, since a stronger hand often satisfies a weaker test as well, so a
 * caller that wants the best name has to ask for the stronger hands first.
 */
#include "Classes/cards/rules/HandPredicates.h"

namespace {

// Equal pairs (i < j) whose number satisfies `cond`.
template <class Cond> int pairsWhere(const Hand& h, Cond cond) {
    // The count identifies the shape: one pair gives 1, two pairs 2, three of a kind 3, a full
    // house 3 + 1 = 4 and four of a kind 6.
    int n = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (h[i].number == h[j].number && cond(h[i].number)) ++n;
    return n;
}

template <class Cond> bool anyCard(const Hand& h, Cond cond) {
    for (const CardValue& c : h)
        if (cond(c.number)) return true;
    return false;
}

// True when every unordered pair of cards satisfies `test`.
template <class Test> bool everyPair(const Hand& h, Test test) {
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 5; ++j)
            if (!test(h[i], h[j])) return false;
    return true;
}

bool isHigh(int n) { return n == 1 || n >= 10; }

bool allHigh(const Hand& h) {
    for (const CardValue& c : h)
        if (!isHigh(c.number)) return false;
    return true;
}

bool sameSuit(const Hand& h) {
    for (int i = 1; i < 5; ++i)
        if (h[i].suit != h[0].suit) return false;
    return true;
}

int distance(int a, int b) { return a > b ? a - b : b - a; }

// Different numbers at most four apart for every pair (ace = 1): a run with the ace low.
bool lowRun(const Hand& h) {
    // Five different numbers within a span of four must be consecutive, as in 1 2 3 4 5. An
    // ace-high run fails here because king and ace are 12 apart, so callers handle it through the
    // high-card test.
    return everyPair(h, [](const CardValue& a, const CardValue& b) {
        return a.number != b.number && distance(a.number, b.number) <= 4;
    });
}

bool allDifferent(const Hand& h) {
    return everyPair(h, [](const CardValue& a, const CardValue& b) { return a.number != b.number; });
}

// Wild cards: every pair shares its suit or holds a deuce.
bool wildSuited(const Hand& h) {
    // As a deuce satisfies any pair it is in, this comes down to all natural cards sharing one
    // suit.
    return everyPair(
        h, [](const CardValue& a, const CardValue& b) { return a.suit == b.suit || a.isDeuce() || b.isDeuce(); });
}

// The deuces can fill a straight around the natural cards. `testDistinctHigh` false skips the
// distinct-number test of the ace-high case (a suited hand has distinct naturals anyway).
bool wildRun(const Hand& h, bool testDistinctHigh) {
    // Ace-high runs are tried first, because the distance test below counts the ace as 1. Naturals
    // 10, 12 and 1 with two deuces pass here, while 3, 4, 6 and 7 with one deuce pass below, the
    // deuce standing for the 5.
    bool highOrDeuce = true;
    for (const CardValue& c : h)
        if (!c.isDeuce() && !isHigh(c.number)) highOrDeuce = false;
    if (highOrDeuce) {
        if (!testDistinctHigh) return true;
        return everyPair(h, [](const CardValue& a, const CardValue& b) {
            return a.isDeuce() || b.isDeuce() || a.number != b.number;
        });
    }
    return everyPair(h, [](const CardValue& a, const CardValue& b) {
        if (a.isDeuce() || b.isDeuce()) return true;
        return a.number != b.number && distance(a.number, b.number) <= 4;
    });
}

// Every pair either has equal numbers meeting `cond` or holds a deuce.
template <class Cond> bool naturalsAllOne(const Hand& h, Cond cond) {
    return everyPair(h, [&](const CardValue& a, const CardValue& b) {
        return a.isDeuce() || b.isDeuce() || (a.number == b.number && cond(a.number));
    });
}

}  // namespace

int HandPredicates::equalPairs(const Hand& h) {
    return pairsWhere(h, [](int) { return true; });
}

int HandPredicates::naturalPairs(const Hand& h) {
    // Deuces are left out because the wild tests count them separately through deuces(); a pair of
    // deuces must not count twice.
    return pairsWhere(h, [](int n) { return n != 2; });
}

int HandPredicates::deuces(const Hand& h) {
    int n = 0;
    for (const CardValue& c : h) n += c.isDeuce();
    return n;
}

// No test for different numbers is needed: five suited cards of one deck cannot repeat a number,
// so five high ones are exactly 10, J, Q, K and A.
bool HandPredicates::RoyalFlush(const Hand& h) { return allHigh(h) && sameSuit(h); }

bool HandPredicates::StraightFlush(const Hand& h) {
    if (!sameSuit(h)) return false;
    return allHigh(h) || lowRun(h);
}

bool HandPredicates::Flush(const Hand& h) { return sameSuit(h); }

// High cards still have to differ, or 10 10 J Q K would pass as a straight.
bool HandPredicates::Straight(const Hand& h) { return allHigh(h) ? allDifferent(h) : lowRun(h); }

bool HandPredicates::FourOfSame(const Hand& h) { return equalPairs(h) == 6; }
bool HandPredicates::FullHouse(const Hand& h) { return equalPairs(h) == 4; }
bool HandPredicates::ThreeOfSame(const Hand& h) { return equalPairs(h) == 3; }
bool HandPredicates::TwoPair(const Hand& h) { return equalPairs(h) == 2; }

bool HandPredicates::JacksOrBetter(const Hand& h) {
    // Only qualifying pairs are counted, so J J 4 4 9 also gives 1 and passes, while J J Q Q 4
    // gives 2 and does not.
    return pairsWhere(h, [](int n) { return n > 10 || n == 1; }) == 1;
}

bool HandPredicates::TenOrBetter(const Hand& h) {
    return pairsWhere(h, [](int n) { return n > 9 || n == 1; }) == 1;
}

bool HandPredicates::FourOfKindA(const Hand& h) {
    return pairsWhere(h, [](int n) { return n == 1; }) == 6;
}

bool HandPredicates::FourOfKind234(const Hand& h) {
    return pairsWhere(h, [](int n) { return n >= 2 && n <= 4; }) == 6;
}

bool HandPredicates::FourOfKind5ToK(const Hand& h) {
    return pairsWhere(h, [](int n) { return n > 4; }) == 6;
}

bool HandPredicates::FourOfKindAOr8(const Hand& h) {
    return pairsWhere(h, [](int n) { return n == 1 || n == 8; }) == 6;
}

bool HandPredicates::FourOfKind7(const Hand& h) {
    return pairsWhere(h, [](int n) { return n == 7; }) == 6;
}

bool HandPredicates::FourOfKindAand2To4(const Hand& h) {
    // The four aces lie outside 2 to 4, so a match can only be the fifth card.
    return FourOfKindA(h) && anyCard(h, [](int n) { return n >= 2 && n <= 4; });
}

bool HandPredicates::FourOfKindAand5ToK(const Hand& h) {
    return FourOfKindA(h) && anyCard(h, [](int n) { return n > 4; });
}

bool HandPredicates::FourOfKind2To4AndAto4(const Hand& h) {
    // With no card above 4, the fifth card is an ace or another number from 2 to 4.
    return FourOfKind234(h) && !anyCard(h, [](int n) { return n > 4; });
}

bool HandPredicates::FourOfKind2To4And5ToK(const Hand& h) {
    return FourOfKind234(h) && anyCard(h, [](int n) { return n > 4; });
}

bool HandPredicates::FourDeuces(const Hand& h) {
    return pairsWhere(h, [](int n) { return n == 2; }) == 6;
}

bool HandPredicates::FourOfKind2AndA(const Hand& h) {
    return FourDeuces(h) && anyCard(h, [](int n) { return n == 1; });
}

bool HandPredicates::WildRoyalFlush(const Hand& h) {
    for (const CardValue& c : h)
        if (!c.isDeuce() && !isHigh(c.number)) return false;
    return wildSuited(h);
}

bool HandPredicates::WildFiveOfKind(const Hand& h) {
    // With four deuces every pair holds one, so any fifth card passes, here and in the three tests
    // below that limit the number.
    return naturalsAllOne(h, [](int) { return true; });
}

bool HandPredicates::FiveOfKindA(const Hand& h) {
    return naturalsAllOne(h, [](int n) { return n == 1; });
}

bool HandPredicates::FiveOfKind3To5(const Hand& h) {
    return naturalsAllOne(h, [](int n) { return n >= 3 && n <= 5; });
}

bool HandPredicates::FiveOfKind6ToK(const Hand& h) {
    return naturalsAllOne(h, [](int n) { return n > 5; });
}

// The distinct-number test is skipped because two natural cards of one suit never share a number.
bool HandPredicates::WildStraightFlush(const Hand& h) { return wildSuited(h) && wildRun(h, false); }

bool HandPredicates::WildFourOfKind(const Hand& h) {
    const int p = naturalPairs(h), d = deuces(h);
    // Natural pairs and deuces together make four: quads alone, trips and one deuce, a pair and
    // two, or two unpaired cards and three. A pair with three deuces is p 1, d 3 and fails, being
    // five of a kind.
    return p == 6 || (p == 3 && d == 1) || (p == 1 && d == 2) || (p == 0 && d == 3);
}

bool HandPredicates::WildFullHouse(const Hand& h) {
    const int p = naturalPairs(h), d = deuces(h);
    // Two natural pairs and a deuce qualify, as in 3 3 7 7 2, where the deuce completes either
    // pair.
    return p == 4 || (p == 2 && d == 1);
}

bool HandPredicates::WildFlush(const Hand& h) { return wildSuited(h); }

// Mixed suits allow a repeated high number, so the distinct test is needed: 10 10 J Q with a deuce
// is no straight.
bool HandPredicates::WildStraight(const Hand& h) { return wildRun(h, true); }

bool HandPredicates::WildThreeOfKind(const Hand& h) {
    const int p = naturalPairs(h), d = deuces(h);
    // Exact counts keep stronger shapes out: two natural pairs with one deuce give p 2, d 1, which
    // belongs to WildFullHouse.
    return p == 3 || (p == 1 && d == 1) || (p == 0 && d == 2);
}
