#pragma once
// The layout loader of coloured layers.
#include "engine/layout/LayerLoader.h"

namespace kv {

/// Loads kind LayerColor: a coloured layer from color="r,g,b" and opacity (0-255).
class LayerColorLoader : public LayerLoader {
public:
    static LayerColorLoader* loader();
    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* kindName() const override { return "LayerColor"; }
};

}  // namespace kv
