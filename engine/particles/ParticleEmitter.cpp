/*
 * Simulates particles in coordinates relative to their source point. setConfig() copies the
 * properties, reseeds the random sequence and clears the particles; each update() then emits what
 * is due through emitOne(), advances the emission time, and ages and moves what is alive.
 * emitOne() draws all the random values of a particle at birth and turns its end values into
 * changes per second, so the later steps need no randomness.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace kv {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.f;

float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

}  // namespace

void ParticleRandom::reseed(uint64_t seed) {
    // splitmix64 spreads any seed (0 included) into a non-zero state.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The set low bit rules out a zero state, which the xorshift steps could never leave.
    m_state = (z ^ (z >> 31)) | 1u;
}

float ParticleRandom::minus1To1() {
    // xorshift64*; the top 24 bits give an exact float in [0, 1).
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    uint64_t r = m_state * 0x2545F4914F6CDD1Dull;
    // The shift leaves 24 bits, as many as a float holds exactly: 0 gives -1, 8388608 gives 0, and
    // the largest value stays just below 1.
    float unit = static_cast<float>(r >> 40) * (1.f / 16777216.f);
    return unit * 2.f - 1.f;
}

ParticleEmitter::ParticleEmitter(const ParticleConfig& config) { setConfig(config); }

void ParticleEmitter::setConfig(const ParticleConfig& config) {
    m_config = config;
    if (m_config.totalParticles < 0) m_config.totalParticles = 0;
    m_random.reseed(m_config.seed);
    m_particles.clear();
    // update() emits only below this count, so emitOne() never makes the vector reallocate.
    m_particles.reserve(static_cast<size_t>(m_config.totalParticles));
    m_emitCounter = 0;
    m_elapsed = 0;
    m_active = true;
}

float ParticleEmitter::emissionRate() const {
    if (m_config.emissionRate > 0) return m_config.emissionRate;
    // Keeps the system about full: 100 particles living 2 seconds give 50 per second. Without a
    // positive life the rate is 0 and nothing is emitted.
    if (m_config.life > 0) return m_config.totalParticles / m_config.life;
    return 0;
}

// Unlike setConfig(), this leaves the random sequence where it is, so a restarted run does not
// repeat the previous one.
void ParticleEmitter::reset() {
    m_particles.clear();
    m_emitCounter = 0;
    m_elapsed = 0;
    m_active = true;
}

void ParticleEmitter::stop() {
    m_active = false;
    m_emitCounter = 0;
}

void ParticleEmitter::emitOne() {
    const ParticleConfig& c = m_config;
    ParticleRandom& rnd = m_random;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * rnd.minus1To1());
    p.pos.x = c.posVar.x * rnd.minus1To1();
    p.pos.y = c.posVar.y * rnd.minus1To1();

    Color4F start(clamp01(c.startColor.r + c.startColorVar.r * rnd.minus1To1()),
                  clamp01(c.startColor.g + c.startColorVar.g * rnd.minus1To1()),
                  clamp01(c.startColor.b + c.startColorVar.b * rnd.minus1To1()),
                  clamp01(c.startColor.a + c.startColorVar.a * rnd.minus1To1()));
    Color4F end(clamp01(c.endColor.r + c.endColorVar.r * rnd.minus1To1()),
                clamp01(c.endColor.g + c.endColorVar.g * rnd.minus1To1()),
                clamp01(c.endColor.b + c.endColorVar.b * rnd.minus1To1()),
                clamp01(c.endColor.a + c.endColorVar.a * rnd.minus1To1()));
    p.color = start;
    // A particle with no lifetime gets zero deltas instead of a division by zero; update() removes
    // it in the same step that emitted it.
    float inv = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;
    // Red going from 0.2 to 1.0 over 2 seconds changes by 0.4 per second.
    p.deltaColor =
        Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv, (end.a - start.a) * inv);

    float startSize = std::max(0.f, c.startSize + c.startSizeVar * rnd.minus1To1());
    p.size = startSize;
    // An exact comparison with the marker, made before any variance. This branch draws one random
    // number fewer, which shifts all later values of the sequence.
    if (c.endSize == ParticleConfig::kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.f, c.endSize + c.endSizeVar * rnd.minus1To1());
        p.deltaSize = (endSize - startSize) * inv;
    }

    float startSpin = c.startSpin + c.startSpinVar * rnd.minus1To1();
    float endSpin = c.endSpin + c.endSpinVar * rnd.minus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    float a = (c.angle + c.angleVar * rnd.minus1To1()) * kDegToRad;
    float speed = c.speed + c.speedVar * rnd.minus1To1();
    p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
    p.radialAccel = c.radialAccel + c.radialAccelVar * rnd.minus1To1();
    p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rnd.minus1To1();
    m_particles.push_back(p);
}

void ParticleEmitter::update(float dt) {
    if (dt <= 0) return;
    const int total = m_config.totalParticles;
    const float rate = emissionRate();
    if (m_active && rate > 0) {
        const float interval = 1.f / rate;
        if (particleCount() < total) m_emitCounter += dt;
        // The remainder carries over to the next step: at 4 per second the interval is 0.25, so a
        // counter of 0.6 emits two particles and keeps 0.1.
        while (particleCount() < total && m_emitCounter > interval) {
            emitOne();
            m_emitCounter -= interval;
        }
        // Emission that had no room is not saved up for later.
        if (particleCount() >= total) m_emitCounter = 0;
    }
    if (m_active) {
        m_elapsed += dt;
        // Tested after emission, so the step that reaches the end still emits; a duration of 0
        // gives one emitting step, a negative one never ends.
        if (m_config.duration >= 0 && m_elapsed >= m_config.duration) stop();
    }

    const Vec2 g = m_config.gravity;
    Particle* ps = m_particles.data();
    size_t n = m_particles.size();
    for (size_t i = 0; i < n;) {
        Particle& p = ps[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter for drawing sprites of one texture: swap-remove.
            ps[i] = ps[n - 1];
            // `i` stays put, so the particle moved in from the end is aged on the next pass rather
            // than skipped.
            --n;
            continue;
        }
        float ax = g.x, ay = g.y;
        if (p.radialAccel != 0 || p.tangentialAccel != 0) {
            float len2 = p.pos.x * p.pos.x + p.pos.y * p.pos.y;
            // A particle exactly at the source has no outward direction, so only gravity acts on
            // it.
            if (len2 > 0) {
                float invLen = 1.f / std::sqrt(len2);
                float rx = p.pos.x * invLen, ry = p.pos.y * invLen;
                // The tangent is the outward direction turned a quarter counterclockwise. At (3,
                // 4) the direction is (0.6, 0.8): a radial 10 adds (6, 8), a tangential 10 adds
                // (-8, 6).
                ax += rx * p.radialAccel - ry * p.tangentialAccel;
                ay += ry * p.radialAccel + rx * p.tangentialAccel;
            }
        }
        p.dir.x += ax * dt;
        p.dir.y += ay * dt;
        // Uses the velocity just updated, so acceleration already shows in the position within the
        // same step.
        p.pos.x += p.dir.x * dt;
        p.pos.y += p.dir.y * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    m_particles.resize(n);
}

}  // namespace kv
