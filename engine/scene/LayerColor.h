#pragma once
// A layer filled with one colour.
#include "engine/scene/Layer.h"

namespace kv {

/// A layer filled with one colour (with alpha). Width/height 0 mean the design size.
/// The colour's alpha becomes the node's opacity.
class LayerColor : public Layer {
public:
    /// A new autoreleased coloured layer.
    static LayerColor* create(const Color4B& color, float width = 0, float height = 0);
    static LayerColor* create();
    bool initWithColor(const Color4B& color, float width = 0, float height = 0);
    bool init() override;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string getDescription() const override;
};

}  // namespace kv
