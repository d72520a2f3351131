/*
 * Builds autoreleased frames that pair a retained texture with a rectangle, and releases the
 * texture when the frame is destroyed.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace kv {

SpriteFrame::~SpriteFrame() {
    if (m_texture) m_texture->release();
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    if (!texture) return nullptr;
    auto* f = new SpriteFrame();
    f->m_texture = texture;
    texture->retain();
    f->m_rect = rect;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    // A failed load passes null on to the overload above, which returns nullptr.
    return create(TextureCache::shared().addImage(textureFile), rect);
}

// Shares the texture with the original; no pixels are copied.
SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = create(m_texture, m_rect);
    if (f) f->m_name = m_name;
    return f;
}

}  // namespace kv
