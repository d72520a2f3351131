/*
 * Makes an empty menu node for a layout element; the handling of its attributes is inherited.
 */
#include "engine/layout/MenuLoader.h"

#include <new>

#include "engine/scene/Menu.h"

namespace kv {

MenuLoader* MenuLoader::loader() {
    MenuLoader* l = new (std::nothrow) MenuLoader();
    if (l) l->autorelease();
    return l;
}

Node* MenuLoader::createNode(Node*, LayoutReader*) { return Menu::create(); }

}  // namespace kv
