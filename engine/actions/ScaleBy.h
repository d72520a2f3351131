#pragma once
// The action that multiplies its target's scale.
#include "engine/actions/ScaleTo.h"

namespace kv {

/// Multiplies the target's scale by the given factors over a duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    /// Scales by the inverse factors.
    ScaleBy* reverse() const override;

private:
    float m_byX = 1, m_byY = 1;
};

}  // namespace kv
