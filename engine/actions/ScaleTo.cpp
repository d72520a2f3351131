/*
 * Moves a node's two scale factors in a straight line from their values at start to the end
 * values. ScaleBy builds on this by replacing the end values after the start values are read.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* a = new (std::nothrow) ScaleTo();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_endX = scaleX;
    a->m_endY = scaleY;
    return autoreleaseAction(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    // From 1 to 3 at t = 0.25 gives 1.5. Each axis has its own start and end, so an uneven scale
    // works too.
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

ScaleTo* ScaleTo::clone() const { return ScaleTo::create(m_duration, m_endX, m_endY); }

ScaleTo* ScaleTo::reverse() const { return ScaleTo::create(m_duration, m_startX, m_startY); }

}  // namespace kv
