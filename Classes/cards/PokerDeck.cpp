#include "Classes/cards/PokerDeck.h"

#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/cards/PokerCard.h"
#include "Classes/cards/rules/VariantRules.h"
#include "engine/base/Array.h"

kv::Array* PokerDeck::createDeck(int variant) {
    kv::Array* deck = kv::Array::createWithCapacity(52);
    const VariantRules* row = VariantRules::forId(variant);
    const bool wild = row && row->wild;
    const std::string back = CardResources::backName(variant);
    const std::string hold = CardResources::resourceName("play_card_hold");
    const std::string wildFrame = CardResources::resourceName("play_card_wild");
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number)
            deck->addObject(PokerCard::create(CardResources::frontName(suit, number), back, hold, wildFrame, number,
                                              static_cast<Suit>(suit), wild, 13 * suit + number - 1));
    return deck;
}

void PokerDeck::shuffleCard(kv::Array* deck) {
    if (!deck || deck->count() == 0) return;
    // Every card is moved once, however many the deck holds.
    const unsigned total = deck->count();
    kv::Array* pile = kv::Array::createWithCapacity(total);
    for (unsigned k = 0; k < total; ++k) {
        const unsigned r = static_cast<unsigned>(Config::getRandomNumber(0, static_cast<int>(deck->count())));
        pile->addObject(deck->objectAtIndex(r));
        deck->removeObjectAtIndex(r);
    }
    deck->addObjectsFromArray(pile);
}

namespace {

// The cards a draw may bring: mayBeDealt over the card's own flag and the round's dealt cards.
struct Free {
    DrawRule rule = DrawRule::Table;
    kv::Array* dealtThisRound = nullptr;
    bool operator()(const PokerCard* c) const {
        if (!c) return false;
        bool dealt = false;
        if (rule == DrawRule::Casino && dealtThisRound)
            for (kv::Ref* o : *dealtThisRound) dealt = dealt || o == c;
        return mayBeDealt(rule, c->getIsDeal(), dealt);
    }
};

// A random free card of `cards`: random places first, as the deal always did; the places are
// checked for a free card first so that the search ends.
PokerCard* randomFree(kv::Array* cards, const Free& free) {
    if (!cards) return nullptr;
    bool anyFree = false;
    for (kv::Ref* o : *cards) anyFree = anyFree || free(dynamic_cast<const PokerCard*>(o));
    if (!anyFree) return nullptr;
    for (;;) {
        const int r = Config::getRandomNumber(0, static_cast<int>(cards->count()));
        PokerCard* c = dynamic_cast<PokerCard*>(cards->objectAtIndex(static_cast<unsigned>(r)));
        if (free(c)) return c;
    }
}

}  // namespace

PokerCard* PokerDeck::dealOneCard(kv::Array* deck, kv::Array* preparedHand, bool isPreparedDeal, int roundState,
                                  DrawRule rule, kv::Array* dealtThisRound) {
    // The round's earlier cards only matter at the draw.
    const Free free{roundState == 2 ? rule : DrawRule::Table, dealtThisRound};
    if (!isPreparedDeal || roundState == 2) return randomFree(deck, free);
    if (roundState != 1) return nullptr;
    // A prepared set that cannot supply a card (missing or used up) gives way to the ordinary deal.
    if (PokerCard* c = randomFree(preparedHand, free)) return c;
    return randomFree(deck, free);
}
