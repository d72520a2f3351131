#pragma once
// The engine's reference-counted int, for property lists and arrays.
#include "engine/base/Ref.h"

namespace kv {

/// A reference-counted int (property-list value, array element).
class Integer : public Ref {
public:
    explicit Integer(int v = int()) : m_value(v) {}
    /// A new autoreleased value.
    static Integer* create(int v) {
        auto* object = new Integer(v);
        object->autorelease();
        return object;
    }
    int getValue() const { return m_value; }

private:
    int m_value;
};

}  // namespace kv
