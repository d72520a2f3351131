// Retained drawing (a window's): frames compared with the last one drawn, only the changed tiles
// drawn again. Whatever moves, appears or goes, the picture must equal one drawn whole.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Headless.h"

namespace {

SDL_Surface* picture(int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    SDL_Rect stripe{0, 0, w, h / 3};
    SDL_FillRect(s, &stripe, SDL_MapRGBA(s->format, b, r, g, a));
    return s;
}

// Two targets of the same size: one drawn in retained mode frame after frame, one drawn whole.
struct Targets {
    SDL_Surface* kept = SDL_CreateRGBSurfaceWithFormat(0, 240, 400, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 240, 400, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* keptSdl = SDL_CreateSoftwareRenderer(kept);
    SDL_Renderer* wholeSdl = SDL_CreateSoftwareRenderer(whole);
    ~Targets() {
        kv::Texture2D::dropGPUCopiesFor(keptSdl);
        kv::Texture2D::dropGPUCopiesFor(wholeSdl);
        SDL_DestroyRenderer(keptSdl);
        SDL_DestroyRenderer(wholeSdl);
        SDL_FreeSurface(kept);
        SDL_FreeSurface(whole);
    }
    // How many pixels differ between the two targets.
    int differences() const {
        int n = 0;
        for (int y = 0; y < kept->h; ++y)
            n += std::memcmp(static_cast<const char*>(kept->pixels) + y * kept->pitch,
                             static_cast<const char*>(whole->pixels) + y * whole->pitch, size_t(kept->w) * 4) != 0;
        return n;
    }
};

TEST(RetainedRender, EveryFrameEqualsTheSameFrameDrawnWhole) {
    kv::test::Headless engine;
    ASSERT_TRUE(engine.ok());
    Targets t;
    ASSERT_TRUE(t.keptSdl && t.wholeSdl);
    kv::Renderer kept(t.keptSdl), whole(t.wholeSdl);
    // A letterboxed design: half size, with bars left and right.
    kept.setViewport(kv::Size(480, 800), kv::Rect(0, 0, 240, 400), 240, 400);
    whole.setViewport(kv::Size(480, 800), kv::Rect(0, 0, 240, 400), 240, 400);
    kept.setRetained(true);

    kv::Scene* scene = kv::Scene::create();
    scene->addChild(kv::LayerColor::create(kv::Color4B(20, 90, 40, 255)));
    kv::Texture2D* opaque = kv::Texture2D::createWithSurface(picture(60, 90, 200, 40, 40, 255));
    kv::Texture2D* glass = kv::Texture2D::createWithSurface(picture(120, 300, 250, 250, 200, 90));
    kv::Sprite* still = kv::Sprite::createWithTexture(opaque);
    still->setPosition(100, 600);
    scene->addChild(still);
    kv::Sprite* sliding = kv::Sprite::createWithTexture(opaque);
    scene->addChild(sliding, 2);
    kv::Sprite* cone = kv::Sprite::createWithTexture(glass);
    cone->setAnchorPoint(kv::Vec2(0.5f, 1));
    cone->setPosition(240, 800);
    scene->addChild(cone, 3);
    kv::Sprite* blinking = kv::Sprite::createWithTexture(opaque);
    blinking->setPosition(380, 200);
    scene->addChild(blinking, 1);
    kv::ParticleConfig sparks;
    sparks.totalParticles = 40;
    sparks.emissionRate = 120;
    sparks.life = 0.4f;
    sparks.speed = 60;
    sparks.angleVar = 180;
    sparks.startSize = sparks.endSize = 6;
    kv::ParticleSystemQuad* ps = kv::ParticleSystemQuad::create(sparks);
    ps->setPosition(240, 420);
    scene->addChild(ps, 4);
    engine.run(scene);

    int drawnFrames = 0;
    for (int frame = 0; frame < 90; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        kv::Director::getInstance()->getScheduler()->update(1.0f / 60);
        sliding->setPosition(40 + float(frame % 45) * 9, 300 + float(frame % 7) * 11);
        cone->setRotation(float(frame % 30) - 15);
        blinking->setVisible(frame / 10 % 2 == 0);
        still->setZOrder(frame / 20 % 2 ? 5 : 0);        // now over the cone, now under it
        if (frame >= 60) sliding->setPosition(40, 300);  // the last frames only the sparks move
        for (kv::Renderer* r : {&kept, &whole}) {
            r->beginFrame(kv::Color4B(0, 0, 0, 255));
            scene->visit(*r, kv::AffineTransform::IDENTITY);
        }
        if (frame > 5) {
            ASSERT_GT(ps->getParticleCount(), 0u);
        }
        drawnFrames += kept.endFrame() ? 1 : 0;
        whole.endFrame();
        ASSERT_EQ(t.differences(), 0);
        if (frame >= 62) {
            EXPECT_LT(kept.lastDirtyPixels(), 240u * 400u / 2);  // the sparks' tiles only
        }
    }
    EXPECT_GT(drawnFrames, 0);
    // Nothing moves: nothing is drawn.
    ps->stopSystem();
    for (int frame = 0; frame < 60; ++frame) kv::Director::getInstance()->getScheduler()->update(1.0f / 60);
    for (int i = 0; i < 2; ++i) {
        kept.beginFrame(kv::Color4B(0, 0, 0, 255));
        scene->visit(kept, kv::AffineTransform::IDENTITY);
        const bool drew = kept.endFrame();
        EXPECT_EQ(drew, i == 0);
        EXPECT_EQ(kept.lastFrameChanged(), i == 0);
    }
    // A new size (or a lost picture) draws the next frame whole.
    kept.invalidate();
    kept.beginFrame(kv::Color4B(0, 0, 0, 255));
    scene->visit(kept, kv::AffineTransform::IDENTITY);
    EXPECT_TRUE(kept.endFrame());
    EXPECT_EQ(kept.lastDirtyPixels(), 240u * 400u);
}

}  // namespace
