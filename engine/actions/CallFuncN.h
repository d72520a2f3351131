#pragma once
// The action that calls a function with its target node at its point in a sequence.
#include <functional>

#include "engine/scene/ActionInstant.h"

namespace kv {

/// Calls a function with the target node once, at its point in a sequence.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void update(float t) override;
    CallFuncN* clone() const override;
    /// The same call.
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> m_fn;
};

}  // namespace kv
