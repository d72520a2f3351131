/*
 * Places the target on the line from its position at the start. Each update works from that start,
 * not from the last position, so rounding does not build up and position changes made elsewhere
 * during the run are overwritten.
 */
#include "engine/actions/MoveBy.h"

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* a = new (std::nothrow) MoveBy();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_delta = delta;
    return autoreleaseAction(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

MoveBy* MoveBy::clone() const { return MoveBy::create(m_duration, m_delta); }

MoveBy* MoveBy::reverse() const { return MoveBy::create(m_duration, -m_delta); }

}  // namespace kv
