#pragma once
// The action that plays a sprite-frame animation on a sprite.
#include "engine/scene/ActionInterval.h"

namespace kv {

class Animation;
class Sprite;
class SpriteFrame;

/// Plays an Animation on a sprite target: frame k of n shows from k/n of each loop's time.
/// When the animation asks for it, stop() puts the sprite's original frame back. Retains the
/// animation. On a target that is not a sprite it does nothing.
class Animate : public ActionInterval {
public:
    ~Animate() override;
    static Animate* create(Animation* animation);
    Animation* getAnimation() const { return m_animation; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    /// The same frames backwards, same delay, loops and restore setting.
    Animate* reverse() const override;

private:
    Animation* m_animation = nullptr;
    Sprite* m_sprite = nullptr;
    SpriteFrame* m_original = nullptr;
    int m_shown = -1;
};

}  // namespace kv
