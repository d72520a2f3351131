/*
 * Looks up attributes by linear scan, so the first of two equal names wins.
 */
#include "engine/layout/LayoutElement.h"

namespace kv {

bool LayoutElement::has(const std::string& name) const {
    for (const auto& a : attributes)
        if (a.first == name) return true;
    return false;
}

std::string LayoutElement::get(const std::string& name) const {
    for (const auto& a : attributes) {
        if (a.first == name) {
            // Only a found name is marked.
            used.insert(name);
            return a.second;
        }
    }
    return "";
}

}  // namespace kv
