/*
 * Keeps a count of seconds and its local calendar fields in step by deriving one from the other
 * whenever a constructor or update() sets them.
 */
#include "Classes/persistence/DateTime.h"

#include "engine/base/Clock.h"

DateTime::DateTime() { setMoment(kv::Clock::now()); }

DateTime::DateTime(long seconds) { setMoment(static_cast<time_t>(seconds)); }

DateTime::DateTime(const struct tm& t) : tm(t) { when = std::mktime(&tm); }

void DateTime::setMoment(time_t seconds) {
    when = seconds;
    tm = {};
    localtime_r(&when, &tm);
}

long DateTime::update() {
    setMoment(kv::Clock::now());
    return static_cast<long>(when);
}

bool DateTime::isNewCalendarDay(const DateTime& last, const DateTime& now) {
    // The year must decide first: from 31 December to 1 January both month and day fall.
    if (now.tm.tm_year != last.tm.tm_year) return now.tm.tm_year > last.tm.tm_year;
    if (now.tm.tm_mon != last.tm.tm_mon) return now.tm.tm_mon > last.tm.tm_mon;
    return now.tm.tm_mday > last.tm.tm_mday;
}
