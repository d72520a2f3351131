// The table's draw and its casino option: where the replacements come from, what the coach values
// with, and the mistake log the coach keeps at settlement.
#include "TableFixture.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/persistence/PlayScore.h"
#include "Classes/table/TableCoach.h"
#include "Classes/table/TableServices.h"
#include "Classes/table/round/HandRecall.h"
#include "Classes/table/round/MistakeLog.h"

class TableDraw : public TableTest {
protected:
    void openReady(int variant) {
        open(variant);
        ASSERT_NE(m_table->getCoach(), nullptr);
        for (int i = 0; i < 500 && !m_table->getCoach()->tablesReady(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(m_table->getCoach()->tablesReady());
    }
    void releaseAll() {
        for (int k = 1; k <= 5; ++k)
            if (probe().slot(k)->getHold()) m_table->btnHoldPressed(probe().holdButton(k));
    }
    void holdMask(int mask) {
        for (int k = 1; k <= 5; ++k)
            if (probe().slot(k)->getHold() != bool(mask >> (k - 1) & 1)) m_table->btnHoldPressed(probe().holdButton(k));
    }
    void settle() {
        for (int i = 0; i < 240 && m_table->getRoundState() != 0; ++i) frames(1);
        ASSERT_EQ(m_table->getRoundState(), 0);
    }
    /// Deals (a real deal), discards all five, draws and settles; returns how many of the five
    /// new cards were among the five dealt.
    int roundDiscardingAll() {
        m_table->btnDealPressed(nullptr);
        for (int guard = 0; guard < 120 && m_table->getIsDealing(); ++guard) frames(1);
        frames(1);
        releaseAll();
        const std::vector<std::pair<int, int>> dealt = slots();
        m_table->btnDealPressed(nullptr);
        settle();
        int back = 0;
        for (const auto& c : slots()) back += int(std::count(dealt.begin(), dealt.end(), c));
        return back;
    }
};

// The table's own draw lets a discard come back (five discards come back in about two rounds of
// five); with the casino draw on, none ever does, and the recall says which draw dealt each round.
TEST_F(TableDraw, TheCasinoOptionKeepsTheDiscardsOut) {
    Config::setRandomSeed(2026);
    for (bool casino : {false, true}) {
        SCOPED_TRACE(casino);
        states()->setIsCasinoDraw(casino);
        setCredits(100000);
        open(10001);
        int back = 0;
        for (int round = 0; round < 40; ++round) back += roundDiscardingAll();
        if (casino)
            EXPECT_EQ(back, 0);
        else
            EXPECT_GT(back, 5);
        const auto recall = HandRecall::parse(states()->getRecallHands());
        ASSERT_FALSE(recall.empty());
        EXPECT_EQ(recall[0].draw, casino ? DrawRule::Casino : DrawRule::Table);
        closeTable();
    }
    EXPECT_EQ(TableServices::drawRule(), DrawRule::Casino);
}

// The coach prices a worse hold under the draw the table deals with, and follows the option when
// it changes while the hand waits.
TEST_F(TableDraw, TheCoachValuesWithTheTablesDraw) {
    states()->setIsHint(true);
    openReady(10001);
    const std::vector<std::pair<int, int>> cards = {{S, 13}, {S, 12}, {S, 11}, {S, 10}, {D, 3}};
    Hand h;
    for (int i = 0; i < 5; ++i) h[i] = CardValue{cards[i].second, cards[i].first};
    const std::unique_ptr<DrawTables> t = DrawTables::build(*VariantRules::forId(10001));
    dealHand(cards);
    const int bet = probe().curBet();
    states()->setIsCasinoDraw(true);  // switched while the hand waits
    frames(1);
    releaseAll();
    m_table->btnDealPressed(nullptr);
    frames(1);
    const HoldAnalysis casino = HoldAnalysis::of(*t, h, bet, 5, DrawRule::Casino);
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.2f coins", casino.cost(0));
    EXPECT_NE(m_table->getCoach()->noteText().find(cost), std::string::npos) << m_table->getCoach()->noteText();
    settle();
    const auto log = MistakeLog::parse(states()->getMistakeLog());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].draw, DrawRule::Casino);
    EXPECT_NEAR(log[0].cost, casino.cost(0), 1e-6);
    EXPECT_EQ(PlayScore::allTime().scoredCasino, 1);
}

// Only a hold worth less than the best one is a mistake: four deuces with or without the kicker
// are worth the same. A worse hold is logged with its cards, holds, stake and cost.
TEST_F(TableDraw, AMistakeIsAHoldWorthLessThanTheBestNeverATie) {
    openReady(10005);
    const std::vector<std::pair<int, int>> deuces = {{C, 2}, {D, 2}, {H, 2}, {S, 2}, {D, 9}};
    const std::unique_ptr<DrawTables> t = DrawTables::build(*VariantRules::forId(10005));
    Hand h;
    for (int i = 0; i < 5; ++i) h[i] = CardValue{deuces[i].second, deuces[i].first};
    struct Case {
        int held;
        bool mistake;
    } cases[] = {{0b11111, false}, {0b01111, false}, {0b00111, true}};
    int logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        setCredits(1000);
        dealHand(deuces);
        holdMask(c.held);
        const int bet = probe().curBet();
        m_table->btnDealPressed(nullptr);
        settle();
        const auto log = MistakeLog::parse(states()->getMistakeLog());
        if (c.mistake) ++logged;
        ASSERT_EQ(int(log.size()), logged);
        if (!c.mistake) continue;
        const HoldAnalysis a = HoldAnalysis::of(*t, h, bet, t->rules().maxBet, DrawRule::Table);
        EXPECT_EQ(
            MistakeLog::dumpLine(1, log[0]), "mistake 1 variant=10005 draw=table bet=" + std::to_string(bet) +
                                                 " dealt=2C,2D,2H,2S,9D held=11100 best=11110 cost=" + [&] {
                                                     char buf[32];
                                                     std::snprintf(buf, sizeof buf, "%.2f", a.cost(c.held));
                                                     return std::string(buf);
                                                 }());
        EXPECT_EQ(log[0].time, long(kv::Clock::now()));
    }
    const PlayScore::Period all = PlayScore::allTime();
    EXPECT_EQ(all.scored, 3);
    EXPECT_EQ(all.perfect, 2);
}

// The settings overlay switches the draw and opens the mistake log over the table; closing the
// log gives the table back.
TEST_F(TableDraw, TheSettingsOverlaySwitchesTheDrawAndOpensTheMistakes) {
    open(10001);
    m_table->btnSettingPressed(nullptr);
    frames(1);
    ASSERT_TRUE(m_loop->tapNode("btnCasinoDraw"));
    frames(1);
    EXPECT_TRUE(states()->getIsCasinoDraw());
    ASSERT_NE(m_table->getSettingLayer(), nullptr);  // a switch keeps the overlay open
    ASSERT_TRUE(m_loop->tapNode("btnMistakes"));
    frames(1);
    EXPECT_EQ(m_table->getSettingLayer(), nullptr);
    ASSERT_NE(m_table->getChildByName("mistakesLayer"), nullptr);
    EXPECT_NE(m_loop->findVisibleNode("mistakesEmpty"), nullptr);
    EXPECT_EQ(probe().isBackBlocked(), true);
    ASSERT_TRUE(m_loop->tapNode("btnMistakesBack"));
    frames(30);
    EXPECT_EQ(m_table->getChildByName("mistakesLayer"), nullptr);
    EXPECT_FALSE(probe().isBackBlocked());
    EXPECT_EQ(ZylPlayScene::runningTable(), m_table);
}
