#include "Classes/screens/HourlyBonus.h"
#include "Classes/persistence/Saturating.h"

#include <cstdio>

namespace {

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, value <= 9 ? "0%d" : "%d", value);
    return text;
}

}  // namespace

int HourlyBonus::amountFor(long t, int perHour) {
    const long h = t / 3600;
    const long r = t % 3600;
    const long m = r / 60;
    const long s = r % 60;
    const float amount = float(perHour * h) + float(m * perHour) / 60.0f + float(perHour * s) / 3600.0f;
    return Saturating::toInt(amount);
}

long HourlyBonus::midnightOf(const DateTime& now) {
    struct tm day {};
    day.tm_mday = now.tm.tm_mday;
    day.tm_mon = now.tm.tm_mon;
    day.tm_year = now.tm.tm_year;
    // Let the C library decide whether daylight-saving time is in effect at that midnight.
    day.tm_isdst = -1;
    return static_cast<long>(std::mktime(&day));
}

HourlyBonus::Result HourlyBonus::check(const DateTime& now, long lastBonus, int balance, int perHour, int maxMoney) {
    Result result;
    const long current = static_cast<long>(now.when);
    // A clock set back before the last grant makes the elapsed time negative: no grant, and
    // the countdown runs for the hour plus the time set back.
    const long elapsed = current - lastBonus;
    const long hours = elapsed / 3600;
    const DateTime last(lastBonus);
    long grantSeconds = -1;

    if (balance >= maxMoney) {
        result.countdown = hours < 1 ? float(3600 - elapsed) : 0.0f;
    } else if (last.tm.tm_mday < now.tm.tm_mday) {
        // Only the days of the month are compared: after the 31st the 1st is no new day, and
        // all the hours since the last grant count.
        const long since = current - midnightOf(now);
        if (now.tm.tm_hour > 0)
            grantSeconds = since;
        else
            result.countdown = float(3600 - since);
    } else if (hours >= 1) {
        grantSeconds = elapsed;
    } else {
        result.countdown = float(3600 - elapsed);
    }

    if (grantSeconds >= 0) {
        int amount = amountFor(grantSeconds, perHour);
        if (Saturating::add(amount, balance) > maxMoney) amount = maxMoney - balance;
        result.grant = amount;
        result.granted = true;
        result.countdown = 3600;
    }
    return result;
}

std::string HourlyBonus::checkLabel(float countdown) {
    const int c = Saturating::toInt(countdown) / 60;
    return twoDigits(c + 1);
}

bool HourlyBonus::isRunning(int t) { return t > 3599 || t % 3600 > 59 || t % 60 > 0; }

std::string HourlyBonus::runningLabel(int t) {
    const int r = t % 3600;
    const int m = r / 60;
    if (m > 0) return twoDigits(m + 1);
    if (t > 3599 || r % 60 > 0) return twoDigits(m + 1);
    return "";
}
