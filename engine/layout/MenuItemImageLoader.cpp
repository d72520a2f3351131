/*
 * Makes a picture button from the up to three picture names on the element being read, leaving the
 * common attributes to the inherited loadProperties().
 */
#include "engine/layout/MenuItemImageLoader.h"

#include <new>

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/MenuItemImage.h"

namespace kv {

MenuItemImageLoader* MenuItemImageLoader::loader() {
    MenuItemImageLoader* l = new (std::nothrow) MenuItemImageLoader();
    if (l) l->autorelease();
    return l;
}

Node* MenuItemImageLoader::createNode(Node*, LayoutReader* reader) {
    const LayoutElement& e = *reader->currentElement();
    std::string normal, selected, disabled;
    reader->readString(e, "normal", &normal);
    reader->readString(e, "selected", &selected);
    reader->readString(e, "disabled", &disabled);
    MenuItemImage* item = MenuItemImage::create(normal, selected, disabled);
    // Falls back to an item without pictures, since returning nullptr here would fail the whole
    // layout.
    return item ? item : MenuItemImage::create();
}

}  // namespace kv
