#pragma once
// The engine's reference-counted list of objects.
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"

namespace kv {

/// An ordered, reference-counted list of Ref objects. It retains every element it holds and
/// releases it when removed or when the array dies. Range-for yields Ref*.
class Array : public Ref {
public:
    Array() = default;
    ~Array() override;

    /// A new empty autoreleased array.
    static Array* create();
    /// A new autoreleased array holding `objects` in order.
    static Array* create(std::initializer_list<Ref*> objects);
    /// A new empty autoreleased array with room for `capacity` elements.
    static Array* createWithCapacity(unsigned capacity);
    /// A new autoreleased array with the elements of `other` (shallow copy).
    static Array* createWithArray(const Array* other);

    /// Appends (retains) the object; nullptr is ignored.
    void addObject(Ref* object);
    /// Appends every element of `other`.
    void addObjectsFromArray(const Array* other);
    /// Inserts at `index` (clamped to count()).
    void insertObject(Ref* object, unsigned index);
    /// Removes the first occurrence of the object (nothing when absent).
    void removeObject(Ref* object);
    /// Removes the element at `index` (ignored when out of range).
    void removeObjectAtIndex(unsigned index);
    void removeLastObject();
    void removeAllObjects();
    /// Puts `object` at `index` in place of the old element.
    void replaceObjectAtIndex(unsigned index, Ref* object);
    /// The element at `index`, nullptr when out of range.
    Ref* objectAtIndex(unsigned index) const;
    /// The last element, nullptr when empty.
    Ref* lastObject() const;
    unsigned count() const { return static_cast<unsigned>(m_data.size()); }
    unsigned capacity() const { return static_cast<unsigned>(m_data.capacity()); }
    bool containsObject(Ref* object) const { return indexOfObject(object) >= 0; }
    /// Index of the first occurrence, -1 when absent.
    int indexOfObject(Ref* object) const;
    /// Swaps two elements (ignored when out of range).
    void exchangeObjectAtIndex(unsigned a, unsigned b);

    std::vector<Ref*>::const_iterator begin() const { return m_data.begin(); }
    std::vector<Ref*>::const_iterator end() const { return m_data.end(); }
    const std::vector<Ref*>& data() const { return m_data; }

private:
    std::vector<Ref*> m_data;
};

}  // namespace kv
