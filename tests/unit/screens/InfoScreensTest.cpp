// Statistics, high score and help: what they show and how each of them closes.
#include "ScreensFixture.h"
#include "Classes/screens/ZylHelpSceneLoader.h"
#include "Classes/screens/ZylHighScoreSceneLoader.h"
#include "Classes/screens/ZylStatsSceneLoader.h"

namespace {

class InfoScreens : public ScreensTest {
protected:
    /// Pushes the screen over a bottom scene; returns the scene count with it on top.
    unsigned open(const char* which)
    {
        director()->pushScene(kv::Scene::create());
        frames(1);
        const std::string w = which;
        if (w == "stats")
            push<ZylStatsScene, ZylStatsSceneLoader>("statsscene", "ZylStatsScene");
        else if (w == "highscore")
            push<ZylHighScoreScene, ZylHighScoreSceneLoader>("highscorescene", "ZylHighScoreScene");
        else
            push<ZylHelpScene, ZylHelpSceneLoader>("helpscene", "ZylHelpScene");
        return sceneCount();
    }
};

TEST_F(InfoScreens, StatisticsShowTheSixCountersAndClearAStaleDay)
{
    const long now = long(kv::Clock::now());
    struct Case {
        long recordAge;
        bool cleared;
    } cases[] = {{86400, false}, {86401, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.recordAge);
        states()->setLastRecordTime(now - k.recordAge);
        states()->setPlayNumberDay(7);
        states()->setWinCoinDay(-35);
        states()->setRoyalFlushDay(1);
        states()->setPlayNumberHistroy(1234);
        states()->setWinCoinHistroy(-20500);
        states()->setRoyalFlushHistroy(3);
        open("stats");
        EXPECT_EQ(text("todayPlayedLabel"), k.cleared ? "0" : "7");
        EXPECT_EQ(text("todayWinLoseLabel"), k.cleared ? "0" : "-35");
        EXPECT_EQ(text("todayRolayFlushLabel"), k.cleared ? "0" : "1");
        EXPECT_EQ(text("historyPlayedLabel"), "1234");
        EXPECT_EQ(text("historyWinLoseLabel"), "-20500");
        EXPECT_EQ(text("historyRolayFlushLabel"), "3");
        EXPECT_EQ(states()->getLastRecordTime(), now - k.recordAge);
        director()->popScene();
        director()->popScene();
        frames(2);
    }
}

TEST_F(InfoScreens, EachScreenClosesItsOwnWay)
{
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

TEST_F(InfoScreens, HighScoreAndVersionRead)
{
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

} // namespace
