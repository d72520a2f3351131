/*
 * Reuses MoveBy's motion by working out the distance to a fixed end point at each start.
 */
#include "engine/actions/MoveTo.h"

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* a = new (std::nothrow) MoveTo();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_end = position;
    return autoreleaseAction(a);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base call must come first, since it stores m_start: from (10, 0) to (50, 0) the distance
    // is (40, 0).
    m_delta = m_end - m_start;
}

MoveTo* MoveTo::clone() const { return MoveTo::create(m_duration, m_end); }

MoveTo* MoveTo::reverse() const {
    std::fprintf(stderr, "[actions] MoveTo has no reverse\n");
    return nullptr;
}

}  // namespace kv
