#pragma once
// Shuffled five-card hands for the benchmarks, the same on every run.
#include <algorithm>
#include <random>
#include <vector>

#include "Classes/cards/rules/CardValue.h"

/// `count` hands dealt from freshly shuffled decks with the given seed.
inline std::vector<Hand> randomHands(std::size_t count, unsigned seed) {
    std::vector<Hand> out;
    std::mt19937 rng(seed);
    std::vector<int> idx(52);
    for (int i = 0; i < 52; ++i) idx[i] = i;
    for (std::size_t n = 0; n < count; ++n) {
        std::shuffle(idx.begin(), idx.end(), rng);
        Hand h;
        for (int i = 0; i < 5; ++i) h[i] = CardValue::fromDeckIndex(idx[i]);
        out.push_back(h);
    }
    return out;
}
