/*
 * Answers time queries from the system or from a fixed value, depending on g_fixed. One mutex
 * guards both globals, so a reader can't see the flag and the time out of step.
 */
#include "engine/base/Clock.h"
#include <cmath>
#include <mutex>
#include <sys/time.h>

namespace kv {
namespace {
std::mutex g_mutex;
bool g_fixed = false;
double g_now = 0.0;
}  // namespace

time_t Clock::now() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fixed) return static_cast<time_t>(g_now);
    return ::time(nullptr);
}

double Clock::nowSeconds() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_fixed) return g_now;
    }
    struct timeval tv {};
    ::gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) / 1e6;
}

// Rounds, since the product can fall just below the intended whole microsecond.
int64_t Clock::nowMicros() { return static_cast<int64_t>(std::llround(nowSeconds() * 1e6)); }

namespace {
double withinRange(double epoch) {
    // NaN needs its own test because every ordered comparison with it is false. A clock at 5
    // advanced by -10 stops at 0.
    if (std::isnan(epoch) || epoch < 0) return 0;
    return epoch > static_cast<double>(Clock::kMaxEpoch) ? static_cast<double>(Clock::kMaxEpoch) : epoch;
}
}  // namespace

void Clock::set(long long epoch) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fixed = true;
    g_now = withinRange(static_cast<double>(epoch));
}

void Clock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fixed) g_now = withinRange(g_now + seconds);
}

void Clock::useSystem() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fixed = false;
}

bool Clock::isFixed() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_fixed;
}

}  // namespace kv
