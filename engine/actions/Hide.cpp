/*
 * Clears the target's visible flag on update, ignoring the progress value, and does nothing
 * without a target; Show serves as its reverse.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/ActionFactory.h"
#include "engine/actions/Show.h"
#include "engine/scene/Node.h"

namespace kv {

Hide* Hide::create() { return autoreleaseAction(new (std::nothrow) Hide()); }

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

Hide* Hide::clone() const { return Hide::create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

}  // namespace kv
