#pragma once
#include "Classes/cards/rules/VariantRules.h"

namespace kv {
class Array;
}
class NumberArray;

/// The table's per-variant hand families over its card arrays: the eight classifiers (named by
/// the variant stems), the winning-card highlight, the hold advisor's choice and the payout of a
/// result code. Each family runs one routine over the variant's row of VariantRules. A hand that
/// is not five PokerCard, or an unknown variant, ranks 0 and marks nothing.
class HandClassifier {
public:
    /// Result code of the hand for the variant (0 no paying hand, 1 royal flush, ...).
    static int award(int variant, kv::Array* hand);
    static int awardJackOrBetter(kv::Array* hand);
    static int awardTensOrBetter(kv::Array* hand);
    static int awardAllAmerican(kv::Array* hand);
    static int awardAceAndEights(kv::Array* hand);
    static int awardDecuesWild(kv::Array* hand);
    static int awardBonusDeuces(kv::Array* hand);
    static int awardDoubleBonus(kv::Array* hand);
    static int awardDoubleDoubleBonus(kv::Array* hand);

    /// Slots (0..4) of the cards that make the paid hand, for the blinking highlight; a new
    /// autoreleased list, empty when nothing pays.
    static NumberArray* awardBright(int variant, kv::Array* hand);
    /// Slots the hold advisor holds right after the deal, in the order to hold them (a new
    /// autoreleased list). All five means "hold all five".
    static NumberArray* automaticHolds(int variant, kv::Array* hand);
    /// Payout of a result code at a stake; `tableMaxBet` is the configured maximum bet of the
    /// variant (the royal flush pays the jackpot at exactly that stake). Zero for unknown variants.
    static Payout settle(int variant, int code, int bet, int tableMaxBet);
};
