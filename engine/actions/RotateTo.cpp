/*
 * Turns a node to a given angle by working out a relative turn at start and leaving the frame
 * updates to RotateBy.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

RotateTo* RotateTo::create(float duration, float degrees) {
    RotateTo* a = new (std::nothrow) RotateTo();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_end = degrees;
    return autoreleaseAction(a);
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // From 350 to 10 the difference is -340, which becomes +20, so the node crosses 0 instead of
    // turning back.
    float diff = std::fmod(m_end - m_start, 360.f);
    if (diff > 180.f) diff -= 360.f;
    if (diff < -180.f) diff += 360.f;
    m_angle = diff;
}

RotateTo* RotateTo::clone() const { return RotateTo::create(m_duration, m_end); }

RotateBy* RotateTo::reverse() const { return RotateBy::create(m_duration, -m_angle); }

}  // namespace kv
