#pragma once
// Which slots hold the cards of a made hand (winning-card highlight, hold advisor).
#include "Classes/cards/rules/CardValue.h"
#include "Classes/cards/rules/SlotList.h"

/// Finds the slots of the cards that take part in a hand, for the winning-card highlight and the
/// hold advisor. Results list each slot once, in the order found.
class HandPositions {
public:
    /// Cards that share their number with another card (pairs, trips, quads, full house).
    static SlotList GetAssignPosition(const Hand& h);
    /// The deuces and the cards that share their number with another card.
    static SlotList GetAssignPositionWild(const Hand& h);
    /// The deuces only, in slot order.
    static SlotList GetAssignPositionWild2(const Hand& h);
    /// As GetAssignPositionWild, plus the natural card the deuces team up with when they need
    /// one more card to make the hand (two deuces without a natural pair, or three deuces).
    static SlotList GetAssignPositionWildBright(const Hand& h);
};
