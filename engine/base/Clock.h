#pragma once
// The game's one wall clock: system time, or the time tests, scripts and --clock set.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <limits>

namespace kv {

/// The game's one wall clock. System time by default; tests, scripts and `--clock` set it,
/// and the headless backend advances it with the simulated frames.
class Clock {
public:
    /// A set clock stays within [0, kMaxEpoch] seconds since the epoch: the last second of the
    /// year 9999, so calendar conversions always succeed, or the last second a time_t holds where
    /// it has 32 bits (2038-01-19 03:14:07 on 32-bit ARM); set() and advance() stop there.
    static constexpr long long kMaxEpoch = std::min<long long>(253402300799LL, std::numeric_limits<time_t>::max());

    /// Seconds since the epoch, as time() would give.
    static time_t now();
    /// Seconds since the epoch with the fraction (a fixed clock keeps the fractions advance()
    /// added, so frame-timed gestures measure simulated time in headless runs).
    static double nowSeconds();
    /// Microseconds since the epoch from the same source (gettimeofday-like).
    static int64_t nowMicros();
    /// Fixes the clock at `epoch` (within [0, kMaxEpoch]); it then moves only through advance().
    static void set(long long epoch);
    /// Moves a fixed clock forward (fractions accumulate); ignored on the system clock.
    static void advance(double seconds);
    /// Back to the system clock.
    static void useSystem();
    /// True while the clock is fixed by set().
    static bool isFixed();
};

}  // namespace kv
