// Rounds of several hands: the stake taken once per hand, the extra hands drawn from the held
// cards under the draw in use, each paid on its own, the round settled in one step and a round
// cut off in its draw given back with every hand's cards.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "Classes/cards/rules/RandomSource.h"
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/table/round/HandRecall.h"
#include "Classes/table/round/TableRound.h"
#include "tests/support/game/FakeRoundStore.h"

namespace {

constexpr int kJacks = 10001;

TableRound::Setup setupFor(int variant, bool casino = false) {
    TableRound::Setup s;
    s.maxBet = VariantRules::forIdOrFirst(variant).maxBet;
    s.levelThreshold = [](int) { return -1; };
    s.casinoDraw = casino;
    return s;
}

/// Deals, holds `mask` and draws; the round is left drawn and not settled.
void dealHoldDraw(TableRound& r, int mask) {
    ASSERT_EQ(r.deal(), RoundRefusal::None);
    ASSERT_EQ(r.finishDeal(), RoundRefusal::None);
    ASSERT_EQ(r.setHolds(mask), RoundRefusal::None);
    ASSERT_EQ(r.draw(), RoundRefusal::None);
    ASSERT_EQ(r.finishDeal(), RoundRefusal::None);
}

TEST(MultiHandRound, TheStakeIsTheBetPerHandTimesTheHandsAndWhatCannotBeCoveredIsRefused) {
    struct Case {
        int hands, credits;
        bool betMaxTaken;  // maximum bet 5 per hand
    };
    const Case cases[] = {{3, 15, true},   {3, 14, false},   {10, 50, true},
                          {10, 49, false}, {100, 500, true}, {100, 499, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("hands " + std::to_string(c.hands) + " credits " + std::to_string(c.credits));
        RandomSource::seed(5);
        FakeRoundStore store;
        store.counters[RoundCounter::Money] = c.credits;
        TableRound round(kJacks, store, setupFor(kJacks));
        ASSERT_EQ(round.setHands(c.hands), RoundRefusal::None);
        EXPECT_EQ(store.handsPerRound(kJacks), c.hands);
        EXPECT_EQ(round.betMaxAllowed(), c.betMaxTaken);
        const auto before = store.contents();
        const RoundRefusal why = round.betMax();
        if (!c.betMaxTaken) {
            EXPECT_EQ(why, RoundRefusal::Credits);
            EXPECT_TRUE(store.contents() == before);
            // One coin per hand is all Deal asks at the lowest bet.
            EXPECT_EQ(round.deal() == RoundRefusal::None, c.credits >= c.hands);
            continue;
        }
        EXPECT_EQ(why, RoundRefusal::None);
        EXPECT_EQ(store.get(RoundCounter::Money), c.credits - 5 * c.hands);
        EXPECT_EQ(round.stakeOnTable(), 5 * c.hands);
        // One rung down gives back one coin a hand.
        ASSERT_EQ(round.betStep(-1), RoundRefusal::None);
        EXPECT_EQ(store.get(RoundCounter::Money), c.credits - 4 * c.hands);
        // The hands cannot change under a placed stake.
        EXPECT_EQ(round.setHands(1), RoundRefusal::WrongPhase);
        EXPECT_EQ(round.handCount(), c.hands);
    }
}

TEST(MultiHandRound, HandsCountsOutsideTheSixAreRefusedAndTheCountIsKeptPerVariant) {
    FakeRoundStore store;
    TableRound jacks(kJacks, store, setupFor(kJacks));
    for (int n : {0, 2, 4, 7, 101, -3}) EXPECT_EQ(jacks.setHands(n), RoundRefusal::Hands) << n;
    EXPECT_EQ(jacks.setHands(50), RoundRefusal::None);
    // A stored count that is not one of the six reads as one hand.
    store.handCounts[10002] = 7;
    TableRound other(10002, store, setupFor(10002));
    EXPECT_EQ(other.handCount(), 1);
    TableRound again(kJacks, store, setupFor(kJacks));
    again.restore();
    EXPECT_EQ(again.handCount(), 50);
}

TEST(MultiHandRound, ExtraHandsKeepTheHoldsAndDrawTheirOwnCardsUnderTheDrawInUse) {
    for (bool casino : {false, true}) {
        for (int mask : {0b00000, 0b10011, 0b11111}) {
            SCOPED_TRACE(std::string(casino ? "casino" : "table") + " draw, holds " + std::to_string(mask));
            RandomSource::seed(11 + mask);
            FakeRoundStore store;
            TableRound round(kJacks, store, setupFor(kJacks, casino));
            ASSERT_EQ(round.setHands(10), RoundRefusal::None);
            ASSERT_EQ(round.deal(), RoundRefusal::None);
            ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
            const std::array<int, 5> dealt = round.handCards(1);
            ASSERT_EQ(round.setHolds(mask), RoundRefusal::None);
            EXPECT_EQ(round.extraText(), "");  // nothing drawn yet
            ASSERT_EQ(round.draw(), RoundRefusal::None);
            std::set<std::array<int, 5>> distinct;
            for (int h = 2; h <= 10; ++h) {
                const std::array<int, 5> cards = round.handCards(h);
                distinct.insert(cards);
                std::set<int> seen(cards.begin(), cards.end());
                EXPECT_EQ(seen.size(), 5u) << "hand " << h;
                for (int k = 0; k < 5; ++k) {
                    const bool held = (mask >> k) & 1;
                    if (held) {
                        EXPECT_EQ(cards[size_t(k)], dealt[size_t(k)]);
                        continue;
                    }
                    EXPECT_GE(cards[size_t(k)], 0);
                    for (int j = 0; j < 5; ++j) {
                        // Never a held card; with the casino draw never a dealt card.
                        if (((mask >> j) & 1) || casino) {
                            EXPECT_NE(cards[size_t(k)], dealt[size_t(j)]);
                        }
                    }
                }
            }
            if (mask != 0b11111) {
                EXPECT_GT(distinct.size(), 1u);  // the hands draw on their own
            }
            // The store has every hand's cards from the moment of the press.
            EXPECT_EQ(store.extraHands(kJacks), round.extraText());
        }
    }
}

TEST(MultiHandRound, SettlementPaysEveryHandAndCountsTheRoundInOneStep) {
    for (int hands : {3, 10, 100}) {
        SCOPED_TRACE(hands);
        RandomSource::seed(hands);
        FakeRoundStore store;
        store.counters[RoundCounter::Money] = 1000;
        TableRound round(kJacks, store, setupFor(kJacks));
        ASSERT_EQ(round.setHands(hands), RoundRefusal::None);
        ASSERT_EQ(round.betMax(), RoundRefusal::None);
        dealHoldDraw(round, 0b00011);
        long long want = 0;
        int royals = 0;
        for (int h = 1; h <= hands; ++h) {
            want += round.handWin(h);
            royals += round.handCode(h) == 1;
        }
        RoundSettlement s;
        ASSERT_EQ(round.settle(&s), RoundRefusal::None);
        EXPECT_EQ(s.win, want);
        EXPECT_EQ(store.get(RoundCounter::Money), 1000 - 5 * hands + want);
        EXPECT_EQ(store.get(RoundCounter::Exp), 5 * hands);
        EXPECT_EQ(store.get(RoundCounter::PlayNumberHistroy), hands);
        EXPECT_EQ(store.get(RoundCounter::PlayNumberDay), hands);
        EXPECT_EQ(store.get(RoundCounter::WinCoinHistroy), want - 5 * hands);
        EXPECT_EQ(store.get(RoundCounter::RoyalFlushHistroy), royals);
        EXPECT_EQ(round.settle(), RoundRefusal::WrongPhase);
        // The recall record: the bet per hand, the whole stake in its credits, every hand's cards.
        const auto recall = HandRecall::parse(store.recall);
        ASSERT_EQ(recall.size(), 1u);
        EXPECT_EQ(recall[0].bet, 5);
        EXPECT_EQ(recall[0].creditsBefore, 1000);
        EXPECT_EQ(recall[0].creditsAfter, 1000 - 5 * hands + want);
        ASSERT_EQ(recall[0].hands(), hands);
        for (int h = 2; h <= hands; ++h) {
            std::string cards;
            for (int c : round.handCards(h))
                cards += HandRecall::cardText(round.card(c).value.number, round.card(c).value.suit);
            EXPECT_EQ(recall[0].extra[size_t(h - 2)], cards) << h;
        }
    }
}

TEST(MultiHandRound, ARoyalOnAnExtraHandPaysTheJackpotAndIsCounted) {
    RandomSource::seed(2);
    FakeRoundStore store;
    TableRound round(kJacks, store, setupFor(kJacks));
    ASSERT_EQ(round.setHands(3), RoundRefusal::None);
    ASSERT_EQ(round.betMax(), RoundRefusal::None);
    ASSERT_EQ(round.deal(), RoundRefusal::None);
    const int numbers[5] = {10, 11, 12, 13, 1};
    for (int k = 1; k <= 5; ++k) ASSERT_TRUE(round.replaceChosen(k, CardValue{numbers[k - 1], SuitSpade}));
    ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
    ASSERT_EQ(round.setHolds(0x1f), RoundRefusal::None);  // every hand keeps the royal
    ASSERT_EQ(round.draw(), RoundRefusal::None);
    ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
    RoundSettlement s;
    ASSERT_EQ(round.settle(&s), RoundRefusal::None);
    EXPECT_TRUE(s.jackpot);
    EXPECT_EQ(s.win, 3 * 4000);
    EXPECT_EQ(store.get(RoundCounter::Money), 500 - 15 + 12000);
    EXPECT_EQ(store.get(RoundCounter::RoyalFlushHistroy), 3);
    EXPECT_EQ(store.get(RoundCounter::RoyalFlushDay), 3);
}

TEST(MultiHandRound, ADrawCutOffComesBackWithEveryHandAndIsPaidOnce) {
    struct Case {
        const char* name;
        bool damage;  // the extra hands' text does not survive
    };
    for (const Case& c : {Case{"intact", false}, Case{"extra hands lost", true}}) {
        SCOPED_TRACE(c.name);
        RandomSource::seed(21);
        FakeRoundStore store;
        TableRound round(kJacks, store, setupFor(kJacks));
        ASSERT_EQ(round.setHands(10), RoundRefusal::None);
        ASSERT_EQ(round.betOne(), RoundRefusal::None);
        ASSERT_EQ(round.deal(), RoundRefusal::None);
        ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
        ASSERT_EQ(round.setHolds(0b01001), RoundRefusal::None);
        ASSERT_EQ(round.draw(), RoundRefusal::None);  // killed while the cards turn over
        const int credits = store.get(RoundCounter::Money);
        if (c.damage) store.extras[kJacks] = "10:1,2,3";
        TableRound back(kJacks, store, setupFor(kJacks));
        back.restore();
        ASSERT_EQ(back.phase(), RoundState::Drawn);
        EXPECT_EQ(back.handCount(), 10);
        long long want = 0;
        for (int h = 1; h <= 10; ++h) {
            if (!c.damage) {
                EXPECT_EQ(back.handCards(h), round.handCards(h)) << "hand " << h;
            }
            const std::array<int, 5> cards = back.handCards(h);
            EXPECT_EQ(cards[0], round.handCards(1)[0]);  // held
            EXPECT_EQ(cards[3], round.handCards(1)[3]);
            want += back.handWin(h);
        }
        RoundSettlement s;
        ASSERT_EQ(back.settle(&s), RoundRefusal::None);
        EXPECT_EQ(s.win, want);
        EXPECT_EQ(store.get(RoundCounter::Money), credits + want);
    }
}

TEST(MultiHandRound, ReplacementsAreUniformOverTheAllowedCardsAndHandsAreIndependent) {
    // 10 000 seeded 10-hand rounds holding slot 1: every replacement of every extra hand, by its
    // place among the cards the draw allows, should be spread evenly (chi-square, p = 0.001 limits
    // with the seed fixed), and two hands agree on a slot's card only as often as chance says.
    for (bool casino : {false, true}) {
        SCOPED_TRACE(casino ? "casino draw" : "table draw");
        RandomSource::seed(casino ? 2026 : 1225);
        FakeRoundStore store;
        TableRound round(kJacks, store, setupFor(kJacks, casino));
        ASSERT_EQ(round.setHands(10), RoundRefusal::None);
        const int allowed = casino ? 47 : 51;
        std::vector<long> bins(size_t(allowed), 0);
        long samples = 0, pairs = 0, same = 0;
        for (int n = 0; n < 10000; ++n) {
            store.counters[RoundCounter::Money] = 1000;
            ASSERT_EQ(round.deal(), RoundRefusal::None);
            ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
            const std::array<int, 5> dealt = round.handCards(1);
            ASSERT_EQ(round.setHolds(0b00001), RoundRefusal::None);
            ASSERT_EQ(round.draw(), RoundRefusal::None);
            for (int h = 2; h <= 10; ++h) {
                const std::array<int, 5> cards = round.handCards(h);
                for (int k = 1; k < 5; ++k) {
                    // The card's place among the allowed cards in deck order.
                    int place = 0;
                    for (int c = 0; c < cards[size_t(k)]; ++c) {
                        bool skip = c == dealt[0];
                        for (int d : dealt) skip = skip || (casino && c == d);
                        place += skip ? 0 : 1;
                    }
                    ASSERT_LT(place, allowed);
                    ++bins[size_t(place)];
                    ++samples;
                }
                for (int j = h + 1; j <= 10; ++j) {
                    ++pairs;
                    same += cards[1] == round.handCards(j)[1];
                }
            }
            ASSERT_EQ(round.finishDeal(), RoundRefusal::None);
            ASSERT_EQ(round.settle(), RoundRefusal::None);
            ASSERT_EQ(round.finishRound(), RoundRefusal::None);
        }
        const double expected = double(samples) / allowed;
        double chi = 0;
        for (long b : bins) chi += (b - expected) * (b - expected) / expected;
        EXPECT_LT(chi, casino ? 79.8 : 86.7) << "chi-square over " << allowed - 1 << " degrees of freedom";
        // Two hands show the same card in a slot with probability 1 / (allowed) each pair.
        const double p = 1.0 / allowed, mean = pairs * p, sd = std::sqrt(pairs * p * (1 - p));
        EXPECT_NEAR(double(same), mean, 4 * sd);
    }
}

}  // namespace
