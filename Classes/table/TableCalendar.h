#pragma once
// The day rule of the table's day counters.
#include <ctime>

/// The day rule of the table's day counters: a settled round starts a new day when its local
/// calendar date is later than the date of the previous round's record (so the 1st after the
/// 31st is a new day, while an unchanged date keeps counting).
class TableCalendar {
public:
    /// True when `now` lies on a later local calendar date than `lastRecord` (seconds since the
    /// epoch; 0 = never recorded, which always starts a new day).
    static bool isNewDay(long lastRecord, time_t now);
};
