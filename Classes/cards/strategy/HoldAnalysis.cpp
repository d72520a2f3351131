#include "Classes/cards/strategy/HoldAnalysis.h"

#include "Classes/cards/strategy/UInt128.h"

#include <algorithm>
#include <cctype>

bool HoldValue::better(const HoldValue& o) const {
    // Exact comparison of paid / draws (draws > 0) by the cross products.
    const int cmp = compareProducts(paid, o.draws, o.paid, draws);
    if (cmp != 0) return cmp > 0;
    if (held != o.held) return held < o.held;
    return mask < o.mask;
}

HoldAnalysis HoldAnalysis::of(const DrawTables& tables, const Hand& hand, int bet, int maxBet) {
    const int nc = tables.codes();
    HoldAnalysis a;
    auto& f = a.finals;

    // Deck indexes in ascending order, with the slot each came from.
    std::array<int, 5> idx{}, slotOf{};
    for (int i = 0; i < 5; ++i) slotOf[i] = i;
    std::sort(slotOf.begin(), slotOf.end(), [&](int x, int y) { return hand[x].deckIndex() < hand[y].deckIndex(); });
    for (int i = 0; i < 5; ++i) idx[i] = hand[slotOf[i]].deckIndex();

    // First f[mask] = final hands (from the full deck) that contain the held cards.
    for (int mask = 0; mask < 32; ++mask) {
        int held[5], k = 0;
        for (int i = 0; i < 5; ++i)
            if (mask >> slotOf[i] & 1) held[k++] = idx[i];
        std::int64_t* out = f[mask].data();
        if (k < 5)
            tables.countsContaining(held, k, out);
        else
            out[tables.rules().award(hand)] = 1;
    }
    // Inclusion-exclusion over the discarded cards: keep only the final hands that contain none of
    // them, i.e. the draws from the 47 unseen cards.
    for (int bit = 1; bit < 32; bit <<= 1)
        for (int mask = 0; mask < 32; ++mask)
            if (!(mask & bit))
                for (int c = 0; c < nc; ++c) f[mask][c] -= f[mask | bit][c];

    std::array<std::int64_t, DrawTables::kMaxCodes> pay{};
    const VariantRules& rules = tables.rules();
    for (int c = 1; c < nc; ++c) pay[c] = rules.settle(c, bet, maxBet).win;
    for (int mask = 0; mask < 32; ++mask) {
        HoldValue& h = a.holds[mask];
        h.mask = mask;
        h.held = __builtin_popcount(mask);
        h.draws = DrawTables::choose(47, 5 - h.held);
        for (int c = 1; c < nc; ++c) h.paid += f[mask][c] * pay[c];
        a.order[mask] = mask;
    }
    std::sort(a.order.begin(), a.order.end(), [&](int x, int y) { return a.holds[x].better(a.holds[y]); });
    return a;
}

bool parseCardNotation(const std::string& text, CardValue& out) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "HSCD";  // the order of Suit
    std::string t;
    for (char ch : text) t += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (t.size() == 3 && t.compare(0, 2, "10") == 0) t = "T" + t.substr(2);
    if (t.size() != 2) return false;
    const std::size_t r = ranks.find(t[0]), s = suits.find(t[1]);
    if (r == std::string::npos || s == std::string::npos) return false;
    out = CardValue{static_cast<int>(r) + 1, static_cast<int>(s)};
    return true;
}

std::string cardNotation(const CardValue& c) {
    static const char ranks[] = "A23456789TJQK";
    static const char suits[] = "HSCD";
    return std::string{ranks[c.number - 1], suits[c.suit]};
}
