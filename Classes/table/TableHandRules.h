#pragma once
// The bridge from the table's card sprites to the plain-value hand rules.
#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/SlotList.h"

namespace kv {
class Array;
}
struct Payout;

/// The table's bridge from its card sprites to the plain-value hand rules: reads the five cards
/// of a hand array (anything but five PokerCard is no hand) and asks the variant's rules row. An unknown variant is
/// ranked by the Jacks or Better row, as the table is dressed as one.
class TableHandRules {
public:
    /// The variant's result code of the hand (0 for anything but five cards).
    static int classify(int variant, kv::Array* cards);
    /// The payout of a result code at `bet`, with the jackpot at `tableMaxBet`.
    static Payout settle(int variant, int code, int bet, int tableMaxBet);
    /// Slots of the winning cards of the hand.
    static SlotList brightSlots(int variant, kv::Array* cards);
    /// Slots the advisor holds right after the deal.
    static SlotList adviseHolds(int variant, kv::Array* cards);
    /// The prepared five-card set of a natural deal (a pair of tens or better), autoreleased.
    static kv::Array* makePresetHand(kv::Array* deck);
    /// The prepared five-card set of a wild deal (a four of a kind with deuces), autoreleased.
    static kv::Array* makePresetHandWild(kv::Array* deck);
};
