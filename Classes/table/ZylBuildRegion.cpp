/*
 * Keeps the cards of one hand slot on a single point and ties the slot's hold flag to the cards'
 * own flags.
 */
#include "Classes/table/ZylBuildRegion.h"

#include "Classes/cards/PokerCard.h"
#include "engine/base/Array.h"

ZylBuildRegion::ZylBuildRegion(kv::Array* c, int t, float l, float r, float rLimit, float tp, float b, float bLimit)
    : OverlapRegion(c, t, l, r, rLimit, tp, b, bLimit) {}

ZylBuildRegion* ZylBuildRegion::create(kv::Array* c, int t, float l, float r, float rLimit, float tp, float b,
                                       float bLimit) {
    auto* region = new ZylBuildRegion(c, t, l, r, rLimit, tp, b, bLimit);
    region->autorelease();
    return region;
}

bool ZylBuildRegion::getHold() {
    PokerCard* card = lastCard();
    // The stored flag is overwritten from the card on each read, so setHold on an empty slot does
    // not last: the next getHold returns false.
    hold = card ? card->getIsHold() : false;
    return hold;
}

void ZylBuildRegion::setHold(bool flag) {
    hold = flag;
    for (unsigned i = 0; i < cards->count(); ++i) static_cast<PokerCard*>(cards->objectAtIndex(i))->setIsHold(flag);
}

void ZylBuildRegion::layout() {
    for (unsigned i = 0; i < cards->count(); ++i) {
        auto* card = static_cast<PokerCard*>(cards->objectAtIndex(i));
        card->setPosition(position);
        card->setVisible(true);
    }
}

void ZylBuildRegion::addCard(PokerCard* card) {
    // A null card is ignored, so the slot is unchanged.
    if (!card) return;
    card->setPosition(position);
    DrawableRegion::addCard(card);
}

// Clears the whole slot, not just its last card.
void ZylBuildRegion::removeCard() { clearCards(); }

void ZylBuildRegion::update(float dt) { DrawableRegion::update(dt); }
