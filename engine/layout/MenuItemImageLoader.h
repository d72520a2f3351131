#pragma once
// The layout loader of picture buttons.
#include "engine/layout/NodeLoader.h"

namespace kv {

/// Loads kind MenuItemImage from normal, selected and disabled picture names (frames or files); its selector is bound
/// by the reader.
class MenuItemImageLoader : public NodeLoader {
public:
    static MenuItemImageLoader* loader();
    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* kindName() const override { return "MenuItemImage"; }
    Vec2 defaultAnchor() const override { return Vec2(0.5f, 0.5f); }
};

}  // namespace kv
