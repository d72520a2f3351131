/*
 * Turns engine arrays of card objects into plain values, strictly for a five-card hand and
 * leniently for a deck.
 */
#include "Classes/cards/CardHand.h"

#include "Classes/cards/PokerCard.h"
#include "engine/base/Array.h"

bool CardHand::values(kv::Array* hand, Hand& out) {
    if (!hand || hand->count() != 5) return false;
    // Filled locally first, so a wrong object in a later slot cannot leave the caller's hand half
    // written.
    Hand h;
    for (unsigned i = 0; i < 5; ++i) {
        const PokerCard* card = dynamic_cast<const PokerCard*>(hand->objectAtIndex(i));
        if (!card) return false;
        h[i] = card->value();
    }
    out = h;
    return true;
}

std::vector<CardValue> CardHand::deckValues(kv::Array* deck, std::vector<unsigned>* positions) {
    std::vector<CardValue> values;
    if (positions) positions->clear();
    if (!deck) return values;
    for (unsigned i = 0; i < deck->count(); ++i) {
        if (const PokerCard* card = dynamic_cast<const PokerCard*>(deck->objectAtIndex(i))) {
            values.push_back(card->value());
            // For a card, another object and a card, positions becomes 0, 2: values[1] is array
            // index 2.
            if (positions) positions->push_back(i);
        }
    }
    return values;
}
