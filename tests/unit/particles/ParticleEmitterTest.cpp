/*
 * Drives the emitter alone, with fixed time steps and no scene or renderer, and compares its
 * particles with values worked out by hand. The tests fill a config, build an emitter from it,
 * step it and then read the particle count or the particles themselves. Most expectations are
 * ranges, since starting values are random within their variance and time advances in whole steps.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/particles/ParticleEmitter.h"

using namespace kv;

namespace {

constexpr float kFrame = 1.f / 60.f;

void run(ParticleEmitter& e, float seconds) {
    // Rounded rather than truncated, because the float quotient may land just below a whole
    // number: 0.95 s must give 57 frames, not 56.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) e.update(kFrame);
}

// The win burst of the table: 3000 particles, 6000 per second, life 0.5 +- 1.0.
ParticleConfig burst() {
    // Lives span -0.5 to 1.5 and end sizes -32 to 32, so part of the burst draws values that are
    // not usable as they stand.
    ParticleConfig c;
    c.totalParticles = 3000;
    c.gravity = Vec2(0, 355);
    c.angle = 90;
    c.speed = 0;
    c.speedVar = 500;
    c.life = 0.5f;
    c.lifeVar = 1.0f;
    c.startColorVar = c.endColorVar = Color4F(1 / 255.f, 1 / 255.f, 1 / 255.f, 1 / 255.f);
    c.startSize = 32;
    c.startSizeVar = 0.5f;
    c.endSize = 0;
    c.endSizeVar = 32;
    c.emissionRate = 3000 / 0.5f;
    c.posVar = Vec2(200, 20);
    return c;
}

}  // namespace

TEST(ParticleEmitter, EmitsAtItsRateUpToTheTotal) {
    ParticleConfig c;
    c.totalParticles = 50;
    c.life = 10;          // nobody dies during the test
    c.emissionRate = 20;  // per second
    ParticleEmitter e(c);
    run(e, 1.0f);
    EXPECT_NEAR(e.particleCount(), 20, 1);
    run(e, 1.0f);
    EXPECT_NEAR(e.particleCount(), 40, 1);
    // Four seconds at 20 per second would make 80, so the total of 50 is what limits the count.
    run(e, 2.0f);
    EXPECT_EQ(e.particleCount(), 50);  // capped
    EXPECT_TRUE(e.isActive());

    // Rate 0 means total / life.
    c.emissionRate = 0;
    c.life = 2;
    ParticleEmitter d(c);
    // 50 particles / 2 s of life = 25 per second.
    EXPECT_FLOAT_EQ(d.emissionRate(), 25);
}

TEST(ParticleEmitter, BalancesEmissionAgainstLife) {
    // The ambient effect: 100 particles, 300 per second, life 0.5 +- 0.1.
    ParticleConfig c;
    c.totalParticles = 100;
    c.emissionRate = 300;
    c.life = 0.5f;
    c.lifeVar = 0.1f;
    c.angleVar = 180;
    c.speed = 30;
    c.speedVar = 29;
    ParticleEmitter e(c);
    // 0.2 s * 300 = 60, and the shortest life is 0.4 s, so none has died yet. Later the rate could
    // sustain 300 * 0.5 = 150, more than the total, which keeps the count near 100.
    run(e, 0.2f);
    EXPECT_NEAR(e.particleCount(), 60, 2);
    run(e, 3.0f);
    EXPECT_GE(e.particleCount(), 90);  // dying and refilled near the cap
    EXPECT_LE(e.particleCount(), 100);
}

TEST(ParticleEmitter, DurationStopAndReset) {
    ParticleConfig c;
    c.totalParticles = 1000;
    c.life = 0.5f;
    c.emissionRate = 100;
    c.duration = 1.0f;
    ParticleEmitter e(c);
    run(e, 0.95f);
    EXPECT_TRUE(e.isActive());
    run(e, 0.1f);
    EXPECT_FALSE(e.isActive());
    // Emission ended at about 1.0 s and the clock is at 1.05 s. With a life of 0.5 s, those born
    // after 0.55 s are still alive: about 0.45 * 100 = 45.
    int atStop = e.particleCount();
    EXPECT_GT(atStop, 40);
    run(e, 0.25f);
    EXPECT_LT(e.particleCount(), atStop);  // the living run out, none are added
    run(e, 0.5f);
    EXPECT_EQ(e.particleCount(), 0);

    e.reset();
    EXPECT_TRUE(e.isActive());
    EXPECT_EQ(e.particleCount(), 0);
    run(e, 0.5f);
    EXPECT_NEAR(e.particleCount(), 50, 1);
    e.stop();
    // Longer than the 0.5 s life, so even a particle born just before stop() is gone.
    run(e, 0.6f);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isActive());

    // Duration -1 never stops.
    c.duration = -1;
    ParticleEmitter forever(c);
    run(forever, 30.f);
    EXPECT_TRUE(forever.isActive());
}

TEST(ParticleEmitter, FollowsTheInitialValuesAndTheirVariance) {
    ParticleConfig c;
    c.totalParticles = 2000;
    c.emissionRate = 1e6f;  // fill in the first step
    c.life = 2;
    c.lifeVar = 0.5f;
    c.angle = 90;
    c.angleVar = 10;
    c.speed = 100;
    c.speedVar = 20;
    c.startSize = 10;
    c.startSizeVar = 4;
    // Makes each particle keep the size it started with, hence the deltaSize of 0 expected below.
    c.endSize = ParticleConfig::kStartSizeEqualToEndSize;
    c.startSpin = 100;
    c.startSpinVar = 50;
    c.startColor = Color4F(0.5f, 0.5f, 0.5f, 1);
    c.startColorVar = Color4F(0.1f, 0, 0, 0);
    c.endColor = c.startColor;
    c.posVar = Vec2(30, 5);
    ParticleEmitter e(c);
    const float dt = 0.005f;
    e.update(dt);
    // One step offers 1e6 * 0.005 = 5000 particles, more than the total of 2000, so the emitter is
    // full after a single update.
    ASSERT_EQ(e.particleCount(), 2000);
    float minSize = 1e9f, maxSize = 0, minX = 1e9f, maxX = -1e9f;
    for (const Particle& p : e.particles()) {
        float speed = p.dir.length();
        float angle = std::atan2(p.dir.y, p.dir.x) * 180 / 3.14159265f;
        EXPECT_GE(speed, 80 - 0.01f);
        EXPECT_LE(speed, 120 + 0.01f);
        EXPECT_GE(angle, 80 - 0.01f);
        EXPECT_LE(angle, 100 + 0.01f);
        // The first update may already have aged the particles, so the lower bound allows two
        // steps: 1.5 - 0.01 = 1.49.
        EXPECT_GE(p.timeToLive, 1.5f - 2 * dt);
        EXPECT_LE(p.timeToLive, 2.5f);
        EXPECT_GE(p.rotation, 50 - 0.1f);
        EXPECT_LE(p.rotation, 150 + 0.1f);
        EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
        EXPECT_NEAR(p.color.r, 0.5f, 0.11f);
        EXPECT_FLOAT_EQ(p.deltaSize, 0);
        EXPECT_LE(std::fabs(p.pos.y), 5 + 120 * dt + 0.01f);  // spawn area plus one step
        minSize = std::min(minSize, p.size);
        maxSize = std::max(maxSize, p.size);
        minX = std::min(minX, p.pos.x);
        maxX = std::max(maxX, p.pos.x);
    }
    // The variance is used across its whole range.
    EXPECT_LT(minSize, 6.5f);
    // Sizes span 10 +- 4, or 6 to 14, and x spans -30 to 30. Among 2000 particles some must come
    // close to both ends; a variance applied to one side or at half strength would fail here.
    EXPECT_GT(maxSize, 13.5f);
    EXPECT_LT(minX, -27);
    EXPECT_GT(maxX, 27);
}

TEST(ParticleEmitter, InterpolatesOverLifeUnderGravity) {
    ParticleConfig c;
    c.totalParticles = 1;
    c.emissionRate = 1000;
    c.life = 1;
    c.speed = 0;
    c.gravity = Vec2(0, -100);
    c.startSize = 10;
    c.endSize = 30;
    c.startSpin = 0;
    c.endSpin = 90;
    c.startColor = Color4F(1, 1, 1, 1);
    c.endColor = Color4F(0, 0, 0, 0);
    ParticleEmitter e(c);
    e.update(0.002f);  // emits one, ages it a little
    ASSERT_EQ(e.particleCount(), 1);
    // With the first update this makes 250 steps of 0.002 s, or 0.5 s of a 1 s life. Size is then
    // 10 + 20 / 2 = 20, rotation 45 and alpha 0.5; gravity gives a speed of -100 * 0.5 = -50 and a
    // fall of 100 * 0.5 * 0.5 / 2 = 12.5. The tolerances leave room for stepwise integration.
    for (int i = 0; i < 249; ++i) e.update(0.002f);  // half its life
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.size, 20, 0.2f);
    EXPECT_NEAR(p.rotation, 45, 0.5f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(p.dir.y, -50, 0.5f);
    EXPECT_NEAR(p.pos.y, -12.5f, 0.3f);
}

TEST(ParticleEmitter, RadialAndTangentialAcceleration) {
    ParticleConfig c;
    c.totalParticles = 1;
    c.emissionRate = 1000;
    c.life = 10;
    c.posVar = Vec2(0, 0);
    c.angle = 0;
    c.speed = 10;  // starts moving right, away from the source
    c.radialAccel = 100;
    ParticleEmitter radial(c);
    // One second in all. Speed alone would carry the particle to about x = 10; the outward
    // acceleration adds roughly 100 / 2 = 50, so passing 40 proves that it acts.
    for (int i = 0; i < 100; ++i) radial.update(0.01f);
    EXPECT_GT(radial.particles()[0].pos.x, 40);  // pushed further out along +x
    EXPECT_NEAR(radial.particles()[0].pos.y, 0, 1e-3f);

    c.radialAccel = 0;
    c.tangentialAccel = 100;
    ParticleEmitter tangential(c);
    for (int i = 0; i < 100; ++i) tangential.update(0.01f);
    EXPECT_GT(tangential.particles()[0].pos.y, 10);  // turned counter-clockwise
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    ParticleConfig c = burst();
    c.seed = 42;
    ParticleEmitter a(c), b(c);
    c.seed = 43;
    ParticleEmitter other(c);
    for (int i = 0; i < 30; ++i) {
        a.update(kFrame);
        b.update(kFrame);
        other.update(kFrame);
    }
    ASSERT_EQ(a.particleCount(), b.particleCount());
    ASSERT_GT(a.particleCount(), 100);
    bool differs = a.particleCount() != other.particleCount();
    for (int i = 0; i < a.particleCount(); ++i) {
        EXPECT_EQ(a.particles()[i].pos, b.particles()[i].pos);
        EXPECT_EQ(a.particles()[i].size, b.particles()[i].size);
        // The two emitters may hold different numbers of particles, so the index is checked before
        // other is read. One differing position is enough.
        if (i < other.particleCount() && !(a.particles()[i].pos == other.particles()[i].pos)) differs = true;
    }
    EXPECT_TRUE(differs);

    // setConfig starts the sequence again from the seed.
    a.setConfig(a.config());
    b.setConfig(b.config());
    a.update(kFrame);
    b.update(kFrame);
    ASSERT_EQ(a.particleCount(), b.particleCount());
    EXPECT_EQ(a.particles()[0].pos, b.particles()[0].pos);
}

TEST(ParticleEmitter, BurstWithNegativeLivesAndSizes) {
    // Starts from the burst config because its ranges reach below zero for both life and size; no
    // particle still listed may show such a value.
    ParticleEmitter e(burst());
    run(e, 1.0f);
    // Particles whose life came out <= 0 die at once; the rest stay within bounds.
    EXPECT_GT(e.particleCount(), 500);
    EXPECT_LE(e.particleCount(), 3000);
    for (const Particle& p : e.particles()) {
        EXPECT_GT(p.timeToLive, 0);
        EXPECT_GE(p.size, 0);
        EXPECT_GE(p.color.a, 0);
    }
}
