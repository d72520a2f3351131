#pragma once
// The prepared five-card sets the table keeps at every deal.
#include <vector>

#include "Classes/cards/rules/CardValue.h"

/// Builds the prepared five-card sets that the table keeps at every deal. Works on the deck's
/// card values in deck order and answers with deck positions (the cards stay in the deck).
class PresetHand {
public:
    /// Random source: a value in low .. high-1 (RandomSource::getRandomNumber by default).
    using RandomFn = int (*)(int low, int high);

    /// Natural variants. Category 9: a pair of tens or better (10, J, Q, K or A) and three
    /// unpaired cards of other numbers; the first matching cards of the deck in its order.
    /// Any other category gives no cards. Fewer than five positions come back only when the
    /// deck lacks a wanted card.
    static std::vector<int> makePresetHand(const std::vector<CardValue>& deck, int category, RandomFn random = nullptr);
    /// Wild variants. Category 6: k deuces (0..3), 4-k cards of one other number and one card of a
    /// third number: a four of a kind made with deuces. Any other category gives no cards.
    static std::vector<int> makePresetHandWild(const std::vector<CardValue>& deck, int category,
                                               RandomFn random = nullptr);
};
