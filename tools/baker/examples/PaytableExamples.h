#pragma once
// The example hands the paytable pictures show, checked against the game's own classifier.
#include <map>
#include <string>
#include <vector>

#include "Classes/cards/rules/VariantRules.h"

/// The example hand that the paytable pictures show beside each paid hand, by the hand's caption
/// key, and the check that the game's own classifier ranks every example as the row it stands
/// for (a picture must never teach a hand the table pays differently).
class PaytableExamples {
public:
    using Examples = std::map<std::string, Hand>;

    /// Every example, by caption key.
    static const Examples& all();
    /// Five cards written as "7s 7h 7d Kc 4h" (ranks A 2-9 T J Q K, suits h s c d); false when
    /// the text is not exactly five such cards.
    static bool parse(const std::string& text, Hand& out);
    /// "7s 7h 7d Kc 4h" for a hand.
    static std::string text(const Hand& hand);
    /// One line for every paytable row of `rules` whose example is missing or is classified as
    /// another result code; empty when every example shows its row.
    static std::vector<std::string> mismatches(const VariantRules& rules, const Examples& examples = all());
};
