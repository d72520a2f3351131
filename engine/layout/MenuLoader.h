#pragma once
// The layout loader of menus.
#include "engine/layout/LayerLoader.h"

namespace kv {

/// Loads kind Menu: a menu whose MenuItemImage children it drives.
class MenuLoader : public LayerLoader {
public:
    static MenuLoader* loader();
    Node* createNode(Node* parent, LayoutReader* reader) override;
    const char* kindName() const override { return "Menu"; }
};

}  // namespace kv
