#pragma once
// The engine's reference-counted double, for property lists and arrays.
#include "engine/base/Ref.h"

namespace kv {

/// A reference-counted double (property-list value, array element).
class Double : public Ref {
public:
    explicit Double(double v = double()) : m_value(v) {}
    /// A new autoreleased value.
    static Double* create(double v) {
        auto* object = new Double(v);
        object->autorelease();
        return object;
    }
    double getValue() const { return m_value; }

private:
    double m_value;
};

}  // namespace kv
