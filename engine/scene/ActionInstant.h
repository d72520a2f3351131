#pragma once
// The base of the actions that happen at once.
#include "engine/scene/FiniteTimeAction.h"

namespace kv {

/// An action that happens at once: step() calls update(1) and it is then done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;

protected:
    bool m_done = false;
};

}  // namespace kv
