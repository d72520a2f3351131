#pragma once
// The simulation of a particle system: emitting, moving and ageing particles.
#include <cstdint>
#include <vector>

#include "engine/particles/ParticleConfig.h"

namespace kv {

/// One live particle; position relative to the emitter's source point.
struct Particle {
    Vec2 pos;
    Vec2 dir;  ///< velocity, px/s
    Color4F color;
    Color4F deltaColor;  ///< per second
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float radialAccel = 0, tangentialAccel = 0;
    float timeToLive = 0;
};

/// A small fast random sequence of the particle systems' own (xorshift-based), so a
/// system's look depends only on its seed and not on any other user of randomness.
class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    /// Uniform in [-1, 1].
    float minus1To1();

private:
    uint64_t m_state = 0;
};

/// The simulation of a gravity-mode particle system, without drawing: emission at the
/// configured rate up to totalParticles, motion under gravity and radial/tangential
/// acceleration, colour, size and spin interpolation over each particle's life. Plain value;
/// ParticleSystemQuad wraps it in a node.
class ParticleEmitter {
public:
    explicit ParticleEmitter(const ParticleConfig& config = ParticleConfig());

    /// Replaces the configuration; restarts the random sequence from its seed and clears
    /// every particle.
    void setConfig(const ParticleConfig& config);
    const ParticleConfig& config() const { return m_config; }
    /// Changes the spawn area while running.
    void setPosVar(const Vec2& v) { m_config.posVar = v; }

    /// Advances by dt seconds: ages and moves the particles, removes the dead, emits new ones.
    void update(float dt);
    /// Kills every particle and starts emitting again from the beginning of the duration.
    void reset();
    /// Stops emitting; live particles run out their lives.
    void stop();
    /// True while emitting.
    bool isActive() const { return m_active; }
    /// Seconds since the last reset.
    float elapsed() const { return m_elapsed; }

    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    /// Emission rate in effect (particles per second).
    float emissionRate() const;

private:
    void emitOne();

    ParticleConfig m_config;
    ParticleRandom m_random;
    std::vector<Particle> m_particles;
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = true;
};

}  // namespace kv
