/*
 * Splits strings at a separator, formats milliseconds as a clock reading and parses whole numbers
 * that fit an int. The functions are independent and keep no state.
 */
#include "Classes/cards/rules/TextForms.h"

#include <climits>
#include <cstdio>

std::vector<std::string> TextForms::componentByChar(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (start < text.size()) {
        std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, end - start));
        // A separator at the end puts start at text.size(), so the loop stops without a trailing
        // empty piece.
        start = end + 1;
    }
    return pieces;
}

namespace {

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", v);
    if (buf[0] != '\0' && buf[1] == '\0') std::snprintf(buf, sizeof buf, "0%d", v);
    return buf;
}

}  // namespace

std::string TextForms::convertTimeToString(int milliseconds, bool withHours) {
    const int s = milliseconds / 1000;
    const int seconds = s % 60;
    const int minutes = (s / 60) % 60;
    // Whole hours are not reduced, while minutes wrap at 60: 3661000 ms gives 1, 1 and 1, shown as
    // "01:01:01".
    const int hours = milliseconds / 3600000;
    if (withHours || hours != 0) return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

bool TextForms::parseInt(const std::string& text, int& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // One above INT_MAX must pass for now, being the magnitude of INT_MIN; stopping here also
        // keeps v from overflowing on long input.
        if (v > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}
