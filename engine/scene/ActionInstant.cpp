/*
 * Applies an action's whole effect in a single step.
 */
#include "engine/scene/ActionInstant.h"

namespace kv {

void ActionInstant::step(float) {
    // Set before update(), so an override already sees isDone() true.
    m_done = true;
    update(1);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

ActionInstant* ActionInstant::clone() const { return nullptr; }
ActionInstant* ActionInstant::reverse() const { return nullptr; }

}  // namespace kv
