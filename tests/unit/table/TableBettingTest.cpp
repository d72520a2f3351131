// Bet One, Bet Max, the enabling rules and the coin flow on a real table.
#include "TableFixture.h"

namespace {

// Drives the bet buttons by calling their handlers directly and checks the bet, the credits and
// which buttons are usable. Most cases write the bet, the stake flag and the credits straight into
// an open table, so a rung can be tested without climbing to it. The enabling tests recompute the
// button states by hand before reading them. The last two tests let time run instead, to see what
// the table does when the credits run out or fall below the lowest bet.
class TableBetting : public TableTest {
protected:
    // Takes no coins for the stake: creditsNow is what is left beside it. A placed bet of 2 with 3
    // credits therefore stands for 5 coins in all.
    void place(int bet, bool placed, int creditsNow) {
        probe().curBet() = bet;
        probe().isBetPlaced() = placed;
        setCredits(creditsNow);
    }
    void refreshButtons() { m_table->updateButtonStates(0); }
};

// With no stake placed the first press stakes the lowest rung instead of moving up. Later presses
// charge only the difference, and the wrap pays it back: in variant 10008 going from 80 to 5 takes
// the credits from 920 to 995.
TEST_F(TableBetting, BetOneClimbsEveryLadderAndWrapsWithTheCoins) {
    struct Case {
        int variant;
        std::vector<int> bets;  // bets after each press, starting with no stake placed
    };
    const Case cases[] = {
        {10001, {1, 2, 3, 4, 5, 1}},     {10002, {1, 2, 3, 5, 10, 1}},    {10003, {1, 2, 5, 10, 15, 1}},
        {10004, {1, 5, 10, 15, 20, 1}},  {10005, {5, 10, 15, 20, 25, 5}}, {10006, {5, 15, 20, 25, 30, 5}},
        {10007, {5, 20, 25, 30, 50, 5}}, {10008, {5, 25, 30, 50, 80, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        open(c.variant);
        // The starting bet must be the lowest rung of the variant's ladder, which is 5 from 10005
        // on and 1 before that.
        place(c.variant >= 10005 ? 5 : 1, false, 1000);
        for (int bet : c.bets) {
            m_table->btnBetOnePressed(nullptr);
            EXPECT_EQ(m_table->getCurBet(), bet);
            EXPECT_EQ(credits(), 1000 - bet);  // the whole stake is out of the credits, no more
            EXPECT_TRUE(m_table->getIsBetPlaced());
        }
        closeTable();
    }
}

// A placed stake counts toward the new bet, so only the difference has to be covered. Going from
// 30 to 50 costs 20: with 20 credits the bet moves and 0 are left, with 19 nothing changes.
// Without a placed stake the full bet is charged.
TEST_F(TableBetting, StakeChangesFollowTheCredits) {
    struct Case {
        const char* what;
        int variant, bet;
        bool placed;
        int credits;
        bool max;  // Bet Max instead of Bet One
        int betAfter, creditsAfter;
    };
    const Case cases[] = {
        {"jacks, new stake starts over", 10001, 5, false, 10, false, 1, 9},
        {"double double wraps and gives back", 10008, 80, true, 5, false, 5, 80},
        {"double bonus 30 to 50 with 20", 10007, 30, true, 20, false, 50, 0},
        {"double bonus 30 with 19 stays", 10007, 30, true, 19, false, 30, 19},
        {"bet max tops up", 10001, 2, true, 3, true, 5, 0},
        {"bet max not affordable", 10001, 2, true, 2, true, 2, 2},
        {"bet max new stake", 10002, 1, false, 10, true, 10, 0},
        {"aces and eights 1 to 5 needs 4", 10004, 1, true, 3, false, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before can leave as few as 0 credits, so the table opens with plenty and
        // place() sets the low amount afterwards.
        setCredits(1000);
        open(c.variant);
        place(c.bet, c.placed, c.credits);
        if (c.max)
            m_table->btnBetMaxPressed(nullptr);
        else
            m_table->btnBetOnePressed(nullptr);
        EXPECT_EQ(m_table->getCurBet(), c.betAfter);
        EXPECT_EQ(credits(), c.creditsAfter);
        closeTable();
    }
}

// Each of the first three rungs costs one more coin, so three presses use up the credits at a bet
// of 3. The fourth rung would need 1 more and the maximum 2 more, but the stake is already placed
// and Deal stays usable.
TEST_F(TableBetting, JacksWithThreeCreditsRunsOutOfRungs) {
    open(10001);
    setCredits(3);
    for (int expected : {1, 2, 3}) {
        refreshButtons();
        ASSERT_TRUE(probe().betOne()->isEnabled());
        m_table->btnBetOnePressed(nullptr);
        EXPECT_EQ(m_table->getCurBet(), expected);
    }
    EXPECT_EQ(credits(), 0);
    refreshButtons();
    EXPECT_FALSE(probe().betOne()->isEnabled());
    EXPECT_FALSE(probe().betMax()->isEnabled());
    EXPECT_TRUE(probe().deal()->isEnabled());
}

// The rows sit on both sides of each limit: at a bet of 3 in variant 10002 the next rung is 5, so
// 1 credit is too few and 2 are enough. At the top rung Bet Max stays on even with no credits, as
// nothing has to be added, while Bet One is off when the credits do not cover the lowest bet: 4
// credits against 5 in variant 10005.
TEST_F(TableBetting, EnablingRowsOfEveryVariant) {
    struct Row {
        int variant, bet;
        bool placed;
        int credits;
        bool betOne, betMax;
    };
    const Row rows[] = {
        {10001, 1, false, 1, true, false},  {10001, 1, false, 0, false, false},  {10001, 5, true, 0, false, true},
        {10002, 3, true, 1, false, false},  {10002, 3, true, 2, true, false},    {10002, 5, true, 5, true, true},
        {10003, 2, true, 2, false, false},  {10003, 2, true, 3, true, false},    {10003, 10, true, 5, true, true},
        {10004, 1, true, 3, false, false},  {10004, 15, true, 5, true, true},    {10004, 20, true, 1, true, true},
        {10005, 25, true, 4, false, true},  {10005, 5, false, 25, true, true},   {10005, 5, false, 24, true, false},
        {10006, 5, true, 9, false, false},  {10006, 5, true, 10, true, false},   {10006, 30, true, 5, true, true},
        {10007, 5, true, 14, false, false}, {10007, 30, true, 19, false, false}, {10007, 30, true, 20, true, true},
        {10008, 5, true, 19, false, false}, {10008, 50, true, 29, false, false}, {10008, 50, true, 30, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message()
                     << r.variant << " bet " << r.bet << (r.placed ? " placed" : "") << " credits " << r.credits);
        setCredits(1000);
        open(r.variant);
        place(r.bet, r.placed, r.credits);
        refreshButtons();
        EXPECT_EQ(probe().betOne()->isEnabled(), r.betOne);
        EXPECT_EQ(probe().betMax()->isEnabled(), r.betMax);
        closeTable();
    }
}

TEST_F(TableBetting, BetButtonsAreOffOutsideBettingAndDealNeedsTheStake) {
    open(10001);
    setCredits(0);
    refreshButtons();
    EXPECT_FALSE(probe().deal()->isEnabled());
    setCredits(100);
    // No bet button was pressed before, so Deal has to place the stake itself.
    m_table->btnDealPressed(nullptr);
    refreshButtons();
    EXPECT_FALSE(probe().betOne()->isEnabled());
    EXPECT_FALSE(probe().betMax()->isEnabled());
    EXPECT_FALSE(probe().deal()->isEnabled());
    EXPECT_TRUE(probe().holdButton(1)->isEnabled());
    // Gives the deal time to finish. Deal is then usable again, this time to draw, although the
    // round is still on.
    runFor(0.8);
    refreshButtons();
    EXPECT_TRUE(probe().deal()->isEnabled());
}

TEST_F(TableBetting, ReadOutsShowBetCreditsAndWin) {
    open(10003);
    setCredits(120);
    m_table->btnBetMaxPressed(nullptr);
    frames(1);
    // The labels are found by node name, so these names must match the ones the table gives its
    // children.
    auto text = [&](const char* name) { return static_cast<kv::Label*>(m_table->getChildByName(name))->getString(); };
    EXPECT_EQ(text("labelBet"), "15");
    EXPECT_EQ(text("labelCredits"), "105");
    EXPECT_EQ(text("labelWin"), "0");
}

TEST_F(TableBetting, LongReadingsShrinkToStayInsideTheirPanels) {
    open(10008);
    auto label = [&](const char* name) { return static_cast<kv::Label*>(m_table->getChildByName(name)); };
    // One flag serves both labels of a case, so the two readings must agree on shrinking. Six
    // digits still fit at full size, seven do not, and 2147483000 comes close to the largest int.
    struct Case {
        int credits, win;
        bool shrunk;
    } cases[] = {{1495, 0, false}, {999999, 4000, false}, {2147483000, 2147483000, true}, {1234567, 1234567, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.credits);
        setCredits(k.credits);
        probe().curWin() = k.win;
        frames(1);
        for (const char* name : {"labelCredits", "labelWin"}) {
            SCOPED_TRACE(name);
            // The whole number must still be shown: a long reading gets a smaller font and loses
            // no digits.
            ASSERT_EQ(label(name)->getString(), std::to_string(std::string(name) == "labelWin" ? k.win : k.credits));
            EXPECT_LE(label(name)->getContentSize().width, 124);
            EXPECT_EQ(label(name)->getDrawnFontSize() < label(name)->getFontSize(), k.shrunk);
        }
    }
}

TEST_F(TableBetting, NoCreditsLeftGivesWayToTheOutOfCreditsScreenOnce) {
    states()->setLastBonusTime(long(kv::Clock::now()));  // no hourly bonus due to close the screen again
    open(10001);
    setCredits(1);
    // Five different ranks in mixed suits with no straight pay nothing, and holding all five keeps
    // the draw from improving them, so the last credit is lost.
    dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
    holdAll();
    m_table->btnDealPressed(nullptr);
    runFor(1.0);
    kv::Scene* running = kv::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_NE(running->getChildByName("brokeLayer"), nullptr);
    EXPECT_FALSE(states()->getJacksOrBetterStates().empty());  // the round was saved first
}

TEST_F(TableBetting, BelowTheMinimumBetThePromptOpensAfterASecondOnce) {
    open(10005);
    // Three credits are below 5, the lowest bet of this variant, yet not zero, so the prompt is
    // due rather than the out-of-credits screen.
    setCredits(3);
    runFor(0.9);
    EXPECT_EQ(m_table->getChildByName("minBetScene"), nullptr);
    runFor(0.2);
    ASSERT_NE(m_table->getChildByName("minBetScene"), nullptr);
    EXPECT_FALSE(probe().back()->isEnabled());
    EXPECT_FALSE(probe().deal()->isEnabled());
    // The credits are still 3 after the prompt is gone. Waiting twice its delay shows that it does
    // not open a second time.
    m_table->getChildByName("minBetScene")->removeFromParent();
    runFor(2.0);
    EXPECT_EQ(m_table->getChildByName("minBetScene"), nullptr);
}

}  // namespace
