// The round on a real table: deal, holds, draw timing, the advisor, settlement and its report.
#include "TableFixture.h"
#include "engine/base/Log.h"

namespace {

// Plays rounds on a real table through its button handlers, advancing time by frames or seconds.
// In state 0 a Deal press takes the stake, unless it is already placed, and starts the deal, which
// moves the table to state 1. There holds are chosen by the player or the advisor, and the next
// Deal replaces the cards not held, settles the win and, after a short pause, returns to state 0.
// Many tests use a fixed hand because random cards could pay or be held by the advisor. Credits,
// experience and totals are read from the stored player state, not from the screen.
class TableRound : public TableTest {};

TEST_F(TableRound, FirstUpdateBuildsTheDeckAndTheDefaultBet) {
    open(10001);
    EXPECT_EQ(probe().deck()->count(), 52u);
    EXPECT_EQ(probe().stock()->cardCount(), 52u);
    EXPECT_EQ(m_table->getCurBet(), 1);
    EXPECT_EQ(m_table->getRoundState(), 0);
    EXPECT_EQ(probe().slot(1)->getCardPosition().x, 67.5f);
    // Slots are 87 points apart, so the fifth is at 67.5 + 4 * 87 = 415.5.
    EXPECT_EQ(probe().slot(5)->getCardPosition().x, 415.5f);
    EXPECT_EQ(probe().slot(3)->getCardPosition().y, 323.0f);
    EXPECT_TRUE(probe().back()->isEnabled());
    EXPECT_TRUE(probe().payTable()->isEnabled());
}

TEST_F(TableRound, DealTakesTheStakeAndDealsFiveCardsADelayApart) {
    open(10001);
    clearSounds();
    m_table->btnDealPressed(nullptr);
    EXPECT_EQ(credits(), 499);
    EXPECT_TRUE(m_table->getIsBetPlaced());
    // Zero means that no card has arrived yet, which is why frames are counted from 1.
    int dealtAt[5] = {0, 0, 0, 0, 0};
    // The cap of 60 frames, one second, ends the loop even if dealing never finishes; the check
    // after it then fails.
    for (int frame = 1; frame <= 60 && m_table->getIsDealing(); ++frame) {
        frames(1);
        for (int k = 1; k <= 5; ++k)
            if (!dealtAt[k - 1] && probe().slot(k)->cardCount()) dealtAt[k - 1] = frame;
    }
    EXPECT_FALSE(m_table->getIsDealing());
    EXPECT_EQ(m_table->getRoundState(), 1);
    EXPECT_EQ(m_table->getHand()->count(), 5u);
    EXPECT_EQ(probe().stock()->cardCount(), 47u);
    // A delay is 0.1 s, which is 6 frames at 60 a second; one frame either way allows for
    // rounding.
    for (int k = 2; k <= 5; ++k) EXPECT_NEAR(dealtAt[k - 1] - dealtAt[k - 2], 6, 1) << "slot " << k;
    EXPECT_EQ(countEffect("music_deal"), 5);
}

TEST_F(TableRound, FiveHeldCardsDrawNothingAndSettleAboutFourTenthsLater) {
    open(10001);
    // This hand pays nothing, so the advisor holds nothing by itself and the holds are the test's
    // own.
    dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    holdAll();
    const auto before = slots();
    clearSounds();
    m_table->btnDealPressed(nullptr);
    int framesToSettle = 0;
    // The cap of 120 frames turns a draw that never settles into a failed time check and not an
    // endless loop. The expected 0.45 s is 27 frames.
    while (!m_table->getIsSettled() && framesToSettle < 120) {
        frames(1);
        ++framesToSettle;
    }
    // 0.1 s to the first slot, slots 1 and 2 passed in consecutive frames, then a delay per slot.
    EXPECT_NEAR(framesToSettle / 60.0, 0.45, 0.06);
    EXPECT_EQ(slots(), before);
    EXPECT_EQ(countEffect("music_deal"), 0);
}

TEST_F(TableRound, DiscardsGoBackAmongTheUndealtCardsBeforeTheDraw) {
    open(10001);
    dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    m_table->btnHoldPressed(probe().holdButton(1));
    PokerCard* discard = card(H, 5);
    // Called directly, without Deal, to see the moment after the discards have gone back and
    // before new cards are chosen. In a normal draw the two steps run together.
    m_table->removePokerNoHold();
    EXPECT_FALSE(discard->getIsDeal());
    EXPECT_TRUE(probe().stock()->containsCard(discard));
    EXPECT_FALSE(probe().slot(2)->containsCard(discard));
    EXPECT_TRUE(card(S, 2)->getIsDeal());

    // Over many draws of five fresh cards a discard does come back.
    bool cameBack = false;
    // Releases slot 1 again and plays the draw out, so that the loop starts from state 0.
    m_table->btnHoldPressed(probe().holdButton(1));
    m_table->btnDealPressed(nullptr);
    runFor(1.0);
    // With an even draw from all 52 cards, one round misses the five discards with a chance of
    // about 0.59, so 40 rounds in a row miss them with a chance below one in a billion. If
    // discards stayed out of the draw, none could ever appear.
    for (int round = 0; round < 40 && !cameBack; ++round) {
        setCredits(500);
        dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
        m_table->btnDealPressed(nullptr);
        runFor(1.0);
        for (auto c : slots())
            cameBack |= c == std::make_pair(S, 2) || c == std::make_pair(H, 5) || c == std::make_pair(C, 9) ||
                        c == std::make_pair(D, 11) || c == std::make_pair(S, 13);
    }
    EXPECT_TRUE(cameBack);
}

TEST_F(TableRound, DealDuringTheAnimationOnlyClicks) {
    open(10001);
    m_table->btnDealPressed(nullptr);
    // Eight frames fall inside the deal, since five cards 6 frames apart need at least 24.
    frames(8);
    const int dealtSoFar = probe().stock()->cardCount();
    clearSounds();
    m_table->btnDealPressed(nullptr);
    EXPECT_EQ(countEffect("music_click"), 1);
    // The click is the sole sound, so the press has not started a second deal or hurried the
    // first.
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_EQ(int(probe().stock()->cardCount()), dealtSoFar);
    EXPECT_EQ(m_table->getRoundState(), 1);
    EXPECT_EQ(credits(), 499);
}

TEST_F(TableRound, HoldPressedTwiceLeavesTheSlotAsItWasAndSwitchesThePrompt) {
    open(10001);
    dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    EXPECT_EQ(probe().reward()->getShowRewardNumber(), BackgroundDiaplay::captionNumber("reward_select_the_hold_card"));
    m_table->btnHoldPressed(probe().holdButton(3));
    EXPECT_TRUE(probe().slot(3)->getHold());
    EXPECT_TRUE(probe().holdButton(3)->isSelected());
    m_table->btnHoldPressed(probe().holdButton(3));
    EXPECT_FALSE(probe().slot(3)->getHold());
    EXPECT_FALSE(probe().holdButton(3)->isSelected());
    // The prompt is switched on the next frame, not by the press. It does not go back to the first
    // prompt even though no card is held any more.
    frames(1);
    EXPECT_EQ(probe().reward()->getShowRewardNumber(), BackgroundDiaplay::captionNumber("reward_please_deal_again"));

    // A button held through the draw does not stay selected into the next hand.
    m_table->btnHoldPressed(probe().holdButton(3));
    m_table->btnDealPressed(nullptr);
    runFor(1.0);
    // The next hand has to start from state 0, so the test stops here if the draw has not
    // finished.
    ASSERT_EQ(m_table->getRoundState(), 0);
    // This hand pays nothing either, so a hold on slot 3 could only be left over from the round
    // before.
    dealHand({{S, 3}, {H, 6}, {C, 10}, {D, 12}, {H, 13}});
    EXPECT_FALSE(probe().slot(3)->getHold());
    EXPECT_FALSE(probe().holdButton(3)->isSelected());
}

TEST_F(TableRound, HoldOnASlotStillWaitingForItsCardStaysUnselected) {
    open(10001);
    m_table->btnDealPressed(nullptr);
    // Slot 5 is the last to be dealt, so right after the press it is sure to be empty.
    ASSERT_EQ(probe().slot(5)->cardCount(), 0u);
    m_table->btnHoldPressed(probe().holdButton(5));
    // The button follows what the slot accepted, not the press: an empty slot refuses the hold,
    // and a lit button would promise one.
    EXPECT_FALSE(probe().slot(5)->getHold());
    EXPECT_FALSE(probe().holdButton(5)->isSelected());
}

TEST_F(TableRound, AdvisorHoldsThePayingCardsOncePerDeal) {
    open(10001);
    dealHand({{S, 13}, {D, 13}, {C, 7}, {H, 4}, {S, 2}});
    EXPECT_TRUE(probe().slot(1)->getHold());
    EXPECT_TRUE(probe().slot(2)->getHold());
    EXPECT_FALSE(probe().slot(3)->getHold());
    EXPECT_TRUE(probe().holdButton(1)->isSelected());
    // The advisor is armed for one pass per deal and disarmed once it has run. Were it still
    // armed, it would hold the king again right after the player released it.
    EXPECT_FALSE(probe().isAutoHoldArmed());
    // Released by the player, the hold stays released.
    m_table->btnHoldPressed(probe().holdButton(1));
    // Ten frames give a second pass of the advisor time to show itself.
    frames(10);
    EXPECT_FALSE(probe().slot(1)->getHold());
}

// With Auto-hold off the deal holds nothing, whatever pays; the player's holds still work, and
// turning it back on holds again from the next deal.
TEST_F(TableRound, AutoHoldOffHoldsNothing) {
    const std::vector<std::pair<int, int>> cases[] = {
        {{S, 13}, {D, 13}, {C, 7}, {H, 4}, {S, 2}},    // a pair of kings
        {{S, 9}, {D, 10}, {C, 11}, {H, 12}, {S, 13}},  // a straight
    };
    states()->setIsAutoHold(false);
    open(10001);
    for (const auto& cards : cases) {
        dealHand(cards);
        for (int k = 1; k <= 5; ++k) EXPECT_FALSE(probe().slot(k)->getHold()) << k;
        // With the setting off the advisor is not even armed, so no later frame can bring its
        // holds.
        EXPECT_FALSE(probe().isAutoHoldArmed());
        m_table->btnHoldPressed(probe().holdButton(2));
        frames(2);
        EXPECT_TRUE(probe().slot(2)->getHold());
        m_table->btnDealPressed(nullptr);
        // Waits for state 0, at most 240 frames or 4 seconds, because the next hand can only be
        // dealt from there.
        for (int i = 0; i < 240 && m_table->getRoundState() != 0; ++i) frames(1);
    }
    // The table stays open while the setting changes, so this also shows that it is read at each
    // deal and not once at opening.
    states()->setIsAutoHold(true);
    dealHand(cases[0]);
    EXPECT_TRUE(probe().slot(1)->getHold());
    EXPECT_TRUE(probe().slot(2)->getHold());
}

TEST_F(TableRound, StraightIsHeldWhole) {
    open(10001);
    dealHand({{S, 5}, {D, 6}, {C, 7}, {H, 8}, {S, 9}});
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(probe().slot(k)->getHold()) << k;
        EXPECT_TRUE(probe().holdButton(k)->isSelected()) << k;
    }
}

