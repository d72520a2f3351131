/*
 * Checks when a winning hand makes the game ask its host for a video ad, using a clock the tests
 * set by hand. The first win of a calendar day asks at once; later wins ask only when more than
 * 240 s have passed since the stored ad time, which starts at launch. Launch must therefore come
 * after the clock is set and any earlier day is stored.
 */
#include "AppTestEnv.h"

#include <cstdlib>
#include <ctime>

#include "engine/base/Clock.h"
#include "engine/base/String.h"
#include "engine/base/UserDefault.h"

namespace {

// 2015-03-07 10:00:00 UTC.
constexpr time_t kMorning = 1425722400;

class AdThrottleTest : public AppFixture {
protected:
    void SetUp() override {
        // Day strings depend on the time zone, so it is fixed before anything computes a date.
        setenv("TZ", "UTC", 1);
        tzset();
        AppFixture::SetUp();
        kv::Clock::set(kMorning);
    }
    void TearDown() override {
        kv::Clock::useSystem();
        AppFixture::TearDown();
    }
    // Moves the clock to `t`, reports a winning hand and returns how many ads were asked for.
    int winAt(time_t t) {
        kv::Clock::set(t);
        app->showVungleAds();
        // The count is a running total since SetUp: a result equal to the previous one means this
        // win asked for nothing.
        return fake.countOf("showVideo");
    }
};

TEST_F(AdThrottleTest, DateHelpersFollowTheClock) {
    EXPECT_EQ(GameApp::getTodaydaysStr()->str(), "2015-3-7");
    // March 7 is day 66 of 2015, and 66 + 300 = 366 is one day past its end. Month and day carry
    // no leading zero.
    kv::Clock::set(kMorning + 300 * 86400);
    EXPECT_EQ(GameApp::getTodaydaysStr()->str(), "2016-1-1");
}

TEST_F(AdThrottleTest, Timeline) {
    fake.answerInt("showVideo", 1);
    launch();
    EXPECT_EQ(app->getlastVideoAdTime(), kMorning) << "the throttle starts at launch";

    EXPECT_EQ(winAt(kMorning), 1) << "first of the day (nothing stored yet)";
    EXPECT_EQ(kv::UserDefault::shared().getStringForKey("showadsday"), "2015-3-7");
    EXPECT_EQ(winAt(kMorning + 100), 1);
    EXPECT_EQ(winAt(kMorning + 240), 1) << "240 s is not yet more than 240 s";
    EXPECT_EQ(winAt(kMorning + 300), 2);
    EXPECT_EQ(app->getlastVideoAdTime(), kMorning + 300);

    // Just before midnight, then just after: the new day asks at once.
    const time_t lateEvening = kMorning + 14 * 3600 - 60;  // 23:59:00
    EXPECT_EQ(winAt(lateEvening), 3);
    // Only 90 s after the last ad, so the throttle alone would refuse it.
    EXPECT_EQ(winAt(lateEvening + 90), 4) << "a new calendar day";
    EXPECT_EQ(kv::UserDefault::shared().getStringForKey("showadsday"), "2015-3-8");
    EXPECT_EQ(winAt(lateEvening + 150), 4);
}

TEST_F(AdThrottleTest, FailedAttemptAsksAgainWithoutMovingTheClock) {
    fake.answerInt("showVideo", 0);
    launch();
    EXPECT_EQ(winAt(kMorning + 10), 1);
    EXPECT_EQ(app->getisShowVideo(), 0);
    const int32_t last = app->getlastVideoAdTime();
    EXPECT_EQ(winAt(kMorning + 20), 2) << "nothing was shown, so the next win asks again";
    EXPECT_EQ(app->getlastVideoAdTime(), last);
}

TEST_F(AdThrottleTest, NoAdInTheFirstMinutesOfALaterRunOnTheSameDay) {
    fake.answerInt("showVideo", 1);
    // Stands for an earlier run today, which takes away the free first ad.
    kv::UserDefault::shared().setStringForKey("showadsday", "2015-3-7");
    launch();
    EXPECT_EQ(winAt(kMorning + 60), 0);
    EXPECT_EQ(winAt(kMorning + 241), 1);
}

TEST_F(AdThrottleTest, HostWithoutVideoAdsKeepsTheLastAnswer) {
    launch();
    app->showVungleAds();
    EXPECT_EQ(app->getisShowVideo(), 1);
    EXPECT_EQ(fake.countOf("showVideo"), 0) << "a missing method is looked up, never called";
}

}  // namespace
