#include "Classes/table/OverlapRegion.h"

#include "Classes/cards/Config.h"
#include "Classes/table/TableServices.h"

OverlapRegion::OverlapRegion(kv::Array* c, int t, float l, float r, float rLimit, float tp, float b, float bLimit)
    : DrawableRegion(c, t, l, r, rLimit, tp, b, bLimit) {
    Config* config = TableServices::config();
    const float width = config ? config->getcardWidth() : 75.0f;
    const float height = config ? config->getcardHeight() : 114.0f;
    const float scale = config ? config->getscale() : 1.0f;
    position = kv::Vec2(l + width * 0.5f, tp - height * 0.5f * scale);
}

void OverlapRegion::update(float dt) { DrawableRegion::update(dt); }
