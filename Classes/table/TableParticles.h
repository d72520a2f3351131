#pragma once
// The table's two particle effects: the ambient sparkle and the burst of a winning round.
#include "engine/particles/ParticleConfig.h"

/// The two particle effects of the table: the ambient sparkle that runs the whole visit and the
/// burst of a winning round. Both never end by themselves; sizes follow the texture width.
class TableParticles {
public:
    /// The ambient system: 100 particles, no gravity, all directions, slow.
    static kv::ParticleConfig normal(float textureWidth);
    /// The win burst: 3000 particles shot upwards against a pull of 355 px/s².
    static kv::ParticleConfig jet(float textureWidth);
    /// How big a win's burst is: small for the lowest pays (a pair, two pair), medium for the
    /// middle ones, full (the jet above) for four of a kind and up.
    enum class BurstSize { Small, Medium, Full };
    /// The burst for a paid hand of `multiplier` coins per coin; `fourOrBetter` for four of a
    /// kind and up.
    static BurstSize burstFor(int multiplier, bool fourOrBetter);
    /// The jet scaled down to `size` (Full is jet() itself).
    static kv::ParticleConfig burst(float textureWidth, BurstSize size);
    /// Seconds a burst of `size` emits at most (Full: the table's own 1.0 / 0.8 s timer).
    static float burstSeconds(BurstSize size);
};
