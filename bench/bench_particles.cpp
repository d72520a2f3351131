// Per-frame cost of the particle simulation with the table's full win burst alive.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using namespace kv;

namespace {

// Sets up a constant load: the cap fills on the first update and stays full, so timed frames all
// handle the same number of particles.
ParticleConfig fullBurst(bool withAccel) {
    ParticleConfig c;
    c.totalParticles = 3000;
    c.gravity = Vec2(0, 355);
    c.speedVar = 500;
    c.life = 1000;  // nobody dies: the count stays at 3000
    c.startSize = 32;
    c.startSizeVar = 0.5f;
    c.endSize = 0;
    c.endSizeVar = 32;
    c.startSpin = 100;
    c.startSpinVar = 50;
    c.endSpin = 50;
    c.endSpinVar = 25;
    // At a step of 1/60 s this rate asks for about 166,667 particles, far above the cap of 3000,
    // so one update is enough to fill it.
    c.emissionRate = 1e7f;
    c.posVar = Vec2(200, 20);
    // Kept optional so that the gap between Arg(0) and Arg(1) of updateFrame shows what the two
    // accelerations cost.
    if (withAccel) {
        c.radialAccel = 10;
        c.tangentialAccel = 10;
    }
    return c;
}

void updateFrame(benchmark::State& state) {
    ParticleEmitter e(fullBurst(state.range(0) != 0));
    // The filling update stays outside the timed loop, which then measures movement without the
    // burst's creation.
    e.update(1.f / 60.f);
    for (auto _ : state) {
        e.update(1.f / 60.f);
        // Makes the particle data count as used, so the compiler can't discard the simulation.
        benchmark::DoNotOptimize(e.particles().data());
    }
    state.counters["particles"] = e.particleCount();
}

// The burst as the game runs it: 6000 per second, life 0.5 +- 1.0, dying and refilling.
void burstChurn(benchmark::State& state) {
    ParticleConfig c = fullBurst(false);
    c.life = 0.5f;
    c.lifeVar = 1.0f;
    c.emissionRate = 6000;
    ParticleEmitter e(c);
    // 120 steps are 2 s, longer than the longest life of 0.5 + 1.0 = 1.5 s, so births and deaths
    // have settled before timing starts.
    for (int i = 0; i < 120; ++i) e.update(1.f / 60.f);
    for (auto _ : state) {
        e.update(1.f / 60.f);
        benchmark::DoNotOptimize(e.particles().data());
    }
    state.counters["particles"] = e.particleCount();
}

// Quads of the full burst handed to the renderer (vertex building and batching), and the
// same plus the software rasteriser of the headless backend drawing them.
void drawFrame(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
        // The inner scope ends the Renderer before the SDL renderer it draws through is destroyed.
        Renderer renderer(sdl);
        renderer.setViewport(Size(480, 800), 480, 800);
        ParticleConfig c = fullBurst(false);
        c.startSize = 8;
        c.endSize = ParticleConfig::kStartSizeEqualToEndSize;
        ParticleSystemQuad* ps = ParticleSystemQuad::create(c);
        ps->retain();
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pic, nullptr, 0xFFFFFFFF);
        ps->setTexture(Texture2D::createWithSurface(pic));
        ps->setPosition(240, 400);
        // The single update fills the burst; the loop then draws the same particles each time.
        ps->update(1.f / 60.f);
        const bool raster = state.range(0) != 0;
        for (auto _ : state) {
            renderer.beginFrame(Color4B(0, 0, 0, 255));
            ps->visit(renderer, AffineTransform::IDENTITY);
            if (raster) {
                renderer.flush();
            } else {
                // Arg(0) still flushes what was batched, but off the clock.
                state.PauseTiming();
                renderer.flush();
                state.ResumeTiming();
            }
        }
        state.counters["particles"] = ps->getParticleCount();
        ps->release();
        // Drained while both renderers still exist, since releasing a texture may need them.
        AutoreleasePool::shared().drain();
    }
    // The renderer goes before the surface it draws into.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK(drawFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(updateFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(burstChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
