#pragma once
// The action that moves its target by a distance in parabolic hops.
#include "engine/base/Vec2.h"
#include "engine/scene/ActionInterval.h"

namespace kv {

/// Moves the target by a distance in `jumps` parabolic hops of `height` (design units)
/// over a duration. With a zero distance it jumps in place.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    /// Jumps back by the same distance with the same hops.
    JumpBy* reverse() const override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    float m_height = 0;
    int m_jumps = 1;
};

}  // namespace kv
