#pragma once
// The engine's reference-counted immutable string, for property lists and arrays.
#include <string>

#include "engine/base/Ref.h"

namespace kv {

/// An immutable reference-counted string (plist values, array elements).
class String : public Ref {
public:
    explicit String(std::string s = std::string()) : m_string(std::move(s)) {}

    /// A new autoreleased string.
    static String* create(const std::string& s);

    const char* getCString() const { return m_string.c_str(); }
    const std::string& str() const { return m_string; }
    /// Leading integer of the text (0 when none), like atoi.
    int intValue() const;
    /// Leading number of the text (0 when none), like atof.
    double doubleValue() const;
    float floatValue() const { return static_cast<float>(doubleValue()); }
    /// True for "true"/"yes" (any case) or a non-zero number.
    bool boolValue() const;
    size_t length() const { return m_string.size(); }
    int compare(const char* other) const { return m_string.compare(other); }
    bool isEqual(const String* other) const { return other && other->m_string == m_string; }

private:
    std::string m_string;
};

}  // namespace kv
