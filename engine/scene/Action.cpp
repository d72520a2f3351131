/*
 * Supplies the defaults of an action: done at once, with no effect and no copy or reverse.
 */
#include "engine/scene/Action.h"

namespace kv {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}
void Action::step(float) {}
void Action::update(float) {}
bool Action::isDone() const { return true; }
// The original target stays readable.
void Action::stop() { m_target = nullptr; }
Action* Action::clone() const { return nullptr; }
Action* Action::reverse() const { return nullptr; }

}  // namespace kv
