#pragma once
// The action that shows its target at once.
#include "engine/scene/ActionInstant.h"

namespace kv {

/// Makes the target visible at once.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
    /// A Hide.
    ActionInstant* reverse() const override;
};

}  // namespace kv
