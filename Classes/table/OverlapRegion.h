#pragma once
// A card region whose cards all sit on one point.
#include "Classes/table/DrawableRegion.h"

/// A card region whose cards sit on one point: half a card right of its left edge and half a
/// (scaled) card below its top edge. Base of the stock pile and the hand slots.
class OverlapRegion : public DrawableRegion {
public:
    OverlapRegion(kv::Array* cards, int type, float left, float right, float rightLimit, float top, float bottom,
                  float bottomLimit);
    void update(float dt) override;
};
