/*
 * Sets only a duration and changes nothing on the target, so the copy and the reverse are both the
 * same wait again.
 */
#include "engine/actions/DelayTime.h"

#include "engine/actions/ActionFactory.h"

namespace kv {

DelayTime* DelayTime::create(float seconds) {
    DelayTime* a = new (std::nothrow) DelayTime();
    if (!a) return nullptr;
    a->initWithDuration(seconds);
    return autoreleaseAction(a);
}

DelayTime* DelayTime::clone() const { return DelayTime::create(m_duration); }

DelayTime* DelayTime::reverse() const { return DelayTime::create(m_duration); }

}  // namespace kv
