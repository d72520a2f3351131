#pragma once
// The action that fades its target to a given opacity.
#include <cstdint>

#include "engine/scene/ActionInterval.h"

namespace kv {

/// Changes the target's opacity from its current value to `opacity` (0..255) over a duration.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    /// Fades back to the opacity the target had at start (to 255 before it has run).
    FadeTo* reverse() const override;

protected:
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

}  // namespace kv
