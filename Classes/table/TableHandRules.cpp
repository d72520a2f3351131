/*
 * Turns the table's card sprites into a plain `Hand` and passes it to the rules row chosen by the
 * variant id. Cards that can't be converted never reach the rules and get a neutral answer: code 0
 * or an empty slot list.
 */
#include "Classes/table/TableHandRules.h"

#include "Classes/cards/CardHand.h"
#include "Classes/cards/ControlPoker.h"
#include "Classes/cards/rules/VariantRules.h"

namespace {
const VariantRules& rulesFor(int variant) { return VariantRules::forIdOrFirst(variant); }
}  // namespace

int TableHandRules::classify(int variant, kv::Array* cards) {
    Hand h;
    return CardHand::values(cards, h) ? rulesFor(variant).award(h) : 0;
}

// Reads no cards: `code` is interpreted by this variant's own row, so it should come from
// classify() with the same variant.
Payout TableHandRules::settle(int variant, int code, int bet, int tableMaxBet) {
    return rulesFor(variant).settle(code, bet, tableMaxBet);
}

SlotList TableHandRules::brightSlots(int variant, kv::Array* cards) {
    Hand h;
    return CardHand::values(cards, h) ? rulesFor(variant).awardBright(h) : SlotList();
}

SlotList TableHandRules::adviseHolds(int variant, kv::Array* cards) {
    Hand h;
    return CardHand::values(cards, h) ? rulesFor(variant).holdAdvice(h) : SlotList();
}

kv::Array* TableHandRules::makePresetHand(kv::Array* deck) { return ControlPoker::makePresetHand(deck, 9); }

kv::Array* TableHandRules::makePresetHandWild(kv::Array* deck) { return ControlPoker::makePresetHandWild(deck, 6); }
