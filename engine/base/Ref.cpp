/*
 * Counts an object's owners: release() deletes the object at zero, and autorelease() adds no
 * reference itself but registers the object with the shared pool.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace kv {

Ref::Ref() = default;
Ref::~Ref() = default;

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of a released object");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release of a released object");
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().addObject(this);
    return this;
}

}  // namespace kv
