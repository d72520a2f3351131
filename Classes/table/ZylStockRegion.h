#pragma once
// The pile of undealt cards.
#include "Classes/table/OverlapRegion.h"

/// The pile of undealt cards, all stacked on one point (off screen on the play table).
class ZylStockRegion : public OverlapRegion {
public:
    ZylStockRegion(kv::Array* cards, int type, float left, float right, float rightLimit, float top, float bottom,
                   float bottomLimit);
    /// Autoreleased factory with the constructor's arguments.
    static ZylStockRegion* create(kv::Array* cards, int type, float left, float right, float rightLimit, float top,
                                  float bottom, float bottomLimit);

    /// Stacks every card on the pile's point (visibility untouched).
    void layout() override;
    /// Appends the cards, then lays out when the array was not empty.
    void addCards(kv::Array* cards) override;
};
