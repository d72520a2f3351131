/*
 * Reduces the deck to plain card values, lets the preset rules choose positions among them, and
 * returns the matching deck cards in a fresh array.
 */
#include "Classes/cards/ControlPoker.h"

#include "Classes/cards/CardHand.h"
#include "Classes/cards/rules/PresetHand.h"
#include "engine/base/Array.h"

namespace {

kv::Array* pick(kv::Array* deck, int category, bool wild) {
    kv::Array* out = kv::Array::createWithCapacity(5);
    std::vector<unsigned> where;
    const std::vector<CardValue> values = CardHand::deckValues(deck, &where);
    const std::vector<int> chosen =
        wild ? PresetHand::makePresetHandWild(values, category) : PresetHand::makePresetHand(values, category);
    // Chosen positions refer to the values list, so where maps each back to its deck index.
    for (int p : chosen) out->addObject(deck->objectAtIndex(where[p]));
    return out;
}

}  // namespace

kv::Array* ControlPoker::makePresetHand(kv::Array* deck, int category) { return pick(deck, category, false); }

kv::Array* ControlPoker::makePresetHandWild(kv::Array* deck, int category) { return pick(deck, category, true); }
