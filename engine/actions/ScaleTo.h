#pragma once
// The action that scales its target to given factors.
#include "engine/scene/ActionInterval.h"

namespace kv {

/// Scales the target to the given factors over a duration.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    /// Scales back to the factors the target had at start (1 before it has run).
    ScaleTo* reverse() const override;

protected:
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

}  // namespace kv
