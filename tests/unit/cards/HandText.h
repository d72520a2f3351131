#pragma once
// Hands written as text in tests: "Ts Js Qs Ks As" (ranks A 2-9 T J Q K, suits h s c d).
#include <sstream>
#include <stdexcept>
#include <string>

#include "Classes/cards/rules/CardValue.h"

inline CardValue cardFromText(const std::string& t) {
    static const std::string ranks = "A23456789TJQK";
    static const std::string suits = "hscd";
    if (t.size() != 2 || ranks.find(t[0]) == std::string::npos || suits.find(t[1]) == std::string::npos)
        throw std::invalid_argument("bad card text " + t);
    return CardValue{static_cast<int>(ranks.find(t[0])) + 1, static_cast<int>(suits.find(t[1]))};
}

inline Hand handFromText(const std::string& text) {
    std::istringstream in(text);
    Hand h;
    for (CardValue& c : h) {
        std::string t;
        in >> t;
        c = cardFromText(t);
    }
    return h;
}
