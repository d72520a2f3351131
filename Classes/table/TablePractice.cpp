/*
 * Turns the current record's two-character card texts into card values and builds the caption,
 * using `at` as a zero-based index.
 */
#include "Classes/table/TablePractice.h"

bool TablePractice::cards(Hand& out) const {
    if (at >= hands.size() || hands[at].dealt.size() != 5) return false;
    const std::string ranks = "A23456789TJQK", suits = "HSCD";
    for (size_t i = 0; i < 5; ++i) {
        const std::string& c = hands[at].dealt[i];
        const size_t n = c.size() == 2 ? ranks.find(c[0]) : std::string::npos;
        const size_t s = c.size() == 2 ? suits.find(c[1]) : std::string::npos;
        if (n == std::string::npos || s == std::string::npos) return false;
        // The index in `ranks` plus one is the card number: "TH" gives 10 and suit 0. A bad later
        // card leaves the earlier slots of `out` already written, so use it only on true.
        out[i] = CardValue{int(n) + 1, int(s)};
    }
    return true;
}

std::string TablePractice::caption() const {
    return "PRACTICE \u00b7 HAND " + std::to_string(at + 1) + " OF " + std::to_string(hands.size());
}
