#pragma once
// The action that moves its target to a position in parabolic hops.
#include "engine/actions/JumpBy.h"

namespace kv {

/// Jumps the target to a position in `jumps` hops of `height`. Its reverse is a JumpBy back
/// over the distance of its last run; made before it has run, that reverse hops in place.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpBy* reverse() const override;

private:
    Vec2 m_end;
};

}  // namespace kv
