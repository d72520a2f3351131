#pragma once
// Helpers for screens that bind the members and selectors their layout names.
#include <cstring>
#include <string>

#include "engine/layout/LayoutLog.h"
#include "engine/scene/Node.h"

namespace kv {

/// Helpers for screens that bind layout members and selectors.
class LayoutBinding {
public:
    /// Stores `node` in `field` when it is a T (retained; the previous value released). When
    /// it is not, the field becomes empty and an assertion line names the member, the kind
    /// wanted and the source place. Always returns true: the name was the screen's.
    template <class T>
    static bool assign(T*& field, Node* node, const char* member, const char* kind, const char* file,
                       const char* function, int line) {
        T* typed = dynamic_cast<T*>(node);
        if (!typed) {
            LayoutLog::report(std::string("assertion failed: member \"") + member + "\" is not a " + kind + " (" +
                              file + ", " + function + ", line " + std::to_string(line) + ")");
        }
        if (typed) typed->retain();
        if (field) field->release();
        field = typed;
        return true;
    }
};

}  // namespace kv

/// Inside onAssignMember(target, name, node): binds member NAME of kind TYPE to FIELD when the
/// target is this screen and the name matches (returns from the function), e.g.
///     KV_LAYOUT_MEMBER(target, name, node, "playItem", kv::MenuItemImage, playItem);
#define KV_LAYOUT_MEMBER(TARGET, NAME, NODE, MEMBER, TYPE, FIELD)                                                      \
    do {                                                                                                               \
        if (static_cast<const void*>(TARGET) == static_cast<const void*>(static_cast<kv::Ref*>(this)) &&               \
            std::strcmp((NAME), (MEMBER)) == 0)                                                                        \
            return ::kv::LayoutBinding::assign<TYPE>((FIELD), (NODE), (MEMBER), #TYPE, __FILE__, __func__, __LINE__);  \
    } while (0)

/// Inside onResolveMenuSelector(target, name): returns METHOD bound to this screen when the
/// target is this screen and the name matches, e.g.
///     KV_LAYOUT_SELECTOR(target, name, "playgamePress", playgamePress);
#define KV_LAYOUT_SELECTOR(TARGET, NAME, SELECTOR, METHOD)                                                             \
    do {                                                                                                               \
        if (static_cast<const void*>(TARGET) == static_cast<const void*>(static_cast<kv::Ref*>(this)) &&               \
            std::strcmp((NAME), (SELECTOR)) == 0)                                                                      \
            return [this](::kv::Ref* sender) { this->METHOD(sender); };                                                \
    } while (0)
