#pragma once
#include <ctime>

namespace kv {

/// The game's one wall clock. System time by default; tests, scripts and `--clock` set it,
/// and the headless backend advances it with the simulated frames.
class Clock {
public:
    /// Seconds since the epoch, as time() would give.
    static time_t now();
    /// Fixes the clock at `epoch`; it then moves only through advance().
    static void set(time_t epoch);
    /// Moves a fixed clock forward (fractions accumulate); ignored on the system clock.
    static void advance(double seconds);
    /// Back to the system clock.
    static void useSystem();
    /// True while the clock is fixed by set().
    static bool isFixed();
};

} // namespace kv
