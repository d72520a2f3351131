/*
 * Fills a box with one colour. Both create() forms and init() end in initWithColor(), which splits
 * the colour into the node's colour and opacity; draw() joins the displayed values of the two
 * again.
 */
#include "engine/scene/LayerColor.h"

#include <cstdio>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace kv {

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    Size win = Director::getInstance()->getWinSize();
    // Replaces the full size set by Layer::init(). The sides fall back separately: 200 by 0 with a
    // design size of 960 by 640 gives 200 by 640.
    setContentSize(Size(width > 0 ? width : win.width, height > 0 ? height : win.height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world) {
    if (m_displayedOpacity == 0) return;
    renderer.drawSolidQuad(m_contentSize, world,
                           Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity));
}

std::string LayerColor::getDescription() const {
    char buf[64];
    // Prints the layer's own colour and opacity, whereas draw() uses the displayed ones.
    std::snprintf(buf, sizeof buf, "color=%d,%d,%d,%d", m_color.r, m_color.g, m_color.b, m_opacity);
    return buf;
}

}  // namespace kv
