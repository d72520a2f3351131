#pragma once
// The action that moves its target by a distance.
#include "engine/base/Vec2.h"
#include "engine/scene/ActionInterval.h"

namespace kv {

/// Moves the target by a distance over a duration (design units, seconds).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    /// Moves back by the same distance.
    MoveBy* reverse() const override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
};

}  // namespace kv
