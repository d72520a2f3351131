#pragma once
// The five-card hands grouped by suit symmetry, so that the exact searches run on one hand per group.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "Classes/cards/rules/CardValue.h"

/// The five-card hands grouped by suit symmetry: two hands are in one class when a renaming of the
/// suits turns one into the other. The rules only ever compare suits with each other, so every
/// hand of a class ranks alike and plays alike. 134 459 classes cover the 2 598 960 hands.
struct SuitClass {
    /// Numbers held in each suit (bit n - 1 for number n), largest mask first: the class's
    /// representative gives suit s the mask masks[s].
    std::array<std::uint16_t, 4> masks{};
    /// Hands in the class: the distinct ways of handing the four masks to the four suits.
    int weight = 0;

    /// The representative's five cards, by suit then number (ascending deck index).
    Hand hand() const;
    /// Deck indexes of the representative, ascending.
    std::array<int, 5> deckIndexes() const;
    /// Calls fn(sortedDeckIndexes) for every hand of the class (weight calls).
    template <class Fn> void forEachMember(Fn fn) const;

    /// Every class, in a fixed order. Built on first use; safe from several threads.
    static const std::vector<SuitClass>& all();
};

/// Deck indexes, ascending, of the hand whose suit s holds the numbers of masks[s].
std::array<int, 5> deckIndexesOf(const std::array<std::uint16_t, 4>& masks);

template <class Fn> void SuitClass::forEachMember(Fn fn) const {
    std::array<std::uint16_t, 4> m = masks;
    // Ascending order first, so next_permutation visits each distinct arrangement once.
    std::array<std::uint16_t, 4> sorted = {m[3], m[2], m[1], m[0]};
    do {
        fn(deckIndexesOf(sorted));
    } while (std::next_permutation(sorted.begin(), sorted.end()));
}
