/*
 * Measures loudness by passing samples through two filters in series, squaring the result and
 * averaging it, over a sliding window or over the whole sound. Both averages end in the same
 * decibel conversion; the peak is taken from the unfiltered samples.
 */
#include "tools/baker/Loudness.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Second-order filter that carries its state in z1 and z2 from sample to sample, so each signal
// needs a fresh one, fed in order.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double run(double x) {
        double y = b0 * x + z1;
        // Uses the old z2, so it must come before z2 is updated.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Audio-cookbook high shelf and high-pass at the given rate.
Biquad highShelf(double rate, double fc, double gainDb, double q) {
    // A is the square root of the shelf's amplitude gain: 4 dB gives A = 1.26, and highs grow by A
    // * A = 1.58.
    double A = std::pow(10.0, gainDb / 40), w = 2 * kPi * fc / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double sa = 2 * std::sqrt(A) * alpha;
    double a0 = (A + 1) - (A - 1) * cw + sa;
    Biquad f;
    f.b0 = A * ((A + 1) + (A - 1) * cw + sa) / a0;
    f.b1 = -2 * A * ((A - 1) + (A + 1) * cw) / a0;
    f.b2 = A * ((A + 1) + (A - 1) * cw - sa) / a0;
    f.a1 = 2 * ((A - 1) - (A + 1) * cw) / a0;
    f.a2 = ((A + 1) - (A - 1) * cw - sa) / a0;
    return f;
}

Biquad highPass(double rate, double fc, double q) {
    double w = 2 * kPi * fc / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 + cw) / 2 / a0;
    f.b1 = -(1 + cw) / a0;
    f.b2 = (1 + cw) / 2 / a0;
    f.a1 = -2 * cw / a0;
    f.a2 = (1 - alpha) / a0;
    return f;
}

// Squared K-weighted samples.
std::vector<double> weightedSquares(const std::vector<float>& s, int rate) {
    Biquad shelf = highShelf(rate, 1500, 4, 1 / std::sqrt(2.0)), hp = highPass(rate, 38, 0.5);
    std::vector<double> out(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        double y = hp.run(shelf.run(s[i]));
        out[i] = y * y;
    }
    return out;
}

// The floor keeps the logarithm away from zero; a mean square of 1 reads -0.691.
double toDb(double meanSquare) { return meanSquare > 1e-12 ? -0.691 + 10 * std::log10(meanSquare) : -120; }
}  // namespace

namespace loudness {

double momentaryMax(const std::vector<float>& samples, int rate) {
    std::vector<double> sq = weightedSquares(samples, rate);
    // At 48000 Hz the window is 19200 samples and the hop 4800.
    const size_t window = size_t(rate * 0.4), hop = size_t(rate * 0.1);
    if (sq.size() < window) sq.resize(window, 0.0);
    std::vector<double> prefix(sq.size() + 1, 0.0);
    // Running sums make any window's total one subtraction, however long the window.
    for (size_t i = 0; i < sq.size(); ++i) prefix[i + 1] = prefix[i] + sq[i];
    double best = 0;
    for (size_t start = 0; start + window <= sq.size(); start += hop)
        best = std::max(best, (prefix[start + window] - prefix[start]) / double(window));
    // the last window, flush with the end, when the hop skipped it
    best = std::max(best, (prefix[sq.size()] - prefix[sq.size() - window]) / double(window));
    return toDb(best);
}

// Quiet passages count in full, as nothing is gated out. The empty case returns early to avoid
// dividing by zero.
double integrated(const std::vector<float>& samples, int rate) {
    if (samples.empty()) return -120;
    std::vector<double> sq = weightedSquares(samples, rate);
    double sum = 0;
    for (double v : sq) sum += v;
    return toDb(sum / double(sq.size()));
}

double peak(const std::vector<float>& samples) {
    double m = 0;
    for (float v : samples) m = std::max(m, double(std::fabs(v)));
    return m;
}

}  // namespace loudness
