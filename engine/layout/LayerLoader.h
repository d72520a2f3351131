#pragma once
// The layout loader of layers, the base of the screens' loaders.
#include "engine/layout/NodeLoader.h"

namespace kv {

/// Loads kind Layer (a Layer; size defaults to the design size). Screen loaders derive from it and override
/// createNode() to make their screen.
class LayerLoader : public NodeLoader {
public:
    static LayerLoader* loader();
    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* kindName() const override { return "Layer"; }
};

}  // namespace kv
