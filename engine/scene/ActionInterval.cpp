/*
 * Turns frame times into a progress from 0 to 1 for update().
 */
#include "engine/scene/ActionInterval.h"

#include <algorithm>
#include <cfloat>

namespace kv {

bool ActionInterval::initWithDuration(float seconds) {
    // Kept above zero because step() divides by it.
    m_duration = seconds > FLT_EPSILON ? seconds : FLT_EPSILON;
    m_elapsed = 0;
    m_firstTick = true;
    return true;
}

bool ActionInterval::isDone() const { return m_elapsed >= m_duration; }

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        // The starting frame's dt is not counted: with a duration of 1 and steps of 0.5, update()
        // gets 0, 0.5 and 1.
        m_firstTick = false;
        m_elapsed = 0;
    } else {
        m_elapsed += dt;
    }
    float d = m_duration > FLT_EPSILON ? m_duration : FLT_EPSILON;
    update(std::max(0.f, std::min(1.f, m_elapsed / d)));
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

ActionInterval* ActionInterval::clone() const { return nullptr; }
ActionInterval* ActionInterval::reverse() const { return nullptr; }

}  // namespace kv
