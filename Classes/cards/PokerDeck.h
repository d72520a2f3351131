#pragma once
// Shuffling, dealing and returning cards on a 52-card engine array, for the table and the home screen's
// demonstration.
#include "Classes/cards/rules/DrawRule.h"

namespace kv {
class Array;
}
class PokerCard;

/// The deck operations a table (or the home screen's demonstration) runs on its engine array of
/// 52 PokerCard. The deck keeps every card for the table's life; dealing only marks cards.
class PokerDeck {
public:
    /// A new autoreleased deck of 52 face-down cards, suit 0..3 outer and number 1..13 inner
    /// (index 13 * suit + number - 1), dressed for the variant: face and back frames, the hold and
    /// wild markers' frames ("play_card_hold", "play_card_wild"), wild-flagged in the wild variants.
    static kv::Array* createDeck(int variant);
    /// Shuffles the deck in place: repeatedly moves a random remaining card to a new pile.
    /// Nothing happens for a missing or empty deck.
    static void shuffleCard(kv::Array* deck);
    /// A card not marked dealt. Ordinary deal: random places of the whole deck until one is free.
    /// Prepared deal (`isPreparedDeal`) in round state 1: a free card of `preparedHand`; in round
    /// state 2 as the ordinary deal; in any other state nullptr. nullptr too when no card is free.
    /// Which cards are free is mayBeDealt's rule: at the draw under the casino rule the cards of
    /// `dealtThisRound` (the five the round dealt, held or not) are never dealt again.
    static PokerCard* dealOneCard(kv::Array* deck, kv::Array* preparedHand, bool isPreparedDeal, int roundState,
                                  DrawRule rule = DrawRule::Table, kv::Array* dealtThisRound = nullptr);
};
