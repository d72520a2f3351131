#pragma once
// Shared by the strategy tests: hands from text and each variant's tables, built once per program.
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Classes/cards/strategy/DrawTables.h"
#include "Classes/cards/strategy/HoldAnalysis.h"

inline Hand handOf(const std::string& text) {
    std::istringstream in(text);
    Hand h;
    for (CardValue& c : h) {
        std::string w;
        in >> w;
        if (!parseCardNotation(w, c)) throw std::invalid_argument("bad card " + w);
    }
    return h;
}

inline const DrawTables& tablesOf(int variant) {
    static std::map<int, std::unique_ptr<DrawTables>> built;
    std::unique_ptr<DrawTables>& t = built[variant];
    if (!t) t = DrawTables::build(*VariantRules::forId(variant));
    return *t;
}

/// Mask of the slots whose cards are listed in `held` ("KS KD"; "-" for none).
inline int maskOf(const Hand& h, const std::string& held) {
    if (held == "-") return 0;
    std::istringstream in(held);
    int mask = 0;
    for (std::string w; in >> w;) {
        CardValue c;
        if (!parseCardNotation(w, c)) throw std::invalid_argument("bad card " + w);
        int slot = -1;
        for (int i = 0; i < 5; ++i)
            if (h[i] == c) slot = i;
        if (slot < 0) throw std::invalid_argument(w + " is not in the hand");
        mask |= 1 << slot;
    }
    return mask;
}
