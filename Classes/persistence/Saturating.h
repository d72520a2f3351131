#pragma once
// Arithmetic that stops at the limits, for credits, experience, statistics and times.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

/// Arithmetic for the numbers the game keeps (credits, experience, statistics, times): results
/// stop at the limits of their type instead of wrapping around, so a win at a balance near the
/// largest int leaves the largest int, never a negative balance. The store's setters and
/// settlement go through it.
struct Saturating {
    /// Largest time the store keeps, in seconds since 1970: the last second of the year 9999
    /// (the same limit as the game's clock), so every calendar conversion succeeds; where long or
    /// time_t have 32 bits (32-bit ARM), the last second they hold, 2038-01-19 03:14:07.
    static constexpr long kMaxTime = static_cast<long>(
        std::min<long long>(253402300799LL, std::min<long long>(LONG_MAX, std::numeric_limits<time_t>::max())));

    /// `v` clamped to [lo, hi].
    static constexpr int clamp(long long v, int lo = INT_MIN, int hi = INT_MAX) {
        return v < lo ? lo : v > hi ? hi : static_cast<int>(v);
    }
    /// a + b at the limits of int.
    static constexpr int add(int a, long long b) { return clamp(static_cast<long long>(a) + b); }
    /// a - b at the limits of int.
    static constexpr int sub(int a, long long b) { return clamp(static_cast<long long>(a) - b); }
    /// a * b at the limits of int.
    static constexpr int mul(int a, int b) { return clamp(static_cast<long long>(a) * b); }
    /// A floating-point value truncated toward zero into int; NaN gives 0.
    static int toInt(double v) {
        if (std::isnan(v)) return 0;
        if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
        return static_cast<int>(v);
    }
    /// Seconds since 1970 within what the store keeps, [0, kMaxTime]; NaN gives 0.
    static long toTime(double seconds) {
        if (std::isnan(seconds) || seconds <= 0) return 0;
        if (seconds >= static_cast<double>(kMaxTime)) return kMaxTime;
        return static_cast<long>(seconds);
    }
};
