/*
 * Tests the particle node as the engine runs it: updates come from the director's scheduler and
 * drawing goes through visit() and a flush of the renderer. The first test follows the node on and
 * off a running tree; the other two draw into a software surface and count triangles. Nodes are
 * retained while a test uses them, then taken through onExit, cleanup and release before the
 * autorelease pool is drained.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

using namespace kv;

namespace {

void frames(int n) {
    // Goes through the scheduler instead of calling the node's own update, so a node that is not
    // scheduled gets no time.
    for (int i = 0; i < n; ++i) Director::getInstance()->getScheduler()->update(1.f / 60.f);
}

// With one particle a frame and lives of 100 s, the particle count equals the frames the node was
// updated for, until the total of 100 is reached.
ParticleConfig steady() {
    ParticleConfig c;
    c.totalParticles = 100;
    c.emissionRate = 60;  // one a frame
    c.life = 100;
    return c;
}

}  // namespace

TEST(ParticleSystemQuad, RunsOnlyWhileOnTheRunningTree) {
    Node* table = Node::create();
    table->retain();
    table->onEnter();
    ParticleSystemQuad* jet = ParticleSystemQuad::create(steady());
    // Our own reference keeps the node alive while it has no parent between removal and re-adding.
    jet->retain();

    frames(10);
    EXPECT_EQ(jet->getParticleCount(), 0u);  // not on the tree yet
    table->addChild(jet, 1);
    frames(30);
    EXPECT_NEAR(jet->getParticleCount(), 30u, 1u);

    // Removed without cleanup: frozen, then goes on where it was.
    jet->removeFromParentAndCleanup(false);
    // About 30 here. The 30 frames off the tree must add nothing, and the 30 after re-adding bring
    // it to about 60, still below the total of 100.
    unsigned kept = jet->getParticleCount();
    frames(30);
    EXPECT_EQ(jet->getParticleCount(), kept);
    table->addChild(jet, 1);
    frames(30);
    EXPECT_NEAR(jet->getParticleCount(), kept + 30, 1u);

    // Removed with cleanup and added again: still updated.
    jet->removeFromParentAndCleanup(true);
    table->addChild(jet, 1);
    // Empties the system, so the 20 particles counted next can only come from updates after the
    // node was added again.
    jet->resetSystem();
    EXPECT_EQ(jet->getParticleCount(), 0u);
    frames(20);
    EXPECT_NEAR(jet->getParticleCount(), 20u, 1u);

    jet->stopSystem();
    EXPECT_FALSE(jet->isActive());
    frames(20);
    EXPECT_NEAR(jet->getParticleCount(), 20u, 1u);  // long lives: they stay, none added

    table->onExit();
    table->cleanup();
    table->release();
    jet->release();
    AutoreleasePool::shared().drain();
}

TEST(ParticleSystemQuad, DrawsTwoTrianglesPerParticle) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner scope destroys the Renderer before the SDL renderer it was built on.
        Renderer renderer(sdl);
        renderer.setViewport(Size(480, 800), 480, 800);
        ParticleConfig c = steady();
        c.startSize = 8;
        c.endSize = 8;
        c.blendAdditive = true;
        ParticleSystemQuad* ps = ParticleSystemQuad::create(c);
        ps->retain();
        EXPECT_TRUE(ps->isBlendAdditive());
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(pic, nullptr, 0xFFFFFFFF);
        ps->setTexture(Texture2D::createWithSurface(pic));
        ps->setPosition(240, 400);
        ps->onEnter();
        frames(12);
        renderer.beginFrame(Color4B(0, 0, 0, 255));
        ps->visit(renderer, AffineTransform::IDENTITY);
        renderer.flush();
        // A particle is a quad of two triangles: 12 particles give 24. The check after it rules
        // out a pass with 0 on both sides.
        EXPECT_EQ(renderer.getTriangles(), 2 * ps->getParticleCount());
        EXPECT_GT(ps->getParticleCount(), 0u);
        // The particles sit at the node's position: the pixel there is lit.
        Uint32 px = static_cast<Uint32*>(target->pixels)[400 * 480 + 240];
        // The mask drops the top byte, which is alpha on a little-endian machine. The cleared
        // background has alpha 255, so the whole pixel would be non-zero even with nothing drawn.
        EXPECT_NE(px & 0x00FFFFFF, 0u);
        ps->onExit();
        ps->cleanup();
        ps->release();
        AutoreleasePool::shared().drain();
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// A particle is kept off an area as soon as any part of it could touch it, not only its centre;
// hidden and sheltered areas both count, and a particle clear of them is drawn.
TEST(ParticleSystemQuad, KeepsWholeParticlesOffHiddenAndShelteredAreas) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(sdl, nullptr);
    {
        Renderer renderer(sdl);
        renderer.setViewport(Size(480, 800), 480, 800);
        // The particle is 20 wide around (240, 400), so it covers x 230 to 250. An area starting
        // at 246 is 6 from the centre but overlaps the particle by 4, so it must not be drawn; one
        // starting at 260 leaves a gap of 10 to its edge.
        const struct {
            const char* what;
            Rect area;
            bool sheltered;
            bool drawn;
        } cases[] = {
            {"centre inside", Rect(230, 390, 20, 20), true, false},
            {"centre 6 outside, half size 10", Rect(246, 380, 40, 40), true, false},
            {"centre 6 outside, as a hidden area", Rect(246, 380, 40, 40), false, false},
            {"clear by 20", Rect(260, 380, 40, 40), true, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            ParticleConfig config = steady();
            // Equal start and end sizes keep the half size at 10 whatever the particle's age.
            config.startSize = config.endSize = 20;
            ParticleSystemQuad* ps = ParticleSystemQuad::create(config);
            ps->retain();
            ps->setPosition(240, 400);
            if (c.sheltered)
                ps->setShelteredAreas({c.area});
            else
                ps->setHiddenAreas({c.area});
            ps->onEnter();
            frames(3);
            renderer.beginFrame(Color4B(0, 0, 0, 255));
            ps->visit(renderer, AffineTransform::IDENTITY);
            renderer.flush();
            // The particles must exist even where nothing is drawn; otherwise an empty system
            // would pass the cases that expect no triangles.
            EXPECT_GT(ps->getParticleCount(), 0u);
            EXPECT_EQ(renderer.getTriangles() > 0, c.drawn);
            ps->onExit();
            ps->cleanup();
            ps->release();
            AutoreleasePool::shared().drain();
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
