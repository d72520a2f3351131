#pragma once
// The action that turns its target by an angle.
#include "engine/scene/ActionInterval.h"

namespace kv {

/// Turns the target by an angle (degrees, clockwise positive) over a duration.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    /// Turns back by the same angle.
    RotateBy* reverse() const override;

protected:
    float m_angle = 0;
    float m_start = 0;
};

}  // namespace kv
