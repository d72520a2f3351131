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

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    return create(text);
}

int String::intValue() const { return std::atoi(m_string.c_str()); }

double String::doubleValue() const { return std::atof(m_string.c_str()); }

bool String::boolValue() const {
    const char* s = m_string.c_str();
    if (strcasecmp(s, "true") == 0 || strcasecmp(s, "yes") == 0) return true;
    return std::atof(s) != 0.0;
}

} // namespace kv