TEST_F(TableRound, OverdraftIsRefusedWithoutTouchingTheCredits) {
    open(10005);
    // Three credits are less than this variant's default bet, so the stake cannot be taken.
    setCredits(3);
    m_table->btnDealPressed(nullptr);
    EXPECT_EQ(credits(), 3);
    EXPECT_EQ(m_table->getRoundState(), 0);
    EXPECT_FALSE(m_table->getIsDealing());
    EXPECT_FALSE(m_table->getIsBetPlaced());
    frames(1);
    // The button's state is refreshed by the frame update, hence the frame before this check.
    EXPECT_FALSE(probe().deal()->isEnabled());
}

TEST_F(TableRound, RoyalFlushPaysTheJackpotOnlyAtTheMaximumBet) {
    struct Case {
        int variant, bet, win;
    };
    // At the top bet a royal flush pays 800 times the bet, below it 250 times: 5 * 800 = 4000 but
    // 4 * 250 = 1000, and 80 * 800 = 64000 but 50 * 250 = 12500.
    const Case cases[] = {
        {10001, 5, 4000}, {10001, 4, 1000}, {10008, 80, 64000}, {10008, 50, 12500}, {10005, 25, 20000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.variant << " bet " << c.bet);
        open(c.variant);
        setCredits(100000);
        // Sets the bet directly, before the deal takes the stake, since the bet buttons would need
        // a different number of presses for each variant.
        probe().curBet() = c.bet;
        dealHand({{S, 10}, {S, 11}, {S, 12}, {S, 13}, {S, 1}});
        const int afterStake = credits();
        holdAll();
        m_table->btnDealPressed(nullptr);
        // Half a second is just past the settlement of five held cards at about 0.45 s, so the
        // flash is still to be seen.
        runFor(0.5);
        EXPECT_EQ(m_table->getCurWin(), c.win);
        EXPECT_EQ(credits(), afterStake + c.win);
        const bool jackpot = c.win == 800 * c.bet;
        EXPECT_EQ(probe().jackpotFlash() != nullptr, jackpot);
        EXPECT_EQ(probe().royalFlash() != nullptr, !jackpot);
        closeTable();
    }
}

