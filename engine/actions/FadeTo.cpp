/*
 * Blends linearly from the opacity read when the action starts to the stored end value, so one
 * action can run again from another opacity.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/actions/ActionFactory.h"
#include "engine/scene/Node.h"

namespace kv {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* a = new (std::nothrow) FadeTo();
    if (!a) return nullptr;
    a->initWithDuration(duration);
    a->m_to = opacity;
    return autoreleaseAction(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    float v = m_from + (static_cast<float>(m_to) - m_from) * t;
    // Rounds to the nearest step instead of cutting off: from 0 to 255, t = 0.5 gives 127.5 and
    // sets 128.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(v)));
}

FadeTo* FadeTo::clone() const { return FadeTo::create(m_duration, m_to); }

FadeTo* FadeTo::reverse() const { return FadeTo::create(m_duration, m_from); }

}  // namespace kv
