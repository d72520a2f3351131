#pragma once
#include <utility>

namespace kv {

/// Owning smart pointer for Ref objects: retains what it holds, releases on reset/destruction.
/// Handy for plain C++ holders; engine objects themselves use retain/release by hand.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    ~RefPtr() { if (m_ptr) m_ptr->release(); }
    RefPtr& operator=(RefPtr o) { std::swap(m_ptr, o.m_ptr); return *this; }

    /// Holds `p` (retained) instead of the current object.
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) { std::swap(m_ptr, o.m_ptr); }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    T* m_ptr = nullptr;
};

} // namespace kv
