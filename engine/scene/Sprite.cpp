/*
 * Draws a textured quad from three pieces of state: a retained texture, a source rectangle in it
 * and an optional retained frame. The static creators allocate through make and run one of the
 * init methods, which lead to setSpriteFrame or to setTexture followed by setTextureRect. The
 * rectangle also sets the node's content size, and draw hands both to the renderer. Frames asked
 * for by name come from SpriteFrameCache, files from TextureCache.
 */
#include "engine/scene/Sprite.h"

#include <cstdio>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace kv {
namespace {
// Ignores what init returns, so callers get an autoreleased sprite even when the picture is
// missing; they must retain it to keep it.
template <class F> Sprite* make(F init) {
    auto* s = new Sprite();
    init(s);  // a failed init leaves an empty sprite, never nullptr
    s->autorelease();
    return s;
}
}  // namespace

Sprite::Sprite() { m_anchorPoint = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (m_frame) m_frame->release();
    if (m_texture) m_texture->release();
}

Sprite* Sprite::create() {
    return make([](Sprite* s) { s->init(); });
}
Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { s->initWithFile(file); });
}
Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite* s) {
        s->initWithFile(file);
        // Without a texture the rectangle is not applied, so a missing file does not give the
        // sprite a size.
        if (s->getTexture()) s->setTextureRect(rect);
    });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { s->initWithSpriteFrameName(name); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return make([&](Sprite* s) { s->initWithTexture(texture, rect); });
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& file) {
    Node::init();
    // Stored before loading, so that after a failure getDescription can still name the file and
    // add "(missing)".
    m_fileName = file;
    Texture2D* t = TextureCache::shared().addImage(file);
    if (!t) return false;  // diagnostic already printed
    return initWithTexture(t);
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    Node::init();
    SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!f) return false;
    return initWithSpriteFrame(f);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    Node::init();
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    Node::init();
    if (!texture) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

// Copies the frame's texture and rectangle into the sprite, so draw does not consult the frame.
// The new frame is retained before the old one is released.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == m_frame) return;
    if (frame) frame->retain();
    if (m_frame) m_frame->release();
    m_frame = frame;
    if (!frame) {
        setTexture(nullptr);
        setTextureRect(Rect());
        return;
    }
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& name) {
    if (SpriteFrame* f = SpriteFrameCache::shared().getSpriteFrameByName(name)) setSpriteFrame(f);
}

// Compares texture and rectangle instead of frame pointers, so a clone of the shown frame also
// counts. A null frame gives false.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

// Overwrites any content size set before; to stretch the picture, set the content size afterwards.
// A 64 by 32 rectangle followed by a content size of 128 by 64 shows at double size.
void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (!m_texture) return;
    renderer.drawTexturedQuad(m_texture, m_rect, m_contentSize, world,
                              Color4B(m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity),
                              m_blend, m_flippedX, m_flippedY);
}

// The first source that applies wins: a named frame, then the file, then "empty". An unnamed frame
// or a bare texture gives an empty text.
std::string Sprite::getDescription() const {
    if (m_frame && !m_frame->getName().empty()) return "frame=" + m_frame->getName();
    if (!m_fileName.empty()) return "file=" + m_fileName + (m_texture ? "" : " (missing)");
    if (!m_texture) return "empty";
    return "";
}

}  // namespace kv
