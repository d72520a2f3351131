#pragma once
// The node that shows a rectangle of a texture.
#include <string>

#include "engine/render/BlendMode.h"
#include "engine/scene/Node.h"

namespace kv {

class SpriteFrame;
class Texture2D;

/// A node showing a rectangle of a texture at its content size. Retains its texture and frame.
/// A missing picture or frame leaves it empty (nothing drawn, zero size) after one diagnostic
/// line. Anchor (0.5, 0.5). Colour and opacity tint the picture; additive blending brightens.
class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;

    /// An empty sprite (no texture).
    static Sprite* create();
    /// The whole picture of a file (looked up through FileUtils).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);
    /// `rect` in texture pixels from the top-left.
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    /// Shows another frame (its texture and rectangle); nullptr empties the sprite.
    void setSpriteFrame(SpriteFrame* frame);
    /// Shows the cached frame of that name (diagnostic and no change when missing).
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    SpriteFrame* displayFrame() const { return m_frame; }
    /// True when `frame` shows the same texture rectangle as the current one.
    bool isFrameDisplayed(SpriteFrame* frame) const;
    /// Replaces the texture (whole picture when `rect` is empty).
    void setTexture(Texture2D* texture);
    void setTextureRect(const Rect& rect);
    Texture2D* getTexture() const { return m_texture; }
    const Rect& getTextureRect() const { return m_rect; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }
    /// Additive blending (glows); default off = normal alpha blending.
    void setBlendAdditive(bool additive) { m_blend = additive ? BlendMode::Additive : BlendMode::Alpha; }
    bool isBlendAdditive() const { return m_blend == BlendMode::Additive; }
    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }
    /// The file the sprite was made from ("" for frames and textures).
    const std::string& getFileName() const { return m_fileName; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string getDescription() const override;

protected:
    Texture2D* m_texture = nullptr;
    SpriteFrame* m_frame = nullptr;
    Rect m_rect;
    bool m_flippedX = false, m_flippedY = false;
    BlendMode m_blend = BlendMode::Alpha;
    std::string m_fileName;
};

}  // namespace kv
