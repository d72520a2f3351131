#pragma once
// The action that waits, for pauses inside a sequence.
#include "engine/scene/ActionInterval.h"

namespace kv {

/// Waits a number of seconds (inside a Sequence).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace kv
