// Levels, unlocks, statistics and the royal flush day counter on a real table.
#include "TableFixture.h"

#include "engine/scene/Director.h"

namespace {

// Checks what a finished round does to the stored progress: experience and level, unlock flags and
// their popup, and the day and history counters. Some tests call judgeIntoNextLevel or
// updateStatisticsValue directly on prepared values, others play a rigged hand so that settlement
// makes the calls. The stored states and the clock are the inputs, so they must be set before the
// call or the deal that reads them.
class TableProgress : public TableTest {
protected:
    // Writes both values straight into the stored states, so experience may lie above the
    // threshold until the level rule next runs.
    void setLevel(int level, int exp) {
        states()->setLevel(level);
        states()->setEXP(exp);
    }
    // Null means that no popup is up, since casting a missing child still gives null.
    kv::Sprite* popup() { return static_cast<kv::Sprite*>(m_table->getChildByName("unlockPopup")); }
    /// One losing round at the current bet, held as dealt.
    void playLosingRound() {
        dealHand({{S, 2}, {H, 5}, {C, 9}, {D, 11}, {S, 13}});
        holdAll();
        m_table->btnDealPressed(nullptr);
        runFor(1.0);
    }
};

TEST_F(TableProgress, LevelRisesOnlyAboveTheThresholdOneLevelPerRound) {
    struct Case {
        int level, exp;
        int levelAfter, expAfter;
        const char* popupFrame;  // nullptr: no popup
        int unlockIndex;         // 0: nothing unlocked
    };
    // Experience must exceed the threshold, which is then subtracted: 1200 stays at level 1, 1201
    // becomes level 2 with 1 left. From 3000 the rest is 1800, already above level 2's 1500 (1801
    // leaves 301), yet the level rises only once per call. Level 15 is the last and keeps its
    // experience.
    const Case cases[] = {
        {1, 1200, 1, 1200, nullptr, 0},
        {1, 1201, 2, 1, "popup_unlock_two_normal", 2},
        {1, 3000, 2, 1800, "popup_unlock_two_normal", 2},
        {2, 1801, 3, 301, nullptr, 0},
        {3, 2101, 4, 1, "popup_unlock_three_normal", 3},
        {13, 40001, 14, 1, nullptr, 0},
        {14, 40001, 15, 1, "popup_unlock_eight_normal", 8},
        {15, 99999, 15, 99999, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " exp " << c.exp);
        open(10001);
        // Cleared first, so that any flag found set afterwards comes from this call.
        for (int i = 2; i <= 8; ++i) states()->setUnlockIndex(i, false);
        setLevel(c.level, c.exp);
        m_table->judgeIntoNextLevel();
        EXPECT_EQ(states()->getLevel(), c.levelAfter);
        EXPECT_EQ(states()->getEXP(), c.expAfter);
        for (int i = 2; i <= 8; ++i) EXPECT_EQ(states()->getUnlockIndex(i), i == c.unlockIndex) << "unlock flag " << i;
        if (c.popupFrame) {
            ASSERT_NE(popup(), nullptr);
            EXPECT_NE(kv::EngineLoop::dumpTree(popup()).find(resourceName(c.popupFrame)), std::string::npos);
        } else {
            EXPECT_EQ(popup(), nullptr);
        }
        closeTable();
    }
}

TEST_F(TableProgress, SettledRoundAddsTheStakeThenLevelsUp) {
    // Exactly at the threshold, which is not enough alone; the stake of 1 makes 1201, so the round
    // ends at level 2 with 1 left.
    setLevel(1, 1200);
    open(10001);
    playLosingRound();
    EXPECT_EQ(states()->getLevel(), 2);
    EXPECT_EQ(states()->getEXP(), 1);
    EXPECT_TRUE(states()->getUnlockIndex(2));
    ASSERT_NE(popup(), nullptr);
}

TEST_F(TableProgress, OwnedUnlockRaisesNoPopupButIsWritten) {
    open(10001);
    // With the flag already set the level still rises, but no popup is raised.
    states()->setUnlockIndex(2, true);
    setLevel(1, 1500);
    m_table->judgeIntoNextLevel();
    EXPECT_EQ(states()->getLevel(), 2);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(states()->getUnlockIndex(2));
}

TEST_F(TableProgress, UnlockPopupSlidesInWaitsAndSlidesOut) {
    open(10001);
    setLevel(1, 1300);
    m_table->judgeIntoNextLevel();
    kv::Sprite* p = popup();
    ASSERT_NE(p, nullptr);
    const kv::Size win = kv::Director::getInstance()->getVisibleSize();
    const float h = p->getContentSize().height;
    // The popup starts with its centre h / 2 above the top edge, just out of view, and rests 3h /
    // 4 below it. For h = 100 that is 50 above and 75 below. It is in place at 1.2 s, still there
    // at 5.7 s and out again at 7.3 s.
    EXPECT_FLOAT_EQ(p->getPositionY(), win.height + h / 2);
    EXPECT_FLOAT_EQ(p->getPositionX(), win.width / 2);
    runFor(1.2);
    EXPECT_NEAR(p->getPositionY(), win.height - 3 * h / 4, 0.5);
    runFor(4.5);
    EXPECT_NEAR(p->getPositionY(), win.height - 3 * h / 4, 0.5);
    runFor(1.6);
    EXPECT_NEAR(p->getPositionY(), win.height + h / 2, 0.5);
}

TEST_F(TableProgress, StatisticsFollowTheCalendarDate) {
    struct Round {
        time_t when;
        int win, bet;
        int dayPlays, dayCoins, historyPlays, historyCoins;
    };
    // Coins are win minus bet: 20 - 5 adds 15 to -5 and gives 10. A new day restarts the day
    // columns with that round's own result, while history runs on.
    const Round rounds[] = {
        {localNoon(2026, 1, 4), 0, 5, 1, -5, 1, -5},        // first round ever
        {localNoon(2026, 1, 4) + 60, 20, 5, 2, 10, 2, 10},  // same day: counts on
        {localNoon(2026, 1, 31), 0, 1, 1, -1, 3, 9},        // a later date: new day
        {localNoon(2026, 2, 1), 3, 1, 1, 2, 4, 11},         // the 1st after the 31st is a new day too
        {localNoon(2026, 2, 1) + 3600, 0, 1, 2, 1, 5, 10},
        {localNoon(2026, 3, 5), 0, 1, 1, -1, 6, 9},  // the 5th after the 1st of an earlier month
        {localNoon(2026, 3, 4), 0, 1, 2, -2, 7, 8},  // clock set back a day: same day's counters
    };
    open(10001);
    setCredits(400);
    states()->setHighScore(900);
    for (const auto& r : rounds) {
        SCOPED_TRACE(::testing::Message() << "round at " << r.when);
        kv::Clock::set(r.when);
        probe().curWin() = r.win;
        probe().curBet() = r.bet;
        m_table->updateStatisticsValue();
        EXPECT_EQ(states()->getPlayNumberDay(), r.dayPlays);
        EXPECT_EQ(states()->getWinCoinDay(), r.dayCoins);
        EXPECT_EQ(states()->getPlayNumberHistroy(), r.historyPlays);
        EXPECT_EQ(states()->getWinCoinHistroy(), r.historyCoins);
        // The time is stored even when the clock went back, and the next round is compared with
        // it.
        EXPECT_EQ(states()->getLastRecordTime(), long(r.when));
    }
    EXPECT_EQ(states()->getHighScore(), 900);
    // The balance of 400 left the high score at 900; only a balance above it raises the score.
    setCredits(1200);
    m_table->updateStatisticsValue();
    EXPECT_EQ(states()->getHighScore(), 1200);
}

TEST_F(TableProgress, RoyalFlushDayCounterUsesTheSameDayRule) {
    struct Case {
        time_t lastRecord, now;
        int dayBefore, dayAfter;
    };
    // A new day does not leave the counter at 0: the flush just settled counts, so 4 becomes 1. On
    // the same date 1 becomes 2.
    const Case cases[] = {
        {localNoon(2026, 1, 10) - 3600, localNoon(2026, 1, 10), 1, 2},  // same date: adds one
        {localNoon(2026, 1, 9), localNoon(2026, 1, 10), 4, 1},          // earlier date: starts over
        {localNoon(2026, 1, 31), localNoon(2026, 2, 1), 4, 1},          // 31st, then the 1st: new day
    };
    setCredits(10000);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lastRecord << " -> " << c.now);
        open(10001);
        states()->setRoyalFlushDay(c.dayBefore);
        states()->setRoyalFlushHistroy(7);
        states()->setLastRecordTime(long(c.lastRecord));
        // Set before the deal, because settlement compares this time with the last record.
        kv::Clock::set(c.now);
        dealHand({{H, 10}, {H, 11}, {H, 12}, {H, 13}, {H, 1}});
        holdAll();
        m_table->btnDealPressed(nullptr);
        while (!m_table->getIsSettled()) frames(1);
        EXPECT_EQ(states()->getRoyalFlushDay(), c.dayAfter);
        // History goes from 7 to 8 in every case, whatever the date.
        EXPECT_EQ(states()->getRoyalFlushHistroy(), 8);
        closeTable();
    }
}

}  // namespace
