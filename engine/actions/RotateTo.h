#pragma once
// The action that turns its target to an angle.
#include "engine/actions/RotateBy.h"

namespace kv {

/// Turns the target to an angle (degrees, clockwise) the short way round. Its reverse turns
/// back over the angle of its last run (none before it has run).
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;
    RotateBy* reverse() const override;

private:
    float m_end = 0;
};

}  // namespace kv
