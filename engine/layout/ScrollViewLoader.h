#pragma once
// The layout loader of scroll views.
#include "engine/layout/LayerLoader.h"

namespace kv {

/// Loads kind ScrollView from viewSize (or size), containerSize, direction (vertical, horizontal, both) and bounce; the
/// element's children go into the container, which starts scrolled to its top.
class ScrollViewLoader : public LayerLoader {
public:
    static ScrollViewLoader* loader();
    Node* createNode(Node* parent, LayoutReader* reader) override;
    Node* childParent(Node* node) override;
    const char* kindName() const override { return "ScrollView"; }
};

}  // namespace kv
