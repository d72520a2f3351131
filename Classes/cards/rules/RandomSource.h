#pragma once

/// The game's one source of random numbers: the C library's 48-bit generator, seeded once at
/// launch (from the clock, or from --seed so that runs repeat). Main thread only.
class RandomSource {
public:
    /// Seeds the generator (srand48).
    static void seed(long value);
    /// A value in low .. high-1 when high > low, in high .. low-1 when high < low; the upper
    /// bound is never returned. Equal bounds give low.
    static int getRandomNumber(int low, int high);
};
