/*
 * Keeps a pile of cards on one shared point by giving each card the region's position, with no
 * offset between them.
 */
#include "Classes/table/ZylStockRegion.h"

#include "Classes/cards/PokerCard.h"
#include "engine/base/Array.h"

ZylStockRegion::ZylStockRegion(kv::Array* c, int t, float l, float r, float rLimit, float tp, float b, float bLimit)
    : OverlapRegion(c, t, l, r, rLimit, tp, b, bLimit) {}

ZylStockRegion* ZylStockRegion::create(kv::Array* c, int t, float l, float r, float rLimit, float tp, float b,
                                       float bLimit) {
    auto* region = new ZylStockRegion(c, t, l, r, rLimit, tp, b, bLimit);
    region->autorelease();
    return region;
}

void ZylStockRegion::layout() {
    for (unsigned i = 0; i < cards->count(); ++i)
        static_cast<PokerCard*>(cards->objectAtIndex(i))->setPosition(position);
}

void ZylStockRegion::addCards(kv::Array* list) {
    // The base class takes the cards first, so layout() covers the new ones too; a null or empty
    // list moves nothing.
    DrawableRegion::addCards(list);
    if (list && list->count()) layout();
}
