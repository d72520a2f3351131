#pragma once
// The interface that binds the menu selectors a layout names to handlers.
#include <functional>

namespace kv {

class Ref;

/// Binds the menu selectors named in a layout to handlers. Screens implement it; the reader
/// asks with the document root as `target` and the selector's name. An empty function means
/// "not mine": the button then stays without an action.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    virtual std::function<void(Ref*)> onResolveMenuSelector(Ref* target, const char* name) = 0;
};

}  // namespace kv
