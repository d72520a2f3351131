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
#include "Classes/table/TableValuesPanel.h"
#include "Classes/table/round/HandRecall.h"
#include "Classes/table/round/MistakeLog.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Label.h"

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
    // The hint showed the best hold: the round counts among the hint-assisted ones, apart from
    // the measured rounds and their draws.
    EXPECT_EQ(PlayScore::allTime().hinted, 1);
    EXPECT_EQ(PlayScore::allTime().scored, 0);
    EXPECT_EQ(PlayScore::allTime().scoredCasino, 0);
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

// The values panel: V or the VALUES button after a deal shows the 32 holds best first at the
// table's bet and draw, marks the hold the player has now and follows it; dump-values prints the
// lines of the analyser for the same hand.
TEST_F(TableDraw, TheValuesPanelListsEveryHoldAndFollowsTheHolds) {
    openReady(10001);
    const std::vector<std::pair<int, int>> cards = {{S, 13}, {D, 13}, {C, 7}, {H, 4}, {S, 3}};
    m_table->onKeyReleased(kv::kKeyV, nullptr);  // nothing dealt: nothing to show
    frames(1);
    EXPECT_FALSE(m_table->getCoach()->valuesShown());
    dealHand(cards);  // the advisor holds the kings
    m_table->onKeyReleased(kv::kKeyV, nullptr);
    frames(1);
    ASSERT_TRUE(m_table->getCoach()->valuesShown());
    Hand h;
    for (int i = 0; i < 5; ++i) h[i] = CardValue{cards[i].second, cards[i].first};
    const std::unique_ptr<DrawTables> t = DrawTables::build(*VariantRules::forId(10001));
    const HoldAnalysis a = HoldAnalysis::of(*t, h, probe().curBet(), 5, DrawRule::Table);
    auto rowText = [&](int rank) {
        auto* label = dynamic_cast<kv::Label*>(m_loop->findVisibleNode("valuesHold" + std::to_string(rank)));
        return label ? label->getString() : std::string();
    };
    EXPECT_EQ(rowText(1), "1. K\u2660 K\u2666");
    EXPECT_EQ(rowText(32), "32. " + TableValuesPanel::holdName(h, a.order[31]));
    EXPECT_EQ(TableValuesPanel::holdName(h, 0), "draw five");
    for (int held : {0b00011, 0b00111, 0}) {
        holdMask(held);
        frames(1);
        const int rank = int(std::find(a.order.begin(), a.order.end(), held) - a.order.begin());
        EXPECT_EQ(m_table->getCoach()->valuesMarkedRank(), rank) << held;
        EXPECT_EQ(rowText(rank + 1), std::to_string(rank + 1) + ". " + TableValuesPanel::holdName(h, held));
    }
    EXPECT_EQ(m_table->getCoach()->valueLines(), holdLines(a, h));
    ASSERT_TRUE(m_loop->tapNode("btnValues"));
    frames(1);
    EXPECT_FALSE(m_table->getCoach()->valuesShown());
    ASSERT_TRUE(m_loop->tapNode("btnValues"));
    frames(1);
    EXPECT_TRUE(m_table->getCoach()->valuesShown());
    m_table->btnDealPressed(nullptr);  // the draw: the panel goes with the hand
    frames(1);
    EXPECT_FALSE(m_table->getCoach()->valuesShown());
    EXPECT_EQ(m_table->getCoach()->valueLines(), "");
}

// Practice deals the logged hands again, each on a table of its variant at its stake, with the
// values panel on; nothing of the game moves: every stored key reads as before, credits included.
TEST_F(TableDraw, PracticeDealsTheLoggedHandsAndMovesNothing) {
    MistakeLog::Record jacks;
    jacks.variant = 10001;
    jacks.bet = 3;
    jacks.dealt = {"KS", "KD", "7C", "4H", "3S"};
    jacks.held = "10000";
    jacks.best = "11000";
    jacks.cost = 0.5;
    MistakeLog::Record deuces = jacks;
    deuces.variant = 10005;
    deuces.draw = DrawRule::Casino;
    deuces.bet = 10;
    deuces.dealt = {"2C", "2D", "9S", "KH", "4C"};
    std::string log = MistakeLog::prepend(MistakeLog::prepend("", deuces), jacks);
    states()->setMistakeLog(log);
    setCredits(777);
    kv::Director::getInstance()->pushScene(kv::Scene::create());
    frames(1);
    const unsigned depth = kv::Director::getInstance()->getSceneCount();
    const auto before = states()->dumpAll();

    kv::Director::getInstance()->pushScene(ZylPlayScene::practiceScene(MistakeLog::parse(log)));
    frames(3);
    const std::vector<std::vector<std::pair<int, int>>> expected = {{{S, 13}, {D, 13}, {C, 7}, {H, 4}, {S, 3}},
                                                                    {{C, 2}, {D, 2}, {S, 9}, {H, 13}, {C, 4}}};
    for (int hand = 0; hand < 2; ++hand) {
        SCOPED_TRACE(hand);
        m_table = ZylPlayScene::runningTable();
        ASSERT_NE(m_table, nullptr);
        ASSERT_NE(m_table->getPractice(), nullptr);
        for (int i = 0; i < 500 && !m_table->getCoach()->tablesReady(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_NE(m_loop->findVisibleNode("practiceLabel"), nullptr);
        m_table->btnDealPressed(nullptr);
        if (hand == 1) {
            // The second hand is of another variant: its own practice table takes this one's place.
            frames(3);
            ASSERT_NE(ZylPlayScene::runningTable(), m_table);
            m_table = ZylPlayScene::runningTable();
            ASSERT_NE(m_table, nullptr);
            EXPECT_EQ(m_table->getGameLevel(), 10005);
            for (int i = 0; i < 500 && !m_table->getCoach()->tablesReady(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            m_table->btnDealPressed(nullptr);
        }
        EXPECT_EQ(m_table->getGameLevel(), hand ? 10005 : 10001);
        EXPECT_EQ(probe().curBet(), hand ? 10 : 3);
        for (int guard = 0; guard < 120 && m_table->getIsDealing(); ++guard) frames(1);
        frames(1);
        EXPECT_EQ(slots(), expected[size_t(hand)]);
        EXPECT_TRUE(m_table->getCoach()->valuesShown());
        EXPECT_EQ(m_table->roundCredits(), 777);
        holdMask(0b00001);
        m_table->btnDealPressed(nullptr);
        settle();
        EXPECT_EQ(m_table->roundCredits(), 777);
    }
    EXPECT_EQ(kv::Director::getInstance()->getSceneCount(), depth + 1);
    m_table->btnBackPressed(nullptr);
    frames(2);
    EXPECT_EQ(kv::Director::getInstance()->getSceneCount(), depth);
    m_table = nullptr;
    const auto after = states()->dumpAll();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << before[i].first;
    EXPECT_EQ(credits(), 777);
}
