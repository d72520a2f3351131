/*
 * Scales a node by factors, turning them into absolute end values at start so that the update
 * inherited from ScaleTo does the rest.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* a = new (std::nothrow) ScaleBy();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_byX = scaleX;
    a->m_byY = scaleY;
    return autoreleaseAction(a);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base call must come first, as it reads the start scale used below: start 2 with factor
    // 1.5 ends at 3.
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

// Copies the factors, not the end values, which depend on the target's scale at start.
ScaleBy* ScaleBy::clone() const { return ScaleBy::create(m_duration, m_byX, m_byY); }

ScaleBy* ScaleBy::reverse() const {
    // A factor of 0 has no inverse: the reverse then scales by 0 as well.
    return ScaleBy::create(m_duration, m_byX != 0 ? 1.f / m_byX : 0.f, m_byY != 0 ? 1.f / m_byY : 0.f);
}

}  // namespace kv
