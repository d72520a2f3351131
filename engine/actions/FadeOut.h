#pragma once
// The action that fades its target out to fully transparent.
#include "engine/actions/FadeTo.h"

namespace kv {

/// Fades the target from its current opacity to fully transparent (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    /// A FadeIn of the same duration.
    FadeTo* reverse() const override;
};

}  // namespace kv
