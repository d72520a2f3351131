/*
 * Stores a function and passes it the action's current target on update; an empty function is
 * skipped, and a null target is passed on unchecked.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/actions/ActionFactory.h"

namespace kv {

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    CallFuncN* a = new (std::nothrow) CallFuncN();
    if (!a) return nullptr;
    a->m_fn = std::move(fn);
    return autoreleaseAction(a);
}

void CallFuncN::update(float) {
    if (m_fn) m_fn(m_target);
}

CallFuncN* CallFuncN::clone() const { return CallFuncN::create(m_fn); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace kv
