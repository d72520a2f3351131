#pragma once
// The action that runs others one after another.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/scene/ActionInterval.h"

namespace kv {

/// Runs actions one after another; its duration is the sum of theirs. Each action gets its
/// final update and stop() before the next one starts, even when one frame jumps over
/// several of them; instant actions fire exactly once at their point in time. Retains the
/// actions; nullptr entries are skipped with a diagnostic.
class Sequence : public ActionInterval {
public:
    ~Sequence() override;
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    /// The reversed actions in reverse order; nullptr when one of them has no reverse.
    Sequence* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_starts;  // start time of each action, seconds
    float m_total = 0;            // sum of the durations (may be 0)
    size_t m_current = 0;         // first action not finished yet
    bool m_currentStarted = false;
};

}  // namespace kv
