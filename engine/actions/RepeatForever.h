#pragma once
// The action that runs another again and again until stopped.
#include "engine/scene/ActionInterval.h"

namespace kv {

/// Runs a timed action again and again, never done (stop it or its node). Time left over at
/// the end of one run carries into the next, so the rhythm does not drift with the frame
/// rate. Each run gets stop() before the next starts. Retains the action.
class RepeatForever : public ActionInterval {
public:
    ~RepeatForever() override;
    static RepeatForever* create(ActionInterval* action);
    ActionInterval* getInnerAction() const { return m_inner; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    /// The reversed action repeated for ever; nullptr when it has no reverse.
    RepeatForever* reverse() const override;

private:
    ActionInterval* m_inner = nullptr;
};

}  // namespace kv
