#pragma once
// The layout loader of sprites.
#include "engine/layout/NodeLoader.h"

namespace kv {

/// Loads kind Sprite from frame= (a frame of the loaded sheets) or file= (a picture file); also flipX, flipY and
/// additive. A missing picture leaves an empty sprite (with the sprite's diagnostic).
class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* loader();
    Node* createNode(Node* parent, LayoutReader* reader) override;
    bool loadProperties(Node* node, const LayoutElement& element, LayoutReader* reader) override;
    const char* kindName() const override { return "Sprite"; }
    Vec2 defaultAnchor() const override { return Vec2(0.5f, 0.5f); }
};

}  // namespace kv
