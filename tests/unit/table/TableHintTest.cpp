// The coach at the table: the hint marks the best hold after the deal and prices a worse draw on
// the message strip; the automatic holds do not change with it; every settled round is scored.
#include "TableFixture.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "Classes/cards/strategy/ChartPatterns.h"
#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"
#include "Classes/persistence/PlayScore.h"
#include "Classes/table/TableCharts.h"
#include "Classes/table/TableCoach.h"
#include "engine/scene/LayerColor.h"

class TableHint : public TableTest {
protected:
    /// Opens a table and waits (in real time) until its strategy tables are built.
    void openReady(int variant) {
        open(variant);
        ASSERT_NE(m_table->getCoach(), nullptr);
        for (int i = 0; i < 500 && !m_table->getCoach()->tablesReady(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(m_table->getCoach()->tablesReady());
    }
    /// Slots whose hint mark shows, as a mask.
    int marked() {
        int mask = 0;
        for (int k = 1; k <= 5; ++k) {
            kv::Node* mark = m_table->getChildByName("hintMark" + std::to_string(k));
            if (mark && mark->isVisible()) mask |= 1 << (k - 1);
        }
        return mask;
    }
    int held() {
        int mask = 0;
        for (int k = 1; k <= 5; ++k)
            if (probe().slot(k)->getHold()) mask |= 1 << (k - 1);
        return mask;
    }
    /// Draws and runs until the round has gone back to betting.
    void drawAndSettle() {
        m_table->btnDealPressed(nullptr);
        for (int i = 0; i < 240 && m_table->getRoundState() != 0; ++i) frames(1);
        ASSERT_EQ(m_table->getRoundState(), 0);
    }
    static Hand plain(const std::vector<std::pair<int, int>>& cards) {
        Hand h;
        for (int i = 0; i < 5; ++i) h[i] = CardValue{cards[i].second, cards[i].first};
        return h;
    }
};

// K♠ Q♠ J♠ 10♠ 3♦: the four to the royal is marked, not the HOLD buttons; drawing five instead
// prices the mistake on the strip. Both rounds count as hint-assisted, apart from the player's
// own score: in the rounds, stakes and pay, never among the valued holds.
TEST_F(TableHint, MarksTheBestHoldAndPricesAWorseDraw) {
    states()->setIsHint(true);
    openReady(10001);
    const std::vector<std::pair<int, int>> cards = {{S, 13}, {S, 12}, {S, 11}, {S, 10}, {D, 3}};
    dealHand(cards);
    frames(1);
    EXPECT_EQ(marked(), 0b01111);
    EXPECT_EQ(m_table->getCoach()->bestMask(), 0b01111);
    EXPECT_EQ(held(), 0);  // the hint never holds: nothing pays yet, so nothing is held
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(probe().holdButton(k)->isSelected()) << k;

    const int bet = probe().curBet();
    const std::unique_ptr<DrawTables> t = DrawTables::build(*VariantRules::forId(10001));
    const HoldAnalysis a = HoldAnalysis::of(*t, plain(cards), bet, 5, DrawRule::Table);
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.2f coins", a.holds[0b01111].ev() - a.holds[0].ev());
    m_table->btnDealPressed(nullptr);  // draws five new cards
    frames(1);
    EXPECT_EQ(marked(), 0);
    const std::string note = m_table->getCoach()->noteText();
    EXPECT_NE(note.find("Best: K\u2660 Q\u2660 J\u2660 10\u2660"), std::string::npos) << note;
    EXPECT_NE(note.find(cost), std::string::npos) << note << " / " << cost;
    for (int i = 0; i < 240 && m_table->getRoundState() != 0; ++i) frames(1);
    PlayScore::Period day = PlayScore::today();
    EXPECT_EQ(day.rounds, 1);
    EXPECT_EQ(day.hinted, 1);
    EXPECT_EQ(day.scored, 0);
    EXPECT_EQ(day.perfect, 0);
    EXPECT_DOUBLE_EQ(day.chosenValue, 0);
    EXPECT_DOUBLE_EQ(day.bestValue, 0);
    EXPECT_EQ(day.staked, bet);
    EXPECT_EQ(day.paid, probe().curWin());

    // The best hold drawn: no note, a perfect round.
    dealHand(cards);
    for (int k = 1; k <= 4; ++k) m_table->btnHoldPressed(probe().holdButton(k));
    m_table->btnDealPressed(nullptr);
    frames(1);
    EXPECT_EQ(m_table->getCoach()->noteText(), "");
    for (int i = 0; i < 240 && m_table->getRoundState() != 0; ++i) frames(1);
    day = PlayScore::today();
    EXPECT_EQ(day.hinted, 2);
    EXPECT_EQ(day.scored, 0);
    EXPECT_EQ(day.perfect, 0);
    EXPECT_EQ(PlayScore::allTime().hinted, 2);

    // The same hand with the hint off is the player's own: valued and scored.
    states()->setIsHint(false);
    dealHand(cards);
    m_table->btnDealPressed(nullptr);
    for (int i = 0; i < 240 && m_table->getRoundState() != 0; ++i) frames(1);
    day = PlayScore::today();
    EXPECT_EQ(day.hinted, 2);
    EXPECT_EQ(day.scored, 1);
    EXPECT_NEAR(day.chosenValue, a.holds[0].ev(), 1e-6);
    EXPECT_NEAR(day.bestValue, a.holds[0b01111].ev(), 1e-6);
}

// With the hint off nothing is marked and no note shows; the advisor's holds are the same with
// the hint on or off, and the round is still scored.
TEST_F(TableHint, OffByDefaultAndTheAdvisorsHoldsStayAsTheyAre) {
    EXPECT_FALSE(states()->getIsHint());
    const std::vector<std::pair<int, int>> pairOfKings = {{S, 13}, {D, 13}, {C, 7}, {H, 4}, {S, 2}};
    int heldWith[2] = {-1, -1};
    for (bool hint : {false, true}) {
        SCOPED_TRACE(hint);
        states()->setIsHint(hint);
        openReady(10001);
        dealHand(pairOfKings);
        frames(1);
        heldWith[hint] = held();
        EXPECT_EQ(marked(), hint ? 0b00011 : 0);
        m_table->btnHoldPressed(probe().holdButton(1));  // keeps one king only: worse
        m_table->btnDealPressed(nullptr);
        frames(1);
        EXPECT_EQ(m_table->getCoach()->noteText().empty(), !hint);
        // Settle before leaving, or the next opening resumes this drawn round.
        for (int i = 0; i < 240 && m_table->getRoundState() != 0; ++i) frames(1);
        closeTable();
    }
    EXPECT_EQ(heldWith[0], 0b00011);
    EXPECT_EQ(heldWith[1], 0b00011);
}

// With the hint on, a line above the cards names the strategy chart's rule that decides the hand,
// and says so when the chart's hold is worth less than the marked best one.
TEST_F(TableHint, NamesTheChartsRuleThatDecidesTheHand) {
    // A chart of two lines for the table's draw: four to a royal flush, else discard everything.
    const ChartPatterns& patterns = ChartPatterns::of(*VariantRules::forId(10001));
    std::vector<ChartPatterns::Fit> fits;
    patterns.fits(plain({{S, 13}, {S, 12}, {S, 11}, {S, 10}, {D, 3}}), nullptr, fits);
    StrategyChart chart;
    chart.variant = 10001;
    chart.draw = DrawRule::Table;
    chart.bet = 5;
    chart.limit = 45;
    for (const ChartPatterns::Fit& f : fits)
        if (patterns.name(f.key) == "4 to a royal flush" || f.key == ChartPatterns::kDiscardAll) {
            ChartRule r;
            r.key = f.key;
            r.name = patterns.name(f.key);
            r.share = 0.5;
            chart.rules.push_back(r);
        }
    ASSERT_EQ(chart.rules.size(), 2u);
    TableCharts::load(StrategyChart::write({chart}));

    states()->setIsHint(true);
    openReady(10001);
    dealHand({{S, 13}, {S, 12}, {S, 11}, {S, 10}, {D, 3}});
    frames(1);
    EXPECT_EQ(m_table->getCoach()->ruleText(), "Rule 1: 4 to a royal flush");
    drawAndSettle();
    EXPECT_EQ(m_table->getCoach()->ruleText(), "");  // only while the hand waits for the draw

    dealHand({{S, 1}, {H, 1}, {C, 7}, {D, 4}, {S, 9}});
    frames(1);
    EXPECT_EQ(m_table->getCoach()->ruleText(), "Rule 2: Discard everything \u00b7 the best hold differs");
    drawAndSettle();

    states()->setIsHint(false);
    dealHand({{S, 13}, {S, 12}, {S, 11}, {S, 10}, {D, 3}});
    frames(1);
    EXPECT_EQ(m_table->getCoach()->ruleText(), "");
    TableCharts::load("");
}
