#pragma once
// The registry of which loader makes each kind or class of layout element.
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace kv {

class NodeLoader;

/// Which loader makes the nodes of each kind or class name. The default loaders are
/// registered under the kind names: Node, Layer, LayerColor, Sprite, Label, Menu,
/// MenuItemImage, ScrollView; screens register theirs under their class names. Retains
/// its loaders.
class NodeLoaderLibrary : public Ref {
public:
    ~NodeLoaderLibrary() override;
    /// A new autoreleased library with the default loaders.
    static NodeLoaderLibrary* create();
    /// Same as create(); the name callers of a fresh library with defaults use.
    static NodeLoaderLibrary* newDefaultNodeLoaderLibrary() { return create(); }
    /// A new autoreleased library without any loader.
    static NodeLoaderLibrary* createEmpty();

    void registerDefaultNodeLoaders();
    /// Adds or replaces the loader for a kind or class name.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    /// The loader of that name, nullptr when none.
    NodeLoader* getNodeLoader(const std::string& className) const;

private:
    NodeLoaderLibrary() = default;
    std::map<std::string, NodeLoader*> m_loaders;
};

}  // namespace kv
