#include "engine/actions/JumpTo.h"

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    JumpTo* a = new (std::nothrow) JumpTo();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_end = position;
    a->m_height = height;
    a->m_jumps = jumps < 0 ? 0 : jumps;
    return autoreleaseAction(a);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

JumpTo* JumpTo::clone() const { return JumpTo::create(m_duration, m_end, m_height, m_jumps); }

JumpBy* JumpTo::reverse() const {
    // Before it has run the start is unknown: the reverse then hops in place.
    return JumpBy::create(m_duration, -m_delta, m_height, m_jumps);
}

}  // namespace kv
