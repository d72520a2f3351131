#include "Classes/cards/rules/RandomSource.h"

#include <cstdlib>

void RandomSource::seed(long value) { srand48(value); }

int RandomSource::getRandomNumber(int low, int high) {
    // Equal bounds would divide by zero; there is only one answer anyway.
    if (high == low) return low;
    if (high > low) return low + static_cast<int>(lrand48() % (high - low));
    return high + static_cast<int>(lrand48() % (low - high));
}
