#pragma once
// Prepared five-card sets for a restored round that asks for a prepared deal.

namespace kv {
class Array;
}

/// Makes the prepared five-card sets the table keeps at every deal (used only when a restored
/// round asks for a prepared deal). No state.
class ControlPoker {
public:
    /// A new autoreleased array of five cards of the deck (they stay in the deck) forming a hand
    /// of the category; category 9 is a pair of tens or better with three unpaired cards. Other
    /// categories, or a missing deck, give an empty array.
    static kv::Array* makePresetHand(kv::Array* deck, int category);
    /// The wild counterpart; category 6 is a four of a kind made with 0..3 deuces.
    static kv::Array* makePresetHandWild(kv::Array* deck, int category);
};
