// Free credits by the hour: the grant rules at set clocks, the read-outs and the count-up.
#include "Classes/screens/HourlyBonus.h"
#include "ChooserFixture.h"

namespace {

TEST(HourlyBonusRules, GrantsFollowTheClockTheDayOfTheMonthAndTheCap) {
    const time_t kEnd = static_cast<time_t>(kv::Clock::kMaxEpoch);
    struct Case {
        const char* name;
        time_t last, now;
        int balance;
        int grant;
        float countdown;
    } cases[] = {
        {"same day, 2.5 h, capped at 500", localTime(2026, 3, 3, 10), localTime(2026, 3, 3, 12, 30), 450, 50, 3600},
        {"same day, 1.5 h: pro rata", localTime(2026, 3, 3, 10), localTime(2026, 3, 3, 11, 30), 0, 150, 3600},
        {"same day, 1 h 0 min 36 s", localTime(2026, 3, 3, 10), localTime(2026, 3, 3, 11, 0, 36), 0, 101, 3600},
        {"same day, 59 min: not yet", localTime(2026, 3, 3, 10), localTime(2026, 3, 3, 10, 59), 0, 0, 60},
        {"at the cap, an hour gone", localTime(2026, 3, 3, 10), localTime(2026, 3, 3, 12), 500, 0, 0},
        {"above the cap, 30 min gone", localTime(2026, 3, 3, 10), localTime(2026, 3, 3, 10, 30), 520, 0, 1800},
        {"next day: only since midnight", localTime(2026, 3, 3, 22), localTime(2026, 3, 4, 2, 30), 0, 250, 3600},
        {"next day, first hour: wait", localTime(2026, 3, 3, 22), localTime(2026, 3, 4, 0, 40), 0, 0, 1200},
        {"31st to the 1st: every hour counts", localTime(2026, 1, 31, 22), localTime(2026, 2, 1, 2, 30), 0, 450, 3600},
        {"31st 20:00 to the 1st 03:00: capped", localTime(2026, 1, 31, 20), localTime(2026, 2, 1, 3), 0, 500, 3600},
        {"new year: every hour counts", localTime(2026, 12, 31, 22), localTime(2027, 1, 1, 2, 30), 0, 450, 3600},
        {"smaller day of an earlier month", localTime(2026, 1, 4, 10), localTime(2026, 3, 5, 2, 30), 0, 250, 3600},
        // A clock set back: nothing until the hour and the time set back have run out.
        {"clock set back an hour", localTime(2026, 3, 3, 12), localTime(2026, 3, 3, 11), 0, 0, 7200},
        {"clock set back to 11:00:01", localTime(2026, 3, 3, 12), localTime(2026, 3, 3, 11, 0, 1), 0, 0, 7199},
        {"clock set back a day", localTime(2026, 3, 4, 12), localTime(2026, 3, 3, 12), 0, 0, 90000},
        {"set back, at the cap", localTime(2026, 3, 3, 12), localTime(2026, 3, 3, 11), 500, 0, 7200},
        // Only the days of the month are compared: a smaller day, even of an earlier month, is
        // a new day and the hours since its midnight count.
        {"last grant on a later day next month", localTime(2026, 2, 10, 12), localTime(2026, 1, 20, 12), 0, 500, 3600},
        // The ends of the clock's range (the year 9999, or 2038 with a 32-bit time_t): the amount
        // saturates before the cap applies.
        {"the clock's whole range since the last grant", 86400, kEnd - 86400, 0, 500, 3600},
        {"clock at 0 after a grant at its end", kEnd - 86400, 86400, 0, 0, float(3600 + (kEnd - 86400) - 86400)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const HourlyBonus::Result r = HourlyBonus::check(DateTime(long(k.now)), long(k.last), k.balance, 100, 500);
        EXPECT_EQ(r.grant, k.grant);
        EXPECT_EQ(r.granted, k.grant > 0);
        EXPECT_FLOAT_EQ(r.countdown, k.countdown);
    }
}

TEST(HourlyBonusRules, ReadOutsShowTheMinutesLeftPlusOne) {
    struct Case {
        int secondsLeft;
        const char* running;
    } cases[] = {
        {3599, "60"}, {1800, "31"}, {1799, "30"}, {600, "11"}, {599, "10"}, {539, "09"},
        {60, "02"},   {59, "01"},   {30, "01"},   {1, "01"},   {0, ""},
    };
    for (const Case& k : cases) EXPECT_EQ(HourlyBonus::runningLabel(k.secondsLeft), k.running) << k.secondsLeft;
    EXPECT_EQ(HourlyBonus::checkLabel(3600), "61");
    EXPECT_EQ(HourlyBonus::checkLabel(1200), "21");
    EXPECT_EQ(HourlyBonus::checkLabel(0), "01");
    EXPECT_EQ(HourlyBonus::checkLabel(1e12f), "35791395");  // beyond int: the largest read-out
}

class ChooserBonus : public ChooserTest {
protected:
    void setNow(time_t t) { kv::Clock::set(t); }
};

TEST_F(ChooserBonus, FirstStartStartsTheHourNow) {
    ASSERT_EQ(states()->getLastBonusTime(), 0);
    const long now = long(kv::Clock::now());
    openChooser();
    EXPECT_NEAR(double(states()->getLastBonusTime()), double(now), 1.0);
    EXPECT_EQ(probe().bonusTime(), "61");  // written by the check: 60 whole minutes plus one
    frames(1);
    EXPECT_EQ(probe().bonusTime(), "60");
    EXPECT_EQ(states()->getMoney(), 500);
    // 500 credits are the cap: the read-out runs beside the note that credits come below it.
    EXPECT_NE(find("bonusNoneSprite"), nullptr);
    EXPECT_EQ(text("labelBonusTime"), "60");
}

TEST_F(ChooserBonus, JustAfterMidnightTheCheckWaitsForTheFirstHourOfTheDay) {
    states()->setMoney(0);
    states()->setLastBonusTime(long(localTime(2026, 3, 3, 23)));
    setNow(localTime(2026, 3, 4, 0, 40));
    openChooser();
    EXPECT_EQ(states()->getMoney(), 0);
    m_chooser->bonusMoney();
    EXPECT_EQ(text("labelBonusTime"), "21");
    frames(1);
    EXPECT_EQ(text("labelBonusTime"), "20");
}

TEST_F(ChooserBonus, AGrantIsStoredAtOnceAndCountedUpOnTheLabel) {
    states()->setMoney(0);
    states()->setHighScore(100);
    states()->setLastBonusTime(long(localTime(2026, 1, 10, 10, 30)));  // the clock says 12:00
    openChooser();
    EXPECT_EQ(states()->getMoney(), 150);
    EXPECT_EQ(states()->getHighScore(), 150);
    EXPECT_NEAR(double(states()->getLastBonusTime()), double(kv::Clock::now()), 1.0);
    EXPECT_EQ(text("labelTotalCredits"), "0");
    frames(1);
    EXPECT_EQ(text("labelTotalCredits"), "1");
    frames(98);
    EXPECT_EQ(text("labelTotalCredits"), "99");
    frames(1);
    EXPECT_EQ(text("labelTotalCredits"), "150");
    frames(10);
    EXPECT_EQ(text("labelTotalCredits"), "150");
}

TEST_F(ChooserBonus, AtTheCapNothingIsGrantedUntilTheBalanceFalls) {
    states()->setMoney(500);
    states()->setLastBonusTime(long(localTime(2026, 1, 10, 10)));
    openChooser();
    frames(2);
    EXPECT_EQ(states()->getMoney(), 500);
    EXPECT_EQ(states()->getLastBonusTime(), long(localTime(2026, 1, 10, 10)));
    // Spent below the cap: the next frame grants the two hours since, up to the cap.
    states()->setMoney(100);
    frames(1);
    EXPECT_EQ(states()->getMoney(), 300);
    frames(1);
    EXPECT_EQ(text("labelBonusTime"), "60");
}

TEST_F(ChooserBonus, AtTheCapTheCountdownShowsBesideANoteThatCreditsComeBelowIt) {
    struct Case {
        int balance;
        long sinceGrant;  // seconds
        const char* countdown;
        bool note;
    } cases[] = {
        {499, 600, "50", false}, {0, 7200, "60", false},  {500, 600, "50", true},
        {500, 7200, "00", true}, {1500, 600, "50", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.balance) + " credits, " + std::to_string(k.sinceGrant) + " s");
        states()->setMoney(k.balance);
        states()->setLastBonusTime(long(kv::Clock::now()) - k.sinceGrant);
        openChooser();
        frames(1);
        EXPECT_EQ(text("labelBonusTime"), k.countdown);
        EXPECT_EQ(find("bonusTimerSprite") != nullptr, !k.note);
        EXPECT_EQ(find("bonusNoneSprite") != nullptr, k.note);
        director()->popScene();
        director()->popScene();
        frames(1);
    }
    // Spending below the cap takes the note away at once.
    states()->setMoney(600);
    states()->setLastBonusTime(long(kv::Clock::now()) - 600);
    openChooser();
    frames(1);
    states()->setMoney(400);
    frames(1);
    EXPECT_EQ(text("labelBonusTime"), "50");
    EXPECT_EQ(find("bonusNoneSprite"), nullptr);
}

TEST_F(ChooserBonus, TheCountdownRunningOutGrantsTheNextHour) {
    states()->setMoney(0);
    states()->setLastBonusTime(long(kv::Clock::now()) - 3590);
    openChooser();
    EXPECT_EQ(states()->getMoney(), 0);
    frames(1);
    EXPECT_EQ(text("labelBonusTime"), "01");
    runFor(11);
    EXPECT_EQ(states()->getMoney(), 100);
}

TEST_F(ChooserBonus, AClockSetBackHoldsTheBonusBackForTheTimeSetBack) {
    const long now = long(kv::Clock::now());
    states()->setMoney(0);
    states()->setLastBonusTime(now + 3599);  // the last grant at 12:00, the clock now 11:00:01
    states()->setlastRewardTime(now + 5000);
    openChooser();
    EXPECT_EQ(states()->getMoney(), 0);
    EXPECT_EQ(states()->getLastBonusTime(), now + 3599);  // stays: the time set back is waited out
    EXPECT_EQ(states()->getlastRewardTime(), now);        // only this one is pulled back
    EXPECT_EQ(text("labelBonusTime"), "120");             // 7199 s: 119 whole minutes plus one
    runFor(3605);
    EXPECT_EQ(states()->getMoney(), 0);
    // The countdown of 7199 s runs out (a float counted down frame by frame lags the clock
    // by some seconds over two hours) and the grant check finds the hour since 12:00 passed.
    runFor(3640);
    EXPECT_EQ(states()->getMoney(), 100);
}

TEST_F(ChooserBonus, LeavingForATableStopsTheCountUpButKeepsTheCredits) {
    states()->setMoney(0);
    states()->setLastBonusTime(long(localTime(2026, 1, 10, 9)));
    openChooser();
    EXPECT_EQ(states()->getMoney(), 300);
    tap(240, 470);
    frames(3);
    ASSERT_EQ(runningClass(), "ZylPlayScene");
    EXPECT_EQ(probe().bonusPending(), 0);
    EXPECT_EQ(states()->getMoney(), 300);
}

}  // namespace
