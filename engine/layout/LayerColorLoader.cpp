/*
 * Makes a colour layer from its attributes, black and fully opaque by default; a bad value gives
 * null instead of a layer.
 */
#include "engine/layout/LayerColorLoader.h"

#include <new>

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/LayerColor.h"

namespace kv {

LayerColorLoader* LayerColorLoader::loader() {
    LayerColorLoader* l = new (std::nothrow) LayerColorLoader();
    if (l) l->autorelease();
    return l;
}

Node* LayerColorLoader::createNode(Node*, LayoutReader* reader) {
    const LayoutElement& e = *reader->currentElement();
    bool ok = true;
    Color3B c(0, 0, 0);
    int opacity = 255;
    Size size;
    reader->readColor(e, "color", &c, &ok);
    reader->readInt(e, "opacity", &opacity, 0, 255, &ok);
    reader->readSize(e, "size", &size, &ok);
    if (!ok) return nullptr;
    // The cast cannot wrap, because readInt has already refused an opacity outside 0 to 255.
    return LayerColor::create(Color4B(c, static_cast<uint8_t>(opacity)), size.width, size.height);
}

}  // namespace kv
