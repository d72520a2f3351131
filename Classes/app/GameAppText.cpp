// The application, text helpers: URL encoding, today's date and the date comparison of the ad
// throttle, and the splitter they use.
#include "Classes/app/GameApp.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/String.h"

// Percent-encodes each byte outside letters, digits and "-._~", so a space becomes "%20" rather
// than "+". The loop variable is unsigned so that c >> 4 stays within 0 to 15 for bytes above
// 0x7F: 0xE9 gives "%E9".
std::string GameApp::url_encode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// Month and day carry no leading zero, as in "2024-3-5"; timeCompare reads the parts as numbers,
// so that does no harm. A clock failure gives "", which timeCompare answers with -2.
kv::String* GameApp::getTodaydaysStr() {
    time_t now = kv::Clock::now();
    struct tm local;
    if (now == static_cast<time_t>(-1) || !localtime_r(&now, &local)) return kv::String::create("");
    char text[48];
    std::snprintf(text, sizeof text, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return kv::String::create(text);
}

kv::Array* GameApp::componentByChar(const char* text, char separator) {
    kv::Array* parts = kv::Array::create();
    if (!text) return parts;
    std::string current;
    for (const char* p = text; *p; ++p) {
        if (*p == separator) {
            parts->addObject(kv::String::create(current));
            current.clear();
        } else {
            current += *p;
        }
    }
    // An empty last part is dropped while inner ones are kept: "1-2-" gives two parts, "1--2"
    // three.
    if (!current.empty()) parts->addObject(kv::String::create(current));
    return parts;
}

// Returns 1, 0 or -1 for a later, equal or earlier than b, and -2 when either lacks exactly three
// parts. Numeric comparison puts "2024-10-2" after "2024-9-30", which comparing text would not.
int GameApp::timeCompare(const std::string& a, const std::string& b) {
    kv::Array* pa = componentByChar(a.c_str(), '-');
    kv::Array* pb = componentByChar(b.c_str(), '-');
    if (pa->count() != 3 || pb->count() != 3) return -2;
    for (unsigned i = 0; i < 3; ++i) {
        int x = static_cast<kv::String*>(pa->objectAtIndex(i))->intValue();
        int y = static_cast<kv::String*>(pb->objectAtIndex(i))->intValue();
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}