TEST_F(TableRound, EachRoundIsSettledAndReportedOnce) {
    open(10001);
    // Experience grows by the bet, so from zero three rounds at bet 1 give exactly 3, whatever the
    // random cards pay.
    states()->setEXP(0);
    kv::setDebugLogEnabled(true);
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round) {
        m_table->btnDealPressed(nullptr);
        runFor(0.8);
        m_table->btnDealPressed(nullptr);
        runFor(1.0);
        EXPECT_EQ(m_table->getRoundState(), 0);
    }
    const std::string out = testing::internal::GetCapturedStderr();
    kv::setDebugLogEnabled(false);
    size_t reports = 0;
    for (size_t at = out.find("[table] cash count is"); at != std::string::npos;
         at = out.find("[table] cash count is", at + 1))
        ++reports;
    EXPECT_EQ(reports, 3u);
    EXPECT_EQ(states()->getEXP(), 3);
    EXPECT_EQ(states()->getPlayNumberHistroy(), 3);
}

TEST_F(TableRound, DealInThePauseTakesTheNextStakeAndKeepsTheWin) {
    open(10001);
    dealHand({{S, 13}, {D, 13}, {C, 7}, {H, 4}, {S, 2}});
    holdAll();
    m_table->btnDealPressed(nullptr);
    while (!m_table->getIsSettled()) frames(1);
    // A pair of kings at bet 1 pays 1, just the stake back.
    EXPECT_EQ(m_table->getCurWin(), 1);
    const int afterWin = credits();
    m_table->btnDealPressed(nullptr);  // within the pause before the presentation
    // The press in the pause places the next stake but does not deal: the table still goes through
    // the presentation and back to state 0.
    EXPECT_EQ(credits(), afterWin - 1);
    EXPECT_TRUE(m_table->getIsBetPlaced());
    runFor(0.3);
    EXPECT_EQ(m_table->getRoundState(), 0);
    EXPECT_EQ(states()->getWinCoinHistroy(), 0);  // won its bet back: net 0, not a loss of 1
    // A mask without a parent is not on the screen: winning the bet back does not count as a loss,
    // even with a new stake already taken.
    EXPECT_EQ(probe().loseMask()->getParent(), nullptr);
    const int beforeDeal = credits();
    m_table->btnDealPressed(nullptr);
    EXPECT_EQ(credits(), beforeDeal);  // the stake was already taken
}

}  // namespace
