/*
 * Checks the calendar type against fixed zones and a settable game clock, so that results do not
 * depend on the machine. SetUp switches the process to UTC and TearDown puts back the zone and the
 * system clock; a test may choose another zone in between. Both settings are global to the
 * process, so they would otherwise leak into later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "Classes/persistence/DateTime.h"
#include "engine/base/Clock.h"

namespace {

// Runs the test body in a fixed time zone and restores the previous one afterwards.
class DateTimeTest : public ::testing::Test {
protected:
    void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library takes over the changed TZ variable here.
        tzset();
    }
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Remembered apart from the value, because an unset TZ must be unset again, not set to an
        // empty string.
        hadZone = tz != nullptr;
        if (tz) savedZone = tz;
        useZone("UTC0");
    }
    void TearDown() override {
        if (hadZone)
            setenv("TZ", savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        kv::Clock::useSystem();
    }
    // A local calendar moment.
    static DateTime at(int year, int month, int day, int hour = 12, int minute = 0) {
        struct tm t {};
        // struct tm counts years from 1900 and months from 0: at(2026, 2, 1) stores 126 and 1.
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        return DateTime(t);
    }
    bool hadZone = false;
    std::string savedZone;
};

}  // namespace

TEST_F(DateTimeTest, LocalFieldsFollowTheZone) {
    useZone("EET-2");  // two hours east of UTC, no daylight saving
    DateTime epoch(0);
    EXPECT_EQ(epoch.when, 0);
    EXPECT_EQ(epoch.tm.tm_year, 70);
    EXPECT_EQ(epoch.tm.tm_mon, 0);
    EXPECT_EQ(epoch.tm.tm_mday, 1);
    EXPECT_EQ(epoch.tm.tm_hour, 2);
    EXPECT_EQ(epoch.tm.tm_min, 0);
}

TEST_F(DateTimeTest, CalendarRecordsAreNormalised) {
    // January 32nd has to roll over to February 1st, which is tm_mon 1.
    DateTime d = at(2026, 1, 32, 0);
    EXPECT_EQ(d.tm.tm_mon, 1);
    EXPECT_EQ(d.tm.tm_mday, 1);
    EXPECT_EQ(d.when, at(2026, 2, 1, 0).when);
    DateTime copy(d);
    EXPECT_EQ(copy.when, d.when);
    EXPECT_EQ(copy.tm.tm_mday, 1);
}

TEST_F(DateTimeTest, NowComesFromTheGameClock) {
    kv::Clock::set(1000000);
    DateTime d;
    EXPECT_EQ(d.when, 1000000);
    kv::Clock::advance(1);
    long first = d.update();
    kv::Clock::advance(1);
    EXPECT_EQ(d.update() - first, 1);
    // The clock stands at 1000002 after two advances, and 1000002 % 60 = 42.
    EXPECT_EQ(d.tm.tm_sec, static_cast<int>((1000000 + 2) % 60));
}

TEST_F(DateTimeTest, NewCalendarDayComparesWholeDates) {
    // Neither the day nor the month decides alone: from January 31 to February 1 the day number
    // falls, yet it is a new day, while a clock set back is not.
    struct Case {
        DateTime last, now;
        bool newDay;
        const char* what;
    } cases[] = {
        {at(2026, 3, 4, 9), at(2026, 3, 4, 23), false, "same day"},
        {at(2026, 3, 4, 23, 59), at(2026, 3, 5, 0, 1), true, "next day"},
        {at(2026, 1, 31), at(2026, 2, 1), true, "31st then the 1st of the next month"},
        {at(2026, 1, 4), at(2026, 3, 5), true, "later day of a later month"},
        {at(2025, 12, 31), at(2026, 1, 1), true, "new year"},
        {at(2025, 3, 4), at(2026, 3, 4), true, "same day of the month a year later"},
        {at(2026, 3, 5), at(2026, 3, 4), false, "clock set back a day"},
        {at(2026, 2, 10), at(2026, 1, 20), false, "clock set back a month"},
        {DateTime(0L), at(2026, 1, 1), true, "never recorded"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::isNewCalendarDay(c.last, c.now), c.newDay) << c.what;
}

TEST_F(DateTimeTest, NewCalendarDayUsesLocalDates) {
    // In UTC the two moments are 21:00 and 22:30 on the 3rd, so comparing UTC dates would miss the
    // new day.
    useZone("EET-2");
    // 23:00 local time on the 3rd plus 90 minutes is 00:30 on the 4th.
    DateTime last = at(2026, 3, 3, 23);
    DateTime now(static_cast<long>(last.when + 90 * 60));
    EXPECT_EQ(now.tm.tm_mday, 4);
    EXPECT_TRUE(DateTime::isNewCalendarDay(last, now));
}
