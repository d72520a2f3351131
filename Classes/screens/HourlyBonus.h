#pragma once
// The rules of the free credits that accrue by the hour, as plain values.
#include <string>

#include "Classes/persistence/DateTime.h"

/// The rules of the free credits that accrue by the hour, as plain values: what a grant check
/// gives at a moment, the pro-rata amount, and the minute read-outs of the countdown.
class HourlyBonus {
public:
    struct Result {
        int grant = 0;           ///< credits to add now (0 = none)
        float countdown = 3600;  ///< seconds until the next check
        bool granted = false;    ///< true: the last bonus time becomes `now`
    };

    /// The check at `now` for a grant last made at `lastBonus` (seconds; already set to now on a
    /// first start; a time later than `now`, a clock set back, gives nothing until the hour and
    /// the time set back have passed), with `balance` credits, `perHour`
    /// credits an hour and the cap `maxMoney`. When the last grant's day of the month is smaller
    /// than today's, the time since today's midnight counts once the first hour of the day is
    /// over; otherwise (the same day, or the first days of a new month) whole elapsed hours are
    /// needed, and then the whole elapsed time counts. Nothing beyond the cap, nothing at or
    /// above it.
    static Result check(const DateTime& now, long lastBonus, int balance, int perHour, int maxMoney);
    /// Credits for `seconds`: whole hours, minutes and seconds pro rata (truncated).
    static int amountFor(long seconds, int perHour);
    /// Local midnight that starts the calendar day of `now` (seconds since the epoch).
    static long midnightOf(const DateTime& now);
    /// The read-out written by a check: whole minutes of the countdown plus one, two digits.
    static std::string checkLabel(float countdown);
    /// The running read-out for the whole seconds left `t`: minutes left plus one ("60" during
    /// the first minute of an hour, "01" in the last), "" when the countdown has run out.
    static std::string runningLabel(int t);
    /// True while the countdown whose whole part is `t` still runs.
    static bool isRunning(int t);
};
