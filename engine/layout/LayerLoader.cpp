/*
 * Makes plain layers; createNode ignores both arguments, so it reads no attributes of its own.
 */
#include "engine/layout/LayerLoader.h"

#include <new>

#include "engine/scene/Layer.h"

namespace kv {

LayerLoader* LayerLoader::loader() {
    LayerLoader* l = new (std::nothrow) LayerLoader();
    if (l) l->autorelease();
    return l;
}

Node* LayerLoader::createNode(Node*, LayoutReader*) { return Layer::create(); }

}  // namespace kv
