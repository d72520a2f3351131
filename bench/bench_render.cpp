// Frame cost of the headless renderer: a 480x800 table-like scene with 52 card-sized sprites
// and 3000 small sprites (update and draw measured apart), and an idle frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/platform/EngineLoop.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

kv::Texture2D* solidTexture(int w, int h, kv::Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL_MapRGBA packs the colour for this surface's format, which keeps the channels right on
    // either byte order.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return kv::Texture2D::createWithSurface(s);
}

// Moves every small sprite a little each frame, like particles drifting.
struct Drift : kv::Layer {
    // Plain pointers that hold no reference: tableScene() also adds each sprite as a child, and
    // that keeps them valid. A sprite removed from the layer must leave this list too.
    std::vector<kv::Sprite*> dots;
    float t = 0;
    void update(float dt) override {
        t += dt;
        for (size_t i = 0; i < dots.size(); ++i) {
            kv::Sprite* d = dots[i];
            // Each sprite circles its grid place at a radius of 3, 0.01 rad ahead of the one
            // before. Sprite 61 is in column 1, row 1, so its centre is (12, 20). The division i /
            // 60 must stay an integer one to give whole rows; 3000 sprites fill 50 rows, the last
            // at y 788, inside the 800 high screen.
            float phase = t + static_cast<float>(i) * 0.01f;
            d->setPosition(static_cast<float>(i % 60) * 8 + 4 + std::sin(phase) * 3,
                           static_cast<float>(i / 60) * 16 + 4 + std::cos(phase) * 3);
        }
    }
};

// Each benchmark builds its Session first, so the engine is initialised before the Director is
// used or a scene is made.
struct Session {
    kv::EngineLoop loop{std::unique_ptr<kv::Backend>(new kv::HeadlessBackend())};
    Session() {
        loop.init(480, 800);
        loop.setLazyDrawing(false);  // measure drawn frames, as a window shows them
    }
};

// Builds the shared load for the three table benchmarks: a backdrop, the cards at z 1 and the dots
// above them at z 2.
kv::Scene* tableScene() {
    kv::Scene* scene = kv::Scene::create();
    if (!scene) throw std::runtime_error("no scene to draw");
    scene->addChild(kv::LayerColor::create(kv::Color4B(16, 80, 40, 255)));
    // 52 cards from one sheet: 13 x 4 frames of 75 x 114.
    kv::Texture2D* sheet = solidTexture(75 * 13, 114 * 4, kv::Color4B(240, 240, 235, 255));
    // i % 13 picks the column and i / 13 the row, both in the sheet and on the table. Card 14
    // takes the frame at (75, 114) and lands at (71, 320). Cards are 75 wide but 31 apart, so
    // neighbours overlap.
    for (int i = 0; i < 52; ++i) {
        kv::SpriteFrame* f = kv::SpriteFrame::create(
            sheet, kv::Rect(static_cast<float>(i % 13) * 75, static_cast<float>(i / 13) * 114, 75, 114));
        kv::Sprite* card = kv::Sprite::createWithSpriteFrame(f);
        card->setPosition(40 + static_cast<float>(i % 13) * 31, 200 + static_cast<float>(i / 13) * 120);
        scene->addChild(card, 1);
    }
    // Drift has no create() of its own, so init() and autorelease() are called by hand; adding it
    // to the scene below keeps it alive past the pool's next drain.
    auto* drift = new Drift();
    drift->init();
    drift->autorelease();
    kv::Texture2D* dot = solidTexture(6, 6, kv::Color4B(255, 220, 120, 200));
    for (int i = 0; i < 3000; ++i) {
        kv::Sprite* s = kv::Sprite::createWithTexture(dot);
        s->setBlendAdditive(true);
        drift->addChild(s);
        drift->dots.push_back(s);
    }
    scene->addChild(drift, 2);
    // Without this the scheduler would not call Drift::update, and the dots would stay piled on
    // one spot.
    drift->scheduleUpdate();
    return scene;
}

void BM_TableFrameUpdate(benchmark::State& state) {
    Session session;
    kv::Director* d = kv::Director::getInstance();
    d->runWithScene(tableScene());
    session.loop.frames(2);
    // Calls the scheduler alone, so the time is that of moving the dots, with no drawing.
    for (auto _ : state) d->getScheduler()->update(1.0f / 60);
}
BENCHMARK(BM_TableFrameUpdate)->Unit(benchmark::kMillisecond);

void BM_TableFrameDraw(benchmark::State& state) {
    Session session;
    kv::Director* d = kv::Director::getInstance();
    d->runWithScene(tableScene());
    session.loop.frames(2);
    // No scheduler update runs between these draws, so the dots stay where the two warm-up frames
    // left them and each pass draws the same picture.
    for (auto _ : state) d->drawScene();
    state.counters["batches"] = d->getRenderer()->getDrawCalls();
    state.counters["triangles"] = d->getRenderer()->getTriangles();
}
BENCHMARK(BM_TableFrameDraw)->Unit(benchmark::kMillisecond);

void BM_TableFrameWhole(benchmark::State& state) {
    Session session;
    kv::Director* d = kv::Director::getInstance();
    d->runWithScene(tableScene());
    session.loop.frames(2);
    // Runs the loop's complete frame on the same scene, to be set against the update and draw
    // figures above.
    for (auto _ : state) session.loop.frame(1.0f / 60);
}
BENCHMARK(BM_TableFrameWhole)->Unit(benchmark::kMillisecond);

// Nothing moves and nothing is drawn but the cleared frame: the fixed cost of one frame.
void BM_IdleFrame(benchmark::State& state) {
    Session session;
    kv::Director* d = kv::Director::getInstance();
    d->runWithScene(kv::Scene::create());
    session.loop.frames(2);
    for (auto _ : state) session.loop.frame(1.0f / 60);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond);

// A still screen: a full-screen background picture and a few buttons, nothing moving.
void BM_IdleScreenFrame(benchmark::State& state) {
    Session session;
    kv::Director* d = kv::Director::getInstance();
    kv::Scene* scene = kv::Scene::create();
    kv::Sprite* bg = kv::Sprite::createWithTexture(solidTexture(480, 800, kv::Color4B(30, 60, 90, 255)));
    bg->setPosition(240, 400);
    scene->addChild(bg);
    kv::Texture2D* button = solidTexture(120, 50, kv::Color4B(200, 160, 40, 255));
    for (int i = 0; i < 8; ++i) {
        kv::Sprite* b = kv::Sprite::createWithTexture(button);
        // Two columns at x 120 and 360, four rows 80 apart: button 5 lands at (360, 310).
        b->setPosition(120 + static_cast<float>(i % 2) * 240, 150 + static_cast<float>(i / 2) * 80);
        scene->addChild(b);
    }
    d->runWithScene(scene);
    session.loop.frames(2);
    // Session turns lazy drawing off, so the unchanged screen is drawn again on every pass and the
    // figure is that of a full redraw.
    for (auto _ : state) session.loop.frame(1.0f / 60);
}
BENCHMARK(BM_IdleScreenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
