#pragma once
// The pool that drops the references handed to it at the end of each frame.
#include <cstddef>
#include <vector>

namespace kv {

class Ref;

/// Holds the references handed over by Ref::autorelease() and drops them all at drain().
/// The director drains it once per frame; tests may drain it by hand. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    /// Takes over one reference of `object` (called by Ref::autorelease()).
    void addObject(Ref* object);
    /// Releases every object added so far; objects autoreleased while draining wait for the next drain.
    void drain();
    /// True when `object` is waiting in the pool.
    bool contains(const Ref* object) const;
    /// Number of pending references.
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace kv
