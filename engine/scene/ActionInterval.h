#pragma once
// The base of the timed actions.
#include "engine/scene/FiniteTimeAction.h"

namespace kv {

/// A timed action. step(dt) adds dt to the elapsed time (the first step after start counts as
/// 0) and calls update(elapsed / duration) clamped to 0..1; done when elapsed >= duration.
/// Subclasses call initWithDuration() and override update() (and startWithTarget() to capture
/// start values, calling the base first).
class ActionInterval : public FiniteTimeAction {
public:
    /// Sets the duration (seconds; values <= 0 become a tiny positive duration).
    bool initWithDuration(float seconds);
    float getElapsed() const { return m_elapsed; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

protected:
    float m_elapsed = 0;
    bool m_firstTick = true;
};

}  // namespace kv
