/*
 * Stores a function and calls it from update whatever the progress value; an empty function is
 * skipped, and clone and reverse both copy it.
 */
#include "engine/actions/CallFunc.h"

#include "engine/actions/ActionFactory.h"

namespace kv {

CallFunc* CallFunc::create(std::function<void()> fn) {
    CallFunc* a = new (std::nothrow) CallFunc();
    if (!a) return nullptr;
    a->m_fn = std::move(fn);
    return autoreleaseAction(a);
}

void CallFunc::update(float) {
    if (m_fn) m_fn();
}

CallFunc* CallFunc::clone() const { return CallFunc::create(m_fn); }

CallFunc* CallFunc::reverse() const { return clone(); }

}  // namespace kv
