#pragma once
// The action that fades its target in to fully opaque.
#include "engine/actions/FadeTo.h"

namespace kv {

/// Fades the target from its current opacity to fully opaque (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    /// A FadeOut of the same duration.
    FadeTo* reverse() const override;
};

}  // namespace kv
