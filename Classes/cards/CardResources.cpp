#include "Classes/cards/CardResources.h"

#include <cstdio>

#include "Classes/cards/rules/VariantRules.h"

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

std::string CardResources::backName(int variant) { return VariantRules::forIdOrFirst(variant).pictures.cardBack; }
