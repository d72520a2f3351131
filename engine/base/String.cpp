/*
 * Creates autoreleased strings and parses their text with the C library, so text without a leading
 * number gives 0, not an error.
 */
#include "engine/base/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace kv {

String* String::create(const std::string& s) {
    auto* object = new String(s);
    object->autorelease();
    return object;
}

int String::intValue() const { return std::atoi(m_string.c_str()); }

double String::doubleValue() const { return std::atof(m_string.c_str()); }

bool String::boolValue() const {
    const char* s = m_string.c_str();
    // These words need their own test because atof reads them as 0.
    if (strcasecmp(s, "true") == 0 || strcasecmp(s, "yes") == 0) return true;
    return std::atof(s) != 0.0;
}

}  // namespace kv
