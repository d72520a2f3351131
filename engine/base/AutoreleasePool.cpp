/*
 * Collects references whose release is postponed until drain(). An object added twice is listed
 * twice and released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace kv {

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool* pool = new AutoreleasePool();  // never destroyed: objects may outlive main
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> objects;
    // A destructor run below may call addObject(), which then grows the emptied member, not the
    // looped vector.
    objects.swap(m_objects);
    for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace kv
