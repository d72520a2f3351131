/*
 * Fixes the shared card point once, at construction, from the configured card size.
 */
#include "Classes/table/OverlapRegion.h"

#include "Classes/cards/Config.h"
#include "Classes/table/TableServices.h"

OverlapRegion::OverlapRegion(kv::Array* c, int t, float l, float r, float rLimit, float tp, float b, float bLimit)
    : DrawableRegion(c, t, l, r, rLimit, tp, b, bLimit) {
    const Config& config = TableServices::record();
    const float width = config.getcardWidth();
    const float height = config.getcardHeight();
    const float scale = config.getscale();
    // With l 20, tp 400, a 100 by 140 card and scale 0.5, the point is (70, 365).
    position = kv::Vec2(l + width * 0.5f, tp - height * 0.5f * scale);
}

void OverlapRegion::update(float dt) { DrawableRegion::update(dt); }
