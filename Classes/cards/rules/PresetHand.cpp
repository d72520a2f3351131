/*
 * Draws card numbers at random, then picks deck positions that carry them, so that the five cards
 * form a known hand. Both builders settle their numbers first and then call take once per number,
 * adding to one list. The deck itself is not changed.
 */
#include "Classes/cards/rules/PresetHand.h"

#include "Classes/cards/rules/RandomSource.h"

namespace {

// Appends the positions of the first `wanted` cards of that number not yet taken.
void take(const std::vector<CardValue>& deck, int number, int wanted, std::vector<int>& out) {
    for (int i = 0; i < static_cast<int>(deck.size()) && wanted > 0; ++i) {
        if (deck[i].number != number) continue;
        bool taken = false;
        for (int p : out) taken = taken || p == i;
        if (taken) continue;
        out.push_back(i);
        --wanted;
    }
}

}  // namespace

std::vector<int> PresetHand::makePresetHand(const std::vector<CardValue>& deck, int category, RandomFn random) {
    std::vector<int> out;
    if (category != 9) return out;
    if (!random) random = &RandomSource::getRandomNumber;
    static const int kPairNumbers[6] = {0, 1, 10, 11, 12, 13};
    // The upper bound is never drawn, so the index runs 1..5 and gives an ace, 10, J, Q or K;
    // entry 0 is not read.
    const int p = kPairNumbers[random(1, 6)];
    int t, r, o;
    do t = random(1, 14);
    while (t == p);
    do r = random(1, 14);
    while (r == p || r == t);
    do o = random(1, 14);
    while (o == p || o == t || o == r);
    take(deck, p, 2, out);
    take(deck, t, 1, out);
    take(deck, r, 1, out);
    take(deck, o, 1, out);
    return out;
}

std::vector<int> PresetHand::makePresetHandWild(const std::vector<CardValue>& deck, int category, RandomFn random) {
    std::vector<int> out;
    if (category != 6) return out;
    if (!random) random = &RandomSource::getRandomNumber;
    const int k = random(0, 4);
    int a = random(2, 14);
    int b;
    do b = random(2, 14);
    while (b == a);
    // Neither of the two natural numbers may be a deuce: a drawn 2 becomes an ace.
    if (a == 2) a = 1;
    // The draws start at 2 and differ, so at most one of them becomes an ace and the two stay
    // apart.
    if (b == 2) b = 1;
    take(deck, 2, k, out);
    take(deck, a, 4 - k, out);
    take(deck, b, 1, out);
    return out;
}
