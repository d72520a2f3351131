/*
 * Adds a parabolic lift to a straight move, measured from the position stored at the start.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    JumpBy* a = new (std::nothrow) JumpBy();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_delta = delta;
    a->m_height = height;
    // Negative counts become 0, which leaves a plain slide without lift.
    a->m_jumps = jumps < 0 ? 0 : jumps;
    return autoreleaseAction(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // Each hop is a parabola 4h·f·(1-f) over its share f of the time.
    float hops = t * m_jumps;
    float f = hops - std::floor(hops);
    // Lands the target even if t passes 1: with 2 jumps, t = 1.05 would otherwise give f = 0.1.
    if (t >= 1.f) f = 0.f;
    // The factor 4 makes the peak equal the height, as 4 · 0.5 · 0.5 = 1.
    float y = m_height * 4.f * f * (1.f - f) + m_delta.y * t;
    m_target->setPosition(m_start + Vec2(m_delta.x * t, y));
}

JumpBy* JumpBy::clone() const { return JumpBy::create(m_duration, m_delta, m_height, m_jumps); }

JumpBy* JumpBy::reverse() const { return JumpBy::create(m_duration, -m_delta, m_height, m_jumps); }

}  // namespace kv
