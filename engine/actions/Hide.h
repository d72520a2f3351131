#pragma once
// The action that hides its target at once.
#include "engine/scene/ActionInstant.h"

namespace kv {

/// Hides the target at once.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
    /// A Show.
    ActionInstant* reverse() const override;
};

}  // namespace kv
