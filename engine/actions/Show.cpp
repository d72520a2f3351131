/*
 * Makes a node visible in a single update and pairs with Hide, which it creates as its reverse.
 */
#include "engine/actions/Show.h"

#include "engine/actions/ActionFactory.h"
#include "engine/actions/Hide.h"
#include "engine/scene/Node.h"

namespace kv {

Show* Show::create() { return autoreleaseAction(new (std::nothrow) Show()); }

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Show* Show::clone() const { return Show::create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

}  // namespace kv
