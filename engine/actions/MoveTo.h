#pragma once
// The action that moves its target to a position.
#include "engine/actions/MoveBy.h"

namespace kv {

/// Moves the target to a position over a duration. Has no reverse (nullptr).
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

private:
    Vec2 m_end;
};

}  // namespace kv
