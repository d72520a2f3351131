/*
 * Builds the settings for the table's particle effects as plain values, without starting or
 * stopping an emitter. A win goes from burstFor(), which picks a size, to burst(), which adapts
 * the jet to it, and burstSeconds() gives the matching time. The configs carry a duration of -1,
 * so whoever runs a burst must end it.
 */
#include "Classes/table/TableParticles.h"

namespace {
void whiteColours(kv::ParticleConfig& c) {
    // One step of an 8-bit colour channel, so the variation around white is barely visible.
    const float v = 1.0f / 255.0f;
    c.startColor = kv::Color4F{1, 1, 1, 1};
    c.startColorVar = kv::Color4F{v, v, v, v};
    c.endColor = kv::Color4F{1, 1, 1, 1};
    c.endColorVar = kv::Color4F{v, v, v, v};
}
}  // namespace

kv::ParticleConfig TableParticles::normal(float textureWidth) {
    kv::ParticleConfig c;
    c.totalParticles = 100;
    c.duration = -1;
    c.gravity = kv::Vec2(0, 0);
    c.angle = 90;
    c.angleVar = 180;
    c.speed = 30;
    c.speedVar = 29;
    c.radialAccel = c.radialAccelVar = 0;
    c.tangentialAccel = c.tangentialAccelVar = 0;
    c.life = 0.5f;
    c.lifeVar = 0.1f;
    c.startSpin = 100;
    c.startSpinVar = 50;
    c.endSpin = 50;
    c.endSpinVar = 25;
    whiteColours(c);
    c.startSize = 1;
    c.startSizeVar = 2.5f;
    c.endSize = 1;
    c.endSizeVar = textureWidth;
    // 100 particles give a rate of 300 a second.
    c.emissionRate = float(c.totalParticles) * 3;
    c.blendAdditive = false;
    return c;
}

kv::ParticleConfig TableParticles::jet(float textureWidth) {
    kv::ParticleConfig c;
    c.totalParticles = 3000;
    c.duration = -1;
    c.gravity = kv::Vec2(0, 355);
    c.angle = 90;
    c.angleVar = 0;
    c.speed = 0;
    c.speedVar = 500;
    c.radialAccel = c.radialAccelVar = 0;
    c.tangentialAccel = c.tangentialAccelVar = 0;
    c.life = 0.5f;
    c.lifeVar = 1.0f;
    c.startSpin = c.startSpinVar = 0;
    c.endSpin = c.endSpinVar = 0;
    whiteColours(c);
    c.startSize = textureWidth;
    c.startSizeVar = 0.5f;
    c.endSize = 0;
    c.endSizeVar = textureWidth;
    // Emits the whole count within one mean lifetime: 3000 / 0.5 gives 6000 a second.
    c.emissionRate = float(c.totalParticles) / c.life;
    c.blendAdditive = false;
    return c;
}

TableParticles::BurstSize TableParticles::burstFor(int multiplier, bool fourOrBetter) {
    // Tested before the multiplier, which therefore has no say for these hands. Otherwise a
    // multiplier of 2 is still Small and 3 is already Medium.
    if (fourOrBetter) return BurstSize::Full;
    return multiplier <= 2 ? BurstSize::Small : BurstSize::Medium;
}

kv::ParticleConfig TableParticles::burst(float textureWidth, BurstSize size) {
    kv::ParticleConfig c = jet(textureWidth);
    if (size == BurstSize::Full) return c;
    // Fewer, slower, shorter-lived particles: a small win rises a little over the cards.
    const bool small = size == BurstSize::Small;
    c.totalParticles = small ? 300 : 1000;
    c.speedVar = small ? 160 : 300;
    c.life = small ? 0.35f : 0.45f;
    c.lifeVar = small ? 0.25f : 0.45f;
    // The rate copied from the jet belongs to its own count and life, so it is worked out again
    // after both have changed: about 857 a second for Small (300 / 0.35) and 2222 for Medium (1000
    // / 0.45).
    c.emissionRate = float(c.totalParticles) / c.life;
    return c;
}

float TableParticles::burstSeconds(BurstSize size) {
    switch (size) {
    case BurstSize::Small: return 0.35f;
    case BurstSize::Medium: return 0.6f;
    default: return 1.0f;
    }
}
