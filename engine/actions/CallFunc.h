#pragma once
// The action that calls a function at its point in a sequence.
#include <functional>

#include "engine/scene/ActionInstant.h"

namespace kv {

/// Calls a function once, at its point in a sequence.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    CallFunc* clone() const override;
    /// The same call (a call has no direction).
    CallFunc* reverse() const override;

private:
    std::function<void()> m_fn;
};

}  // namespace kv
