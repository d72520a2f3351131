#pragma once
// A moment in seconds with its local calendar time, for the day counters and the bonus clock.
#include <ctime>

/// A moment (seconds since the epoch) paired with its broken-down local calendar time.
/// A plain value: copy it freely. "Now" is the game's clock (kv::Clock), so tests and
/// scripts that set the clock move it too.
class DateTime {
public:
    /// The current moment.
    DateTime();
    /// The moment `seconds` after the epoch.
    explicit DateTime(long seconds);
    /// The moment a local calendar record names; the copy is normalised (32 January becomes
    /// 1 February) and `when` is its mktime.
    explicit DateTime(const struct tm& t);
    DateTime(const DateTime& other) = default;
    DateTime& operator=(const DateTime& other) = default;

    /// Moves to the current moment; returns the new `when`.
    long update();

    /// True when `now` falls on a later local calendar date (year, month, day) than `last`:
    /// the test that starts a new day for the day statistics and the royal flush day counter.
    /// Same date, or `now` on an earlier date (clock set back), is false.
    static bool isNewCalendarDay(const DateTime& last, const DateTime& now);

    time_t when = 0;  ///< seconds since the epoch
    struct tm tm {};  ///< local time of `when`

private:
    void setMoment(time_t seconds);
};
