/*
 * Computes the layout of a ring of eight cards from their x positions, measured in steps from the
 * centre.
 */
#include "Classes/screens/ChooseCarousel.h"

#include <cmath>

float ChooseCarousel::wrap(float x) const {
    // Shifts by one full ring at most; a card exactly on a limit stays.
    if (x > rightLimit()) return x - 8 * step();
    if (x < leftLimit()) return x + 8 * step();
    return x;
}

bool ChooseCarousel::nearCentre(float x) const { return x >= centerX - step() && x <= centerX + step(); }

uint8_t ChooseCarousel::opacityAt(float x) const {
    const float d = std::fabs(x - centerX);
    // Gives 255 at the centre, 127 one step away and 0 from two steps on.
    const float value = 255.0f * (1.0f - d / (2 * step()));
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

float ChooseCarousel::scaleAt(float x) const { return 1.0f - std::fabs(x - centerX) / (5 * step()); }

int ChooseCarousel::nearest(const float xs[8], float centerX, float* offset) {
    int best = 1;
    float b = centerX - xs[0];
    for (int k = 2; k <= 8; ++k) {
        // Strict comparison: on a tie the lower 1-based number wins.
        if (std::fabs(xs[k - 1] - centerX) < std::fabs(b)) {
            best = k;
            b = centerX - xs[k - 1];
        }
    }
    if (offset) *offset = b;
    return best;
}
