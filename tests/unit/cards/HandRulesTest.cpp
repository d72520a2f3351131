// Result codes, highlighted slots and advisor holds of the eight variants on hands chosen for the
// rules' edge cases, and the independence of every answer from the order of the cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "Classes/cards/rules/HandPositions.h"
#include "Classes/cards/rules/VariantRules.h"
#include "HandText.h"

namespace {

const int kVariants[8] = {10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008};

struct CodeCase {
    const char* hand;
    int codes[8];  // Jacks or Better, Tens or Better, All American, Aces and Eights,
                   // Deuces Wild, Bonus Deuces, Double Bonus, Double Double Bonus
};

const CodeCase kCodeCases[] = {
    {"Ts Js Qs Ks As", {1, 1, 1, 1, 1, 1, 1, 1}},    // royal flush everywhere
    {"Ah 2h 3h 4h 5h", {2, 2, 2, 2, 5, 8, 2, 2}},    // ace-low straight flush (the deuce is wild in 10005/6)
    {"9h Th Jh Qh Kh", {2, 2, 2, 2, 5, 8, 2, 2}},    // king-high straight flush is not royal
    {"Ac 2d 3h 4s 5c", {6, 6, 6, 8, 9, 12, 8, 10}},  // ace-low straight
    {"Tc Jd Qh Ks Ac", {6, 6, 6, 8, 9, 12, 8, 10}},  // ace-high straight
    {"Jc Qd Kh As 2c", {0, 0, 0, 0, 9, 12, 0, 0}},   // no wrap-around; a wild deuce fills the ten
    {"Qc Kd Ah 3s 4c", {0, 0, 0, 0, 0, 0, 0, 0}},
    {"Jc Jd 3h 5s 8c", {9, 9, 9, 11, 0, 0, 11, 13}},  // jacks
    {"Tc Td 3h 5s 8c", {0, 9, 0, 0, 0, 0, 0, 0}},     // tens pay only in Tens or Better
    {"Ac Ad 3h 5s 8c", {9, 9, 9, 11, 0, 0, 11, 13}},  // aces count as jacks or better
    {"Ac Ad Kh Ks 8c", {8, 8, 8, 10, 0, 0, 10, 12}},  // two pair, not jacks or better
    {"Ac Ad Ah As 3c", {3, 3, 3, 3, 6, 9, 3, 3}},     // four aces with a low kicker
    {"Ac Ad Ah As 9c", {3, 3, 3, 3, 6, 9, 3, 5}},
    {"3c 3d 3h 3s Ac", {3, 3, 3, 5, 6, 9, 4, 4}},  // the ace is a 1, not above 4
    {"3c 3d 3h 3s 5c", {3, 3, 3, 5, 6, 9, 4, 6}},
    {"8c 8d 8h 8s Kc", {3, 3, 3, 3, 6, 9, 5, 7}},
    {"7c 7d 7h 7s Kc", {3, 3, 3, 4, 6, 9, 5, 7}},
    {"Kc Kd Kh Ks 7c", {3, 3, 3, 5, 6, 9, 5, 7}},
    {"2c 2d 2h 2s 7c", {3, 3, 3, 5, 2, 3, 4, 6}},      // four deuces
    {"2c 2d 2h 2s Ac", {3, 3, 3, 5, 2, 2, 4, 4}},      // four deuces with an ace
    {"2c Jh Qh Kh Ah", {0, 0, 0, 0, 3, 4, 0, 0}},      // wild royal flush
    {"2c 2d 2h Ac As", {4, 4, 4, 6, 4, 5, 6, 8}},      // five aces
    {"2c 2d 2h 4c 4s", {4, 4, 4, 6, 4, 6, 6, 8}},      // five fours
    {"2c 2d 2h 9c 9s", {4, 4, 4, 6, 4, 7, 6, 8}},      // five nines
    {"2s 2d 3h 4h 6h", {0, 0, 0, 0, 5, 8, 0, 0}},      // wild straight flush
    {"2s 5c 6d 7h 8s", {0, 0, 0, 0, 9, 12, 0, 0}},     // wild straight
    {"2s 2d Ac Kh 7s", {0, 0, 0, 0, 10, 13, 0, 0}},    // no straight: A and K are twelve apart
    {"Ac Kh 2c 2d 2h", {7, 7, 7, 9, 6, 9, 9, 11}},     // four of a kind outranks the wild straight
    {"Ah Kh 2c 2d 2s", {7, 7, 7, 9, 3, 4, 9, 11}},     // ... unless suited: wild royal flush
    {"5c 5d 2h 9s Jc", {0, 0, 0, 0, 10, 13, 0, 0}},    // a natural pair and a deuce
    {"5c 5d 3h 9s Jc", {0, 0, 0, 0, 0, 0, 0, 0}},      // a pair never pays with deuces wild
    {"5c 5d 9h 9s 2c", {8, 8, 8, 10, 7, 10, 10, 12}},  // two pair and a deuce: full house
    {"5c 5d 5h 9s 9c", {4, 4, 4, 6, 7, 10, 6, 8}},
    {"Ac Kc Qc Jc 9c", {5, 5, 5, 7, 8, 11, 7, 9}},
    {"2c 9c 7c 4c Kc", {5, 5, 5, 7, 8, 11, 7, 9}},
    {"2c 2d 2h 5c Qd", {7, 7, 7, 9, 6, 9, 9, 11}},
    {"2c 9d 7c 4h Ks", {0, 0, 0, 0, 0, 0, 0, 0}},
};

TEST(HandRules, ResultCodesPerVariant) {
    for (const CodeCase& c : kCodeCases) {
        const Hand h = handFromText(c.hand);
        for (int v = 0; v < 8; ++v)
            EXPECT_EQ(VariantRules::forId(kVariants[v])->award(h), c.codes[v]) << c.hand << " in " << kVariants[v];
    }
}

TEST(HandRules, RoyalFlushIsAlsoStraightFlushAndFlush) {
    const Hand h = handFromText("Ts Js Qs Ks As");
    EXPECT_TRUE(HandPredicates::StraightFlush(h));
    EXPECT_TRUE(HandPredicates::Flush(h));
    EXPECT_TRUE(HandPredicates::Straight(h));
}

std::vector<int> slots(const SlotList& l) { return std::vector<int>(l.begin(), l.end()); }

struct SlotCase {
    int variant;
    const char* hand;
    std::vector<int> bright;
    std::vector<int> hold;
};

const std::vector<int> kAll = {0, 1, 2, 3, 4};

const SlotCase kSlotCases[] = {
    {10001, "Ks 5d Kh 5c 9h", {0, 2, 1, 3}, {0, 2, 1, 3}},
    {10001, "2c 7d 4h 7s 7c", {1, 3, 4}, {1, 3, 4}},
    {10001, "5c 5d 9h Js 2c", {}, {}},  // fives do not pay
    {10001, "Qc 3d Qh 8s 2c", {0, 2}, {0, 2}},
    {10001, "Ks Kd 7c 4h 2s", {0, 1}, {0, 1}},
    {10001, "Qs 9d 7c 4h 2s", {}, {}},
    {10001, "Ts Td 7c 4h 2s", {}, {}},
    {10002, "Ts Td 7c 4h 2s", {0, 1}, {0, 1}},
    {10001, "Ac Kc Qc Jc 9c", kAll, kAll},
    {10003, "Tc Jd Qh Ks Ac", kAll, kAll},
    {10004, "5c 5d 5h 9s 9c", kAll, kAll},
    {10007, "9h Th Jh Qh Kh", kAll, kAll},
    {10001, "Ac Ad Ah As 3c", {0, 1, 2, 3}, {0, 1, 2, 3}},
    // In Double Double Bonus a low kicker is part of the paid hand: keep and mark all five.
    {10008, "Ac Ad Ah As 3c", kAll, kAll},
    {10008, "3c 3d 3h 3s Ac", kAll, kAll},
    {10008, "Ac Ad Ah As 9c", {0, 1, 2, 3}, {0, 1, 2, 3}},
    {10008, "3c 3d 3h 3s 5c", {0, 1, 2, 3}, {0, 1, 2, 3}},
    {10007, "Ac Ad Ah As 3c", {0, 1, 2, 3}, {0, 1, 2, 3}},
    {10005, "2c 2d 9s Kh 4c", {0, 1, 3}, {0, 1}},  // the king joins the deuces
    {10005, "2c 2d As Kh 4c", {0, 1, 2}, {0, 1}},  // the ace beats the king
    {10005, "2c 2d 2h 5c Qd", {0, 1, 2, 4}, {0, 1, 2}},
    {10005, "Ac Kh 2c 2d 2h", {2, 3, 4, 0}, {2, 3, 4}},
    {10006, "2c 2d 2h 2s Ac", kAll, kAll},
    {10006, "2c 2d 2h 2s 9c", {0, 1, 2, 3}, {0, 1, 2, 3}},
    {10005, "2c 2d 2h 2s Ac", {0, 1, 2, 3}, {0, 1, 2, 3}},
    {10005, "2c 9d 7c 4h Ks", {}, {0}},  // a lone deuce is kept
    {10005, "5c 5d 3h 9s Jc", {}, {}},
    {10005, "2c 2d Kh Ks 5c", {0, 1, 2, 3}, {0, 1, 2, 3}},
    {10005, "2c 7d 2h 7s Jc", {0, 1, 3, 2}, {0, 1, 3, 2}},
    {10005, "5c 5d 2h 9s Jc", {0, 1, 2}, {0, 1, 2}},
    {10005, "Th Jh Qh Kh Ah", kAll, kAll},
    {10006, "2c Jh Qh Kh Ah", kAll, kAll},
    {10005, "5c 5d 9h 9s 2c", kAll, kAll},
    {10006, "2c 2d 2h 4c 4s", kAll, kAll},
};

TEST(HandRules, HighlightAndAdvisorSlots) {
    for (const SlotCase& c : kSlotCases) {
        const Hand h = handFromText(c.hand);
        const VariantRules* r = VariantRules::forId(c.variant);
        EXPECT_EQ(slots(r->awardBright(h)), c.bright) << c.hand << " in " << c.variant;
        EXPECT_EQ(slots(r->holdAdvice(h)), c.hold) << c.hand << " in " << c.variant;
    }
}

TEST(HandRules, PositionFinders) {
    EXPECT_EQ(slots(HandPositions::GetAssignPosition(handFromText("Ks 5d Kh 5c 9h"))), (std::vector<int>{0, 2, 1, 3}));
    EXPECT_EQ(slots(HandPositions::GetAssignPosition(handFromText("Kc Kd Kh 5s 5c"))), kAll);
    EXPECT_EQ(slots(HandPositions::GetAssignPositionWild(handFromText("2c 7d 2h 7s Jc"))),
              (std::vector<int>{0, 1, 3, 2}));
    EXPECT_EQ(slots(HandPositions::GetAssignPositionWild(handFromText("2c 2h 7d 7s Jc"))),
              (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(slots(HandPositions::GetAssignPositionWild(handFromText("Ac 9d 7h 5s 2c"))), (std::vector<int>{4}));
    EXPECT_EQ(slots(HandPositions::GetAssignPositionWild2(handFromText("Ac 2d 5h 2s 2c"))),
              (std::vector<int>{1, 3, 4}));
    // Four deuces already make the hand: nothing joins them.
    EXPECT_EQ(slots(HandPositions::GetAssignPositionWildBright(handFromText("2c 2d Kh 2s 2h"))),
              (std::vector<int>{0, 1, 3, 4}));
}

TEST(HandRules, UnknownVariantHasNoRules) {
    EXPECT_EQ(VariantRules::forId(10000), nullptr);
    EXPECT_EQ(VariantRules::forId(10009), nullptr);
    EXPECT_EQ(VariantRules::forId(0), nullptr);
}

// The cards (not slots) a list names, so that answers can be compared across orders.
std::set<int> cardsAt(const Hand& h, const SlotList& l) {
    std::set<int> out;
    for (int s : l) out.insert(h[s].deckIndex());
    return out;
}

std::vector<Hand> sampleHands() {
    std::vector<Hand> hands;
    for (const CodeCase& c : kCodeCases) hands.push_back(handFromText(c.hand));
    std::mt19937 rng(12345);
    for (int n = 0; n < 1500; ++n) {
        std::vector<int> idx(52);
        for (int i = 0; i < 52; ++i) idx[i] = i;
        std::shuffle(idx.begin(), idx.end(), rng);
        // Every third hand is drawn from a small deck rich in deuces, pairs and one suit.
        if (n % 3 == 0) {
            static const int rich[] = {1, 14, 27, 40, 0, 13, 9, 10, 11, 12, 22, 35, 48, 26, 39, 3, 4, 5};
            std::vector<int> pool(std::begin(rich), std::end(rich));
            std::shuffle(pool.begin(), pool.end(), rng);
            idx.assign(pool.begin(), pool.end());
        }
        Hand h;
        for (int i = 0; i < 5; ++i) h[i] = CardValue::fromDeckIndex(idx[i]);
        hands.push_back(h);
    }
    return hands;
}

TEST(HandRules, EveryAnswerIgnoresCardOrder) {
    const HandPredicates::Predicate predicates[] = {HandPredicates::RoyalFlush,
                                                    HandPredicates::StraightFlush,
                                                    HandPredicates::Flush,
                                                    HandPredicates::Straight,
                                                    HandPredicates::FourOfSame,
                                                    HandPredicates::FullHouse,
                                                    HandPredicates::ThreeOfSame,
                                                    HandPredicates::TwoPair,
                                                    HandPredicates::JacksOrBetter,
                                                    HandPredicates::TenOrBetter,
                                                    HandPredicates::FourOfKindA,
                                                    HandPredicates::FourOfKind234,
                                                    HandPredicates::FourOfKind5ToK,
                                                    HandPredicates::FourOfKindAOr8,
                                                    HandPredicates::FourOfKind7,
                                                    HandPredicates::FourOfKindAand2To4,
                                                    HandPredicates::FourOfKindAand5ToK,
                                                    HandPredicates::FourOfKind2To4AndAto4,
                                                    HandPredicates::FourOfKind2To4And5ToK,
                                                    HandPredicates::FourDeuces,
                                                    HandPredicates::FourOfKind2AndA,
                                                    HandPredicates::WildRoyalFlush,
                                                    HandPredicates::WildFiveOfKind,
                                                    HandPredicates::FiveOfKindA,
                                                    HandPredicates::FiveOfKind3To5,
                                                    HandPredicates::FiveOfKind6ToK,
                                                    HandPredicates::WildStraightFlush,
                                                    HandPredicates::WildFourOfKind,
                                                    HandPredicates::WildFullHouse,
                                                    HandPredicates::WildFlush,
                                                    HandPredicates::WildStraight,
                                                    HandPredicates::WildThreeOfKind};
    for (const Hand& base : sampleHands()) {
        int order[5] = {0, 1, 2, 3, 4};
        int perms = 0;
        do {
            Hand h;
            for (int i = 0; i < 5; ++i) h[i] = base[order[i]];
            for (auto p : predicates) ASSERT_EQ(p(h), p(base));
            for (const VariantRules& r : VariantRules::all()) {
                ASSERT_EQ(r.award(h), r.award(base)) << int(r.id);
                ASSERT_EQ(cardsAt(h, r.awardBright(h)), cardsAt(base, r.awardBright(base))) << int(r.id);
                ASSERT_EQ(cardsAt(h, r.holdAdvice(h)), cardsAt(base, r.holdAdvice(base))) << int(r.id);
            }
            ++perms;
        } while (std::next_permutation(order, order + 5));
        ASSERT_EQ(perms, 120);
    }
}

}  // namespace
