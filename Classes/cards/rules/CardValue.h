#pragma once
// Card suits and numbers as plain values, and a card made of the two.
#include <array>

/// Card suits, stored as int: the order of the card-face picture names.
enum Suit { SuitHeart = 0, SuitSpade = 1, SuitClub = 2, SuitDiamond = 3 };

/// A card as the hand rules see it: number 1..13 (ace 1, jack 11, queen 12, king 13) and suit
/// 0..3. Plain value, no picture: tools rank millions of these.
struct CardValue {
    int number = 1;
    int suit = SuitHeart;

    bool isDeuce() const { return number == 2; }
    bool operator==(const CardValue& o) const { return number == o.number && suit == o.suit; }
    bool operator!=(const CardValue& o) const { return !(*this == o); }
    /// Place of this card in the deck's creation order: 13 * suit + number - 1 (0..51).
    int deckIndex() const { return 13 * suit + number - 1; }
    /// The card created at deck index i (0..51).
    static CardValue fromDeckIndex(int i) { return CardValue{i % 13 + 1, i / 13}; }
};

/// Five cards in slot order. The rules never depend on the order.
using Hand = std::array<CardValue, 5>;
