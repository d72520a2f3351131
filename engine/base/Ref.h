#pragma once
// The base of every reference-counted engine object, and the create() and release helpers.
#include <new>

namespace kv {

/// Base of every reference-counted engine object. A new object starts with one reference
/// owned by its creator; `create()` factories hand that reference to the autorelease pool, which
/// drops it at the end of the frame, so whoever keeps the object must retain() it.
class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Hands one reference to the autorelease pool (released at the next drain). Returns this.
    Ref* autorelease();
    /// Current number of references.
    unsigned getReferenceCount() const { return m_referenceCount; }

private:
    unsigned m_referenceCount = 1;
};

}  // namespace kv

/// Declares `static T* create()` that constructs, calls init() and autoreleases (nullptr when
/// init() fails).
#define KV_CREATE_FUNC(T)                                                                                              \
    static T* create() {                                                                                               \
        T* object = new (std::nothrow) T();                                                                            \
        if (object && object->init()) {                                                                                \
            object->autorelease();                                                                                     \
            return object;                                                                                             \
        }                                                                                                              \
        delete object;                                                                                                 \
        return nullptr;                                                                                                \
    }

/// Releases `p` if set and nulls it.
#define KV_SAFE_RELEASE_NULL(p)                                                                                        \
    do {                                                                                                               \
        if (p) {                                                                                                       \
            (p)->release();                                                                                            \
            (p) = nullptr;                                                                                             \
        }                                                                                                              \
    } while (0)
/// Retains `p` if set.
#define KV_SAFE_RETAIN(p)                                                                                              \
    do {                                                                                                               \
        if (p) (p)->retain();                                                                                          \
    } while (0)
