/*
 * Turns a node by interpolating from the rotation it had at start. Each start captures that
 * rotation afresh, so one action can run again from wherever the node then is.
 */
#include "engine/actions/RotateBy.h"

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* a = new (std::nothrow) RotateBy();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_angle = degrees;
    return autoreleaseAction(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // Computed from m_start rather than added per frame, so rounding errors do not build up.
    if (m_target) m_target->setRotation(m_start + m_angle * t);
}

RotateBy* RotateBy::clone() const { return RotateBy::create(m_duration, m_angle); }

RotateBy* RotateBy::reverse() const { return RotateBy::create(m_duration, -m_angle); }

}  // namespace kv
