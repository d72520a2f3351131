#pragma once
// The table's card arrays read as plain card values for the hand rules.
#include <vector>

#include "Classes/cards/rules/CardValue.h"

namespace kv {
class Array;
}

/// Reads card arrays of the table (engine arrays of PokerCard) as plain values for the rules.
class CardHand {
public:
    /// The five cards of a hand in slot order; false (and `out` untouched) unless the array holds
    /// exactly five PokerCard objects.
    static bool values(kv::Array* hand, Hand& out);
    /// The value of every PokerCard of a deck in deck order (other objects are skipped, so
    /// positions match only for a deck of cards; `positions` maps back to array indexes).
    static std::vector<CardValue> deckValues(kv::Array* deck, std::vector<unsigned>* positions = nullptr);
};
