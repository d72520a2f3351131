/*
 * Wraps both times as DateTime and leaves the comparison to it.
 */
#include "Classes/table/TableCalendar.h"

#include "Classes/persistence/DateTime.h"

bool TableCalendar::isNewDay(long lastRecord, time_t now) {
    return DateTime::isNewCalendarDay(DateTime(lastRecord), DateTime(long(now)));
}
