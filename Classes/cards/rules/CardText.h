#pragma once
// One card written as text, the form saved rounds and scripts use.
#include <string>

/// The text form of one card, as saved rounds store it: "suit_number_show_hold_deal_wild_index",
/// flags 0 or 1 (the face-up, held, dealt queen of clubs of a natural table: "2_12_1_1_1_0_37").
struct CardText {
    int suit = 0;
    int number = 1;
    bool show = false;
    bool hold = false;
    bool deal = false;
    bool wild = false;
    int index = 0;

    /// The text form.
    std::string toString() const;
    /// Reads a text form. False (and `out` untouched) unless the text has exactly seven pieces,
    /// every piece is a whole number, the suit is 0..3, the number 1..13, each flag 0 or 1 and
    /// the index 0..51: a damaged saved round never yields a card that cannot exist.
    static bool parse(const std::string& text, CardText& out);
    /// True when the text has seven pieces and names this card's suit, number and index (the
    /// flags are not compared).
    bool sameCard(const std::string& text) const;
};
