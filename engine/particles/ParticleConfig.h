#pragma once
// Every property of a gravity-mode particle system, with its defaults.
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace kv {

/// Every property of a gravity-mode particle system. A value with a `...Var` partner is a
/// base value with a random variance: each new particle takes base + var * r, r uniform in
/// [-1, 1]. Angles in degrees (0 = right, 90 = up), times in seconds, lengths in design
/// pixels, colours 0..1 per channel.
struct ParticleConfig {
    int totalParticles = 100;  ///< most particles alive at once
    float duration = -1.f;     ///< seconds of emission; -1 = for ever
    Vec2 gravity;              ///< acceleration, px/s²
    float angle = 90.f, angleVar = 0.f;
    float speed = 0.f, speedVar = 0.f;                      ///< px/s
    float radialAccel = 0.f, radialAccelVar = 0.f;          ///< px/s² away from the source
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;  ///< px/s² around the source
    float life = 1.f, lifeVar = 0.f;                        ///< seconds (<= 0: dies at once)
    float startSpin = 0.f, startSpinVar = 0.f;              ///< degrees
    float endSpin = 0.f, endSpinVar = 0.f;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVar{0, 0, 0, 0};
    float startSize = 1.f, startSizeVar = 0.f;  ///< px (negative sizes count as 0)
    float endSize = 1.f, endSizeVar = 0.f;      ///< kStartSizeEqualToEndSize keeps the start size
    float emissionRate = 0.f;                   ///< particles per second; 0 = totalParticles / life
    Vec2 posVar;                                ///< spawn area half-extent around the source
    bool blendAdditive = false;                 ///< additive blending instead of normal alpha blending
    uint64_t seed = 1;                          ///< the system's own random sequence starts from this

    static constexpr float kStartSizeEqualToEndSize = -1.f;
};

}  // namespace kv
