// Statistics, high score and help: what they show and how each of them closes.
#include "Classes/cards/rules/VariantRules.h"
#include "Classes/persistence/PlayScore.h"
#include "Classes/screens/ZylChooseSceneLoader.h"
#include "Classes/screens/ZylHelpSceneLoader.h"
#include "Classes/screens/ZylHighScoreSceneLoader.h"
#include "Classes/screens/ZylMistakesScene.h"
#include "Classes/screens/ZylRecallScene.h"
#include "Classes/screens/ZylStatsSceneLoader.h"
#include "Classes/table/round/HandRecall.h"
#include "Classes/table/round/MistakeLog.h"
#include "ScreensFixture.h"

namespace {

class InfoScreens : public ScreensTest {
protected:
    /// Pushes the screen over a bottom scene; returns the scene count with it on top.
    unsigned open(const char* which) {
        director()->pushScene(kv::Scene::create());
        frames(1);
        const std::string w = which;
        if (w == "stats")
            push<ZylStatsScene, ZylStatsSceneLoader>("statsscene", "ZylStatsScene");
        else if (w == "chooser")
            push<ZylChooseScene, ZylChooseSceneLoader>("choosescene", "ZylChooseScene");
        else if (w == "highscore")
            push<ZylHighScoreScene, ZylHighScoreSceneLoader>("highscorescene", "ZylHighScoreScene");
        else
            push<ZylHelpScene, ZylHelpSceneLoader>("helpscene", "ZylHelpScene");
        return sceneCount();
    }
};

TEST_F(InfoScreens, StatisticsShowTheSixCountersAndOnlyTodaysDay) {
    // The clock says noon on the 10th.
    const long now = long(kv::Clock::now());
    struct Case {
        const char* name;
        long record;
        bool shown;   // today's counters read as stored (else 0)
        bool stored;  // the store keeps them (else cleared to 0)
    } cases[] = {
        {"earlier today", long(localTime(2026, 1, 10, 9)), true, true},
        {"last night, under a day ago", long(localTime(2026, 1, 9, 23)), false, true},
        {"exactly a day ago", now - 86400, false, true},
        {"a day and a second ago", now - 86401, false, false},
        {"on a later date (clock set back)", long(localTime(2026, 1, 11, 9)), true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        states()->setLastRecordTime(k.record);
        states()->setPlayNumberDay(7);
        states()->setWinCoinDay(-35);
        states()->setRoyalFlushDay(1);
        states()->setPlayNumberHistroy(1234);
        states()->setWinCoinHistroy(-20500);
        states()->setRoyalFlushHistroy(3);
        open("stats");
        EXPECT_EQ(text("todayPlayedLabel"), k.shown ? "7" : "0");
        EXPECT_EQ(text("todayWinLoseLabel"), k.shown ? "-35" : "0");
        EXPECT_EQ(text("todayRolayFlushLabel"), k.shown ? "1" : "0");
        EXPECT_EQ(text("historyPlayedLabel"), "1234");
        EXPECT_EQ(text("historyWinLoseLabel"), "-20500");
        EXPECT_EQ(text("historyRolayFlushLabel"), "3");
        EXPECT_EQ(states()->getPlayNumberDay(), k.stored ? 7 : 0);
        EXPECT_EQ(states()->getWinCoinDay(), k.stored ? -35 : 0);
        EXPECT_EQ(states()->getRoyalFlushDay(), k.stored ? 1 : 0);
        EXPECT_EQ(states()->getLastRecordTime(), k.record);
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

// Today a valued round played perfectly and one that was not, one the coach could not value and
// one the hint helped with; all time one more round on an earlier day. A stale day clears today's
// score with the counters. No figure but what was paid back can pass 100 %.
TEST_F(InfoScreens, StatisticsShowThePlayersScore) {
    const long now = long(kv::Clock::now());
    PlayScore::record(true, 5, 0, true, false, 3.0, 4.0);  // an earlier day
    PlayScore::record(true, 5, 10, true, true, 4.5, 4.5);  // today starts
    PlayScore::record(false, 5, 0, true, false, 2.0, 5.0);
    PlayScore::record(false, 10, 20, false, false, 0, 0);                         // not valued: paid / staked only
    PlayScore::record(false, 5, 5, true, true, 6.0, 6.0, DrawRule::Table, true);  // hint-assisted: apart
    struct Case {
        long recordAge;
        const char* accuracy;
        const char* value;
        const char* paid;
        const char* hinted;
    } cases[] = {{60, "50 %", "68.4 %", "140.0 %", "1"}, {86401, "-", "-", "-", "0"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.recordAge);
        states()->setLastRecordTime(now - k.recordAge);
        open("stats");
        EXPECT_EQ(text("todayAccuracyLabel"), k.accuracy);
        EXPECT_EQ(text("todayHoldReturnLabel"), k.value);  // 6.5 of 9.5 coins the best holds were worth
        EXPECT_EQ(text("todayRealReturnLabel"), k.paid);   // 35 paid of 25 staked
        EXPECT_EQ(text("todayHintedLabel"), k.hinted);
        EXPECT_EQ(text("historyAccuracyLabel"), "33 %");
        EXPECT_EQ(text("historyHoldReturnLabel"), "70.4 %");   // 9.5 of 13.5
        EXPECT_EQ(text("historyRealReturnLabel"), "116.7 %");  // 35 paid of 30 staked
        EXPECT_EQ(text("historyHintedLabel"), "1");
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

TEST_F(InfoScreens, EachScreenClosesItsOwnWay) {
    struct Case {
        const char* screen;
        bool closesOnTouchDown;  // else only when the touch lifts
        bool anyKey;             // else only the back key
    } cases[] = {{"stats", true, false}, {"highscore", false, true}, {"help", false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screen);
        // A touch, on a label or anywhere.
        unsigned depth = open(k.screen);
        m_loop->touchDown(kv::Vec2(290, 500));
        frames(1);
        EXPECT_EQ(sceneCount(), k.closesOnTouchDown ? depth - 1 : depth);
        m_loop->touchUp(kv::Vec2(290, 500));
        frames(1);
        EXPECT_EQ(sceneCount(), depth - 1);
        director()->popScene();
        frames(1);

        // A key other than back, then the back key.
        depth = open(k.screen);
        key(42);
        frames(1);
        EXPECT_EQ(sceneCount(), k.anyKey ? depth - 1 : depth);
        if (!k.anyKey) {
            key(kv::kKeyBack);
            frames(1);
            EXPECT_EQ(sceneCount(), depth - 1);
        }
        director()->popScene();
        frames(1);
    }
}

TEST_F(InfoScreens, HighScoreAndVersionRead) {
    states()->setHighScore(12750);
    open("highscore");
    EXPECT_EQ(text("highScoreLabel"), "12750");
    director()->popScene();
    frames(1);
    open("help");
    EXPECT_EQ(text("versionLabel"), "V2.5");
    director()->popScene();
    frames(1);
    m_host->answerString("getVersion", "");
    open("help");
    EXPECT_EQ(text("versionLabel"), "V");
}

TEST_F(InfoScreens, LongValuesShrinkToStayInsideTheirBoxes) {
    // The largest and the most negative values the counters hold.
    states()->setLastRecordTime(long(kv::Clock::now()));
    states()->setPlayNumberDay(1234567);
    states()->setWinCoinDay(-2147483647);
    states()->setRoyalFlushDay(2147483647);
    states()->setPlayNumberHistroy(2147483647);
    states()->setWinCoinHistroy(-2147483647);
    states()->setRoyalFlushHistroy(1234567);
    states()->setHighScore(2147483647);  // never negative: the store keeps it at 0 or more
    states()->setMoney(2147483647);
    states()->setEXP(2147483647);
    struct Case {
        const char* screen;
        const char* label;
        float box;  // inner width of the read-out it sits in
    } cases[] = {
        {"stats", "todayPlayedLabel", 100},     {"stats", "todayWinLoseLabel", 100},
        {"stats", "todayRolayFlushLabel", 100}, {"stats", "historyPlayedLabel", 100},
        {"stats", "historyWinLoseLabel", 100},  {"stats", "historyRolayFlushLabel", 100},
        {"highscore", "highScoreLabel", 296},   {"chooser", "labelTotalCredits", 180},
        {"chooser", "labelExp", 222},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.screen) + " " + k.label);
        open(k.screen);
        auto* label = dynamic_cast<kv::Label*>(find(k.label));
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->getString().size(), 7u);
        EXPECT_LE(label->getContentSize().width, k.box);
        EXPECT_GT(label->getDrawnFontSize(), 6);  // still readable
        director()->popScene();
        director()->popScene();
        frames(1);
    }
}

}  // namespace

namespace {

// The last hands, reached from the home screen and from the table's settings overlay.
TEST_F(InfoScreens, RecentHandsListsTheStoredHandsAndClosesBackToWhereItCameFrom) {
    HandRecall::Record r;
    r.variant = 10003;
    r.bet = 2;
    r.dealt = {"TS", "AH", "2C", "KD", "9S"};
    r.held = "01000";
    r.final = {"3H", "AH", "4C", "AD", "QS"};
    r.hand = "two pair";
    r.win = 4;
    r.creditsBefore = 500;
    r.creditsAfter = 502;
    std::string text;
    for (int i = 0; i < 3; ++i) text = HandRecall::prepend(text, r);
    states()->setRecallHands(text);

    director()->pushScene(kv::Scene::create());
    frames(1);
    const unsigned depth = sceneCount();
    director()->pushScene(ZylRecallScene::scene());
    frames(1);
    ASSERT_EQ(sceneCount(), depth + 1);
    for (const char* row : {"recallRow1", "recallRow2", "recallRow3"})
        EXPECT_NE(m_loop->findVisibleNode(row), nullptr) << row;
    EXPECT_EQ(m_loop->findVisibleNode("recallRow4"), nullptr);
    EXPECT_NE(m_loop->dumpScene().find("TWO PAIR"), std::string::npos);
    key(kv::kKeyBack);
    frames(1);
    EXPECT_EQ(sceneCount(), depth);
    director()->pushScene(ZylRecallScene::scene());
    frames(1);
    ASSERT_TRUE(m_loop->tapNode("btnRecallBack"));
    frames(1);
    EXPECT_EQ(sceneCount(), depth);
}

// Each record is there to review a play: the dealt cards with the held ones marked, the final
// cards, both at least 48 pixels wide; the best hold when the player's was worth less (Double
// Double Bonus A♣ T♠ A♦ T♦ 9♦ under the casino draw: the aces, not both pairs); the win and the credits as the meters
// read at the end of the round.
TEST_F(InfoScreens, RecentHandsShowTheDealTheHoldsTheBestHoldAndTheMeters) {
    HandRecall::Record twoPairs;
    twoPairs.variant = 10008;  // Double Double Bonus
    twoPairs.bet = 5;
    twoPairs.dealt = {"AC", "TS", "AD", "TD", "9D"};
    twoPairs.held = "11110";
    twoPairs.final = {"AC", "TS", "AD", "TD", "3H"};
    twoPairs.hand = "two pair";
    twoPairs.win = 5;
    twoPairs.creditsBefore = 6841;
    twoPairs.creditsAfter = 6841;
    twoPairs.draw = DrawRule::Casino;  // the discards never come back: the aces are the best hold
    HandRecall::Record aces = twoPairs;
    aces.held = "10100";
    aces.final = {"AC", "2S", "AD", "7C", "KH"};
    aces.hand = "No win";
    aces.win = 0;
    aces.creditsAfter = 6836;
    const VariantRules* rules = VariantRules::forId(twoPairs.variant);
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(std::string(rules->name).find("Double Double"), std::string::npos) << rules->name;
    std::string text = HandRecall::prepend("", twoPairs);
    text = HandRecall::prepend(text, aces);  // newest first: the aces, then the two pairs
    states()->setRecallHands(text);

    director()->pushScene(kv::Scene::create());
    frames(1);
    director()->pushScene(ZylRecallScene::scene());
    frames(1);
    const std::string scene = m_loop->dumpScene();
    // Held marks over slots 1 and 3 of the newest, 1 to 4 of the older.
    for (const char* mark : {"recallHeld1_1", "recallHeld1_3", "recallHeld2_1", "recallHeld2_4"})
        EXPECT_NE(m_loop->findVisibleNode(mark), nullptr) << mark;
    for (const char* mark : {"recallHeld1_2", "recallHeld2_5"})
        EXPECT_EQ(m_loop->findVisibleNode(mark), nullptr) << mark;
    kv::Node* card = m_loop->findVisibleNode("recallDealt1_1");
    ASSERT_NE(card, nullptr);
    EXPECT_GE(card->getContentSize().width * card->getScaleX(), 48.0f);
    // Holding the aces was the best play: no advice; holding both pairs was not.
    EXPECT_EQ(m_loop->findVisibleNode("recallBest1"), nullptr);
    auto* best = dynamic_cast<kv::Label*>(m_loop->findVisibleNode("recallBest2"));
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->getString(), "Best: hold A\u2663 A\u2666");
    EXPECT_NE(scene.find("WIN 0   CREDITS 6836"), std::string::npos);
    EXPECT_NE(scene.find("WIN 5   CREDITS 6841"), std::string::npos);
    EXPECT_EQ(scene.find("\u2192"), std::string::npos);  // no credits the meters never showed
}

// Nothing on the statistics screen is a button: a tap anywhere closes it, also where the read-outs
// of the player's play are.
TEST_F(InfoScreens, StatisticsCloseOnATapAnywhere) {
    const std::pair<float, float> taps[] = {{240, 110}, {240, 200}, {280, 500}, {10, 790}};
    for (const auto& [x, y] : taps) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const unsigned depth = open("stats");
        EXPECT_EQ(find("btnRecall"), nullptr);
        m_loop->tap(kv::Vec2(x, y));
        frames(1);
        EXPECT_EQ(sceneCount(), depth - 1);
        director()->popScene();
        frames(1);
    }
}

// The YOUR PLAY panel names the draw its holds were valued with.
TEST_F(InfoScreens, StatisticsNameTheDrawTheScoreMeasures) {
    struct Case {
        std::vector<DrawRule> rounds;
        bool option;
        const char* title;
    } cases[] = {
        {{}, false, "YOUR PLAY \u00b7 TABLE DRAW"},
        {{}, true, "YOUR PLAY \u00b7 CASINO DRAW"},  // nothing measured yet: the draw dealt now
        {{DrawRule::Table, DrawRule::Table}, true, "YOUR PLAY \u00b7 TABLE DRAW"},
        {{DrawRule::Casino}, false, "YOUR PLAY \u00b7 CASINO DRAW"},
        {{DrawRule::Casino, DrawRule::Table}, false, "YOUR PLAY \u00b7 BOTH DRAWS"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        PlayScore::clearToday();
        GameDataMananger::sharedGameDataMananger()->setIntegerForKey("score_history_valued", 0);
        GameDataMananger::sharedGameDataMananger()->setIntegerForKey("score_history_valued_casino", 0);
        for (DrawRule d : k.rounds) PlayScore::record(false, 5, 0, true, false, 1.0, 2.0, d);
        states()->setIsCasinoDraw(k.option);
        open("stats");
        EXPECT_EQ(text("scoreTitle"), k.title);
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

// The mistake log, newest first, nine to a page, with the total cost and the draw it was
// measured with; the back key closes it.
TEST_F(InfoScreens, MistakesListTheLogNewestFirstWithItsTotal) {
    std::string log;
    for (int i = 1; i <= 11; ++i) {
        MistakeLog::Record r;
        r.variant = 10001;
        r.draw = DrawRule::Table;
        r.bet = 5;
        r.dealt = {"KS", "KD", "7C", "4H", "3S"};
        r.held = "10000";
        r.best = "11000";
        r.cost = 0.5 * i;
        r.time = long(kv::Clock::now()) - 60 * (12 - i);
        log = MistakeLog::prepend(log, r);
    }
    states()->setMistakeLog(log);
    director()->pushScene(kv::Scene::create());
    frames(1);
    const unsigned depth = sceneCount();
    director()->pushScene(ZylMistakesScene::scene());
    frames(1);
    auto* screen = dynamic_cast<ZylMistakesScene*>(m_loop->findVisibleNode("ZylMistakesScene"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text("mistakesTotal"), "11 hands \u00b7 33.00 coins given away");
    EXPECT_EQ(text("mistakesDraw"), "measured with the table's draw");
    EXPECT_NE(m_loop->findVisibleNode("mistakeRow9"), nullptr);
    EXPECT_EQ(m_loop->findVisibleNode("mistakeRow10"), nullptr);
    const std::string first = m_loop->dumpScene();
    EXPECT_LT(first.find("\u22125.50"), first.find("\u22125.00"));  // the newest on top
    EXPECT_EQ(first.find("\u22121.00"), std::string::npos);         // on the second page
    ASSERT_TRUE(m_loop->tapNode("btnMistakesOlder"));
    frames(1);
    EXPECT_EQ(screen->getPage(), 1);
    EXPECT_NE(m_loop->findVisibleNode("mistakeRow2"), nullptr);
    EXPECT_EQ(m_loop->findVisibleNode("mistakeRow3"), nullptr);
    EXPECT_NE(m_loop->dumpScene().find("\u22120.50"), std::string::npos);
    EXPECT_EQ(sceneCount(), depth + 1);  // paging is not closing
    key(kv::kKeyBack);
    frames(1);
    EXPECT_EQ(sceneCount(), depth);
}

}  // namespace
