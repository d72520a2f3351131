/*
 * Bridges engine card arrays to the variant rules. The hand functions look up the variant's rules,
 * convert the array to a plain hand and pass it on; the named classifiers merely fix the variant.
 * Settling skips the conversion, since it works from a result code that was computed earlier.
 */
#include "Classes/cards/HandClassifier.h"

#include "Classes/cards/CardHand.h"
#include "Classes/cards/NumberArray.h"

int HandClassifier::award(int variant, kv::Array* hand) {
    const VariantRules* rules = VariantRules::forId(variant);
    Hand h;
    // The rules pointer is tested first, and a failed conversion leaves h unused; 0 therefore
    // means either bad input or no paying hand.
    if (!rules || !CardHand::values(hand, h)) return 0;
    return rules->award(h);
}

int HandClassifier::awardJackOrBetter(kv::Array* hand) { return award(PLAY_LEVEL_JACKS_OR_BETTER, hand); }
int HandClassifier::awardTensOrBetter(kv::Array* hand) { return award(PLAY_LEVEL_TENS_OR_BETTER, hand); }
int HandClassifier::awardAllAmerican(kv::Array* hand) { return award(PLAY_LEVEL_ALL_AMERICAN, hand); }
int HandClassifier::awardAceAndEights(kv::Array* hand) { return award(PLAY_LEVEL_ACES_AND_EIGHTS, hand); }
int HandClassifier::awardDecuesWild(kv::Array* hand) { return award(PLAY_LEVEL_DEUCES_WILD, hand); }
int HandClassifier::awardBonusDeuces(kv::Array* hand) { return award(PLAY_LEVEL_BONUS_DEUCES, hand); }
int HandClassifier::awardDoubleBonus(kv::Array* hand) { return award(PLAY_LEVEL_DOUBLE_BONUS, hand); }
int HandClassifier::awardDoubleDoubleBonus(kv::Array* hand) { return award(PLAY_LEVEL_DOUBLE_DOUBLE_BONUS, hand); }

NumberArray* HandClassifier::awardBright(int variant, kv::Array* hand) {
    const VariantRules* rules = VariantRules::forId(variant);
    Hand h;
    // Bad input gives an empty list instead of null, so callers can loop over the result
    // unchecked.
    if (!rules || !CardHand::values(hand, h)) return NumberArray::create();
    return NumberArray::createWithSlots(rules->awardBright(h));
}

NumberArray* HandClassifier::automaticHolds(int variant, kv::Array* hand) {
    const VariantRules* rules = VariantRules::forId(variant);
    Hand h;
    if (!rules || !CardHand::values(hand, h)) return NumberArray::create();
    return NumberArray::createWithSlots(rules->holdAdvice(h));
}

Payout HandClassifier::settle(int variant, int code, int bet, int tableMaxBet) {
    const VariantRules* rules = VariantRules::forId(variant);
    // An unknown variant yields a default-constructed payout.
    return rules ? rules->settle(code, bet, tableMaxBet) : Payout();
}
