#pragma once
// The action that runs another a number of times in a row.
#include "engine/scene/ActionInterval.h"

namespace kv {

/// Runs an action `times` times in a row; each run gets its final update and stop() before
/// the next starts. Retains the action.
class Repeat : public ActionInterval {
public:
    ~Repeat() override;
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Repeat* clone() const override;
    /// The reversed action repeated as often; nullptr when it has no reverse.
    Repeat* reverse() const override;

private:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 0;
    unsigned m_completed = 0;
    bool m_innerStarted = false;
};

}  // namespace kv
