/*
 * Builds card picture names from suit and number, takes back names from the variants' table and
 * sends other keys through the installed resolver.
 */
#include "Classes/cards/CardResources.h"

#include <cstdio>

#include "Classes/cards/rules/VariantRules.h"

namespace {

// A function-local static exists from its first use, so installing a resolver does not depend on
// static initialisation order.
CardResources::Resolver& resolver() {
    static CardResources::Resolver r;
    return r;
}

}  // namespace

void CardResources::setResolver(Resolver r) { resolver() = std::move(r); }

std::string CardResources::resourceName(const std::string& key) { return resolver() ? resolver()(key) : std::string(); }

namespace {
bool& fourColour() {
    static bool on = false;
    return on;
}
}  // namespace

std::string CardResources::frontName(int suit, int number) {
    static const char* const kSuits[4] = {"heart", "spade", "club", "diamond"};
    if (suit < 0 || suit > 3 || number < 1 || number > 13) return std::string();
    char buf[64];
    // Suits 2 and 3 are club and diamond, so with the switch on club 7 becomes
    // "poker_card_club07_four.png", while heart 7 stays "poker_card_heart07_normal.png".
    const bool second = fourColour() && (suit == 2 || suit == 3);
    std::snprintf(buf, sizeof buf, "poker_card_%s%02d_%s.png", kSuits[suit], number, second ? "four" : "normal");
    return buf;
}

void CardResources::setFourColour(bool on) { fourColour() = on; }

bool CardResources::isFourColour() { return fourColour(); }

std::string CardResources::backName(int variant) { return VariantRules::forIdOrFirst(variant).pictures.cardBack; }
