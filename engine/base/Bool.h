#pragma once
// The engine's reference-counted bool, for property lists and arrays.
#include "engine/base/Ref.h"

namespace kv {

/// A reference-counted bool (property-list value, array element).
class Bool : public Ref {
public:
    explicit Bool(bool v = bool()) : m_value(v) {}
    /// A new autoreleased value.
    static Bool* create(bool v) {
        auto* object = new Bool(v);
        object->autorelease();
        return object;
    }
    bool getValue() const { return m_value; }

private:
    bool m_value;
};

}  // namespace kv
