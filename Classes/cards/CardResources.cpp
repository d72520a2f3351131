#include "Classes/cards/CardResources.h"

#include <cstdio>

namespace {

CardResources::Resolver& resolver() {
    static CardResources::Resolver r;
    return r;
}

}  // namespace

void CardResources::setResolver(Resolver r) { resolver() = std::move(r); }

std::string CardResources::resourceName(const std::string& key) { return resolver() ? resolver()(key) : std::string(); }

std::string CardResources::frontName(int suit, int number) {
    static const char* const kSuits[4] = {"heart", "spade", "club", "diamond"};
    if (suit < 0 || suit > 3 || number < 1 || number > 13) return std::string();
    char buf[64];
    std::snprintf(buf, sizeof buf, "poker_card_%s%02d_normal.png", kSuits[suit], number);
    return buf;
}

std::string CardResources::backName(int variant) {
    switch (variant) {
    case 10002: return "poker_card_back3_normal.png";
    case 10005:
    case 10006: return "poker_card_back2_normal.png";
    case 10008: return "poker_card_back1_normal.png";
    default: return "poker_card_back_normal.png";
    }
}
