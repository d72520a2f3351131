/*
 * Keeps a vector of raw pointers in which each slot owns one reference, so an object added twice
 * is retained twice and released twice. The factories build on create(), and removal by object or
 * from the end goes through removeObjectAtIndex(). The removing and replacing methods update the
 * vector before they call release(), because a release may run a destructor that comes back to
 * this array.
 */
#include "engine/base/Array.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

Array::~Array() { removeAllObjects(); }

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::create(std::initializer_list<Ref*> objects) {
    Array* a = create();
    for (Ref* o : objects) a->addObject(o);
    return a;
}

Array* Array::createWithCapacity(unsigned capacity) {
    Array* a = create();
    a->m_data.reserve(capacity);
    return a;
}

Array* Array::createWithArray(const Array* other) {
    Array* a = create();
    a->addObjectsFromArray(other);
    return a;
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    m_data.push_back(object);
}

void Array::addObjectsFromArray(const Array* other) {
    if (!other) return;
    // Without the copy, push_back() on the vector being looped over could invalidate its
    // iterators. [x, y] added to itself becomes [x, y, x, y].
    std::vector<Ref*> copy = other->m_data;  // other may be this
    for (Ref* o : copy) addObject(o);
}

void Array::insertObject(Ref* object, unsigned index) {
    if (!object) return;
    object->retain();
    index = std::min(index, count());
    m_data.insert(m_data.begin() + index, object);
}

void Array::removeObject(Ref* object) {
    int i = indexOfObject(object);
    if (i >= 0) removeObjectAtIndex(static_cast<unsigned>(i));
}

void Array::removeObjectAtIndex(unsigned index) {
    if (index >= count()) return;
    Ref* o = m_data[index];
    m_data.erase(m_data.begin() + index);
    o->release();
}

void Array::removeLastObject() {
    if (!m_data.empty()) removeObjectAtIndex(count() - 1);
}

void Array::removeAllObjects() {
    // The member is already empty when the first release() runs.
    std::vector<Ref*> old;
    old.swap(m_data);
    for (Ref* o : old) o->release();
}

void Array::replaceObjectAtIndex(unsigned index, Ref* object) {
    if (index >= count() || !object) return;
    // Retaining first keeps the object alive when it replaces itself and this slot holds its last
    // reference.
    object->retain();
    Ref* old = m_data[index];
    m_data[index] = object;
    old->release();
}

Ref* Array::objectAtIndex(unsigned index) const { return index < count() ? m_data[index] : nullptr; }

Ref* Array::lastObject() const { return m_data.empty() ? nullptr : m_data.back(); }

int Array::indexOfObject(Ref* object) const {
    auto it = std::find(m_data.begin(), m_data.end(), object);
    return it == m_data.end() ? -1 : static_cast<int>(it - m_data.begin());
}

void Array::exchangeObjectAtIndex(unsigned a, unsigned b) {
    if (a >= count() || b >= count()) return;
    std::swap(m_data[a], m_data[b]);
}

}  // namespace kv
