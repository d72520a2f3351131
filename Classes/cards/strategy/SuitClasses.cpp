/*
 * Lists one representative per suit-symmetry class by walking every split of five cards over four
 * masks in descending order. The list is built once, on the first call of all(), and then shared.
 * Members expand a class's masks into deck indexes, and those into cards.
 */
#include "Classes/cards/strategy/SuitClasses.h"

#include <algorithm>

namespace {

int popcount(unsigned m) { return __builtin_popcount(m); }

std::vector<SuitClass> enumerate() {
    // The sets of numbers of each size, largest mask first.
    std::vector<std::uint16_t> bySize[6];
    for (int m = (1 << 13) - 1; m >= 0; --m)
        if (popcount(m) <= 5) bySize[popcount(m)].push_back(static_cast<std::uint16_t>(m));
    std::vector<SuitClass> out;
    out.reserve(134459);
    auto add = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        SuitClass k;
        k.masks = {a, b, c, d};
        // 4! arrangements, less those that only swap equal masks.
        int weight = 24, run = 1;
        // Dividing by 2, then 3 along a run of equal masks removes its factorial: {a, 0, 0, 0}
        // goes 24, 12, 4. Equal masks must be adjacent, which descending order ensures.
        for (int i = 1; i < 4; ++i) {
            run = k.masks[i] == k.masks[i - 1] ? run + 1 : 1;
            weight /= run;
        }
        k.weight = weight;
        out.push_back(k);
    };
    // Each class once: its masks in descending order, split by how many cards each suit holds.
    for (int p0 = 0; p0 <= 5; ++p0)
        for (int p1 = 0; p0 + p1 <= 5; ++p1)
            for (int p2 = 0; p0 + p1 + p2 <= 5; ++p2) {
                const int p3 = 5 - p0 - p1 - p2;
                for (std::uint16_t a : bySize[p0])
                    for (std::uint16_t b : bySize[p1]) {
                        // The lists start at the largest mask, so the ones to skip come first; a
                        // break would lose the valid ones behind them.
                        if (b > a) continue;
                        for (std::uint16_t c : bySize[p2]) {
                            if (c > b) continue;
                            for (std::uint16_t d : bySize[p3]) {
                                if (d > c) continue;
                                add(a, b, c, d);
                            }
                        }
                    }
            }
    return out;
}

}  // namespace

std::array<int, 5> deckIndexesOf(const std::array<std::uint16_t, 4>& masks) {
    std::array<int, 5> idx{};
    int k = 0;
    // Clearing the lowest bit each time gives ascending numbers: mask 0b11 in suit 1 yields 13 and
    // 14. The masks must hold five bits in total, the size of idx.
    for (int s = 0; s < 4; ++s)
        for (unsigned m = masks[s]; m; m &= m - 1) idx[k++] = 13 * s + __builtin_ctz(m);
    return idx;
}

std::array<int, 5> SuitClass::deckIndexes() const { return deckIndexesOf(masks); }

Hand SuitClass::hand() const {
    const std::array<int, 5> idx = deckIndexes();
    Hand h;
    for (int i = 0; i < 5; ++i) h[i] = CardValue::fromDeckIndex(idx[i]);
    return h;
}

const std::vector<SuitClass>& SuitClass::all() {
    static const std::vector<SuitClass> classes = enumerate();
    return classes;
}
