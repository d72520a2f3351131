#pragma once
// One element of a layout file as read: kind, class, attributes and children.
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kv {

/// One <node> of a layout file as read: its attributes in file order, its children and its
/// line. Loaders read attributes through the LayoutReader (which checks the values); each
/// attribute read is marked used, and the reader reports the ones nobody used.
struct LayoutElement {
    int line = 0;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<LayoutElement> children;
    mutable std::set<std::string> used;

    /// True when the attribute is present.
    bool has(const std::string& name) const;
    /// The raw text of an attribute ("" when absent); marks it used.
    std::string get(const std::string& name) const;
};

}  // namespace kv
