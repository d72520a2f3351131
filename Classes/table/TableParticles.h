#pragma once
#include "engine/particles/ParticleConfig.h"

/// The two particle effects of the table: the ambient sparkle that runs the whole visit and the
/// burst of a winning round. Both never end by themselves; sizes follow the texture width.
class TableParticles {
public:
    /// The ambient system: 100 particles, no gravity, all directions, slow.
    static kv::ParticleConfig normal(float textureWidth);
    /// The win burst: 3000 particles shot upwards against a pull of 355 px/s².
    static kv::ParticleConfig jet(float textureWidth);
};
