/*
 * Keeps a map from kind or class name to loader, holding one reference for each entry.
 * Registration takes that reference; replacement, unregistration and the destructor give it back.
 * Lookups hand out the stored pointer without retaining it.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include <new>

#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/MenuItemImageLoader.h"
#include "engine/layout/MenuLoader.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/ScrollViewLoader.h"
#include "engine/layout/SpriteLoader.h"

namespace kv {

NodeLoaderLibrary::~NodeLoaderLibrary() {
    for (auto& entry : m_loaders) entry.second->release();
}

NodeLoaderLibrary* NodeLoaderLibrary::createEmpty() {
    NodeLoaderLibrary* lib = new (std::nothrow) NodeLoaderLibrary();
    if (lib) lib->autorelease();
    return lib;
}

NodeLoaderLibrary* NodeLoaderLibrary::create() {
    NodeLoaderLibrary* lib = createEmpty();
    if (lib) lib->registerDefaultNodeLoaders();
    return lib;
}

// Can be called again: it replaces whatever stands under these eight names and leaves entries
// under other names alone.
void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    registerNodeLoader("Node", NodeLoader::loader());
    registerNodeLoader("Layer", LayerLoader::loader());
    registerNodeLoader("LayerColor", LayerColorLoader::loader());
    registerNodeLoader("Sprite", SpriteLoader::loader());
    registerNodeLoader("Label", LabelLoader::loader());
    registerNodeLoader("Menu", MenuLoader::loader());
    registerNodeLoader("MenuItemImage", MenuItemImageLoader::loader());
    registerNodeLoader("ScrollView", ScrollViewLoader::loader());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (!loader) return;
    // Retained before the old entry is released: when the same loader is registered again and the
    // map holds its last reference, the opposite order would destroy it.
    loader->retain();
    auto it = m_loaders.find(className);
    if (it != m_loaders.end()) {
        it->second->release();
        it->second = loader;
    } else {
        m_loaders[className] = loader;
    }
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    auto it = m_loaders.find(className);
    if (it == m_loaders.end()) return;
    it->second->release();
    m_loaders.erase(it);
}

// The pointer is borrowed. A caller that keeps it past a replacement, an unregistration or the
// library's end must retain it.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto it = m_loaders.find(className);
    return it == m_loaders.end() ? nullptr : it->second;
}

}  // namespace kv
