#pragma once
// A rectangle of a texture that a sprite shows.
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

namespace kv {

class Texture2D;

/// A rectangle of a texture (pixels, from the picture's top-left) shown by a sprite. Retains its
/// texture. Frames loaded from an atlas carry their name.
class SpriteFrame : public Ref {
public:
    ~SpriteFrame() override;
    /// A new autoreleased frame; `rect` in texture pixels.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    /// Same, by texture file (loaded through the texture cache); nullptr when it cannot load.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);

    Texture2D* getTexture() const { return m_texture; }
    Rect getRect() const { return m_rect; }
    Size getOriginalSize() const { return m_rect.size; }
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    Texture2D* m_texture = nullptr;
    Rect m_rect;
    std::string m_name;
};

}  // namespace kv
