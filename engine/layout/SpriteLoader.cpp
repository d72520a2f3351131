/*
 * Makes a sprite from a sheet frame or a picture file, then applies the sprite's own switches and
 * the common attributes. A picture that cannot be found costs a warning, not the layout.
 */
#include "engine/layout/SpriteLoader.h"

#include <new>

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"

namespace kv {

SpriteLoader* SpriteLoader::loader() {
    SpriteLoader* l = new (std::nothrow) SpriteLoader();
    if (l) l->autorelease();
    return l;
}

Node* SpriteLoader::createNode(Node*, LayoutReader* reader) {
    const LayoutElement& e = *reader->currentElement();
    std::string name;
    Sprite* sprite = nullptr;
    // frame takes precedence: when it is present, file is not tried, even if the frame is not
    // found.
    if (reader->readString(e, "frame", &name)) {
        sprite = Sprite::createWithSpriteFrameName(name);
        if (!sprite) reader->warn(e, "sprite frame \"" + name + "\" not found");
    } else if (reader->readString(e, "file", &name)) {
        sprite = Sprite::create(name);
        if (!sprite) reader->warn(e, "picture \"" + name + "\" not found");
    }
    return sprite ? sprite : Sprite::create();
}

bool SpriteLoader::loadProperties(Node* node, const LayoutElement& e, LayoutReader* reader) {
    bool ok = true;
    auto* sprite = static_cast<Sprite*>(node);
    bool b = false;
    if (reader->readBool(e, "flipX", &b, &ok)) sprite->setFlippedX(b);
    if (reader->readBool(e, "flipY", &b, &ok)) sprite->setFlippedY(b);
    if (reader->readBool(e, "additive", &b, &ok)) sprite->setBlendAdditive(b);
    // The base call stands on the left of && so that it runs even after a malformed flipX; the
    // other way round, position, size and the rest would be skipped.
    return NodeLoader::loadProperties(node, e, reader) && ok;
}

}  // namespace kv
