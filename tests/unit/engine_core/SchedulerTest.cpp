// Timed callbacks: intervals, repeats, delays, one-shots, unscheduling inside a callback, pausing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/support/Headless.h"

namespace {

struct Fixture {
    kv::test::Headless engine;
    kv::Node* node = nullptr;
    Fixture() {
        kv::Scene* scene = kv::Scene::create();
        node = kv::Node::create();
        scene->addChild(node);
        engine.run(scene);
    }
};

TEST(Scheduler, IntervalRepeatAndDelayCountsAsExpected) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expectedRuns;
    };
    const Case cases[] = {
        {0, kv::kRepeatForever, 0, 10, 10},          // every frame
        {1.0f / 60, kv::kRepeatForever, 0, 10, 10},  // interval equal to the frame time never skips
        {0.1f, kv::kRepeatForever, 0, 60, 10},       // 6 frames each
        {0.1f, 2, 0, 60, 3},                         // first run + 2 repeats
        {0, 0, 0.5f, 29, 0},                         // one-shot not yet due
        {0, 0, 0.5f, 60, 1},                         // one-shot runs exactly once
        {0.1f, 1, 0.5f, 36, 2},                      // after the delay, then one interval later
    };
    for (const Case& c : cases) {
        Fixture f;
        int runs = 0;
        f.node->schedule([&](float) { ++runs; }, "tick", c.interval, c.repeat, c.delay);
        f.engine.frames(c.frames);
        EXPECT_EQ(runs, c.expectedRuns) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST(Scheduler, CallbackMayUnscheduleItselfAndOthers) {
    Fixture f;
    int self = 0, other = 0, once = 0;
    f.node->schedule([&](float) { ++other; }, "other");
    f.node->schedule(
        [&](float) {
            if (++self == 3) {
                f.node->unschedule("tick");
                f.node->unschedule("other");
            }
        },
        "tick");
    f.node->scheduleOnce(
        [&](float dt) {
            ++once;
            EXPECT_NEAR(dt, 0.3f, 1.0f / 60 + 1e-4);
        },
        0.3f, "once");
    f.engine.frames(30);
    EXPECT_EQ(self, 3);
    EXPECT_EQ(other, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(f.node->isScheduled("tick"));
    EXPECT_FALSE(f.node->isScheduled("once"));

    // Rescheduling from inside the callback under the same key keeps it going.
    int chained = 0;
    std::function<void(float)> again = [&](float) {
        if (++chained < 3) f.node->scheduleOnce(again, 0.1f, "chain");
    };
    f.node->scheduleOnce(again, 0.1f, "chain");
    f.engine.frames(40);
    EXPECT_EQ(chained, 3);
}

TEST(Scheduler, PausedWithTheNodeAndWhileOffTheScene) {
    Fixture f;
    int runs = 0, updates = 0;
    struct Counter : kv::Node {
        int* n = nullptr;
        void update(float) override { ++*n; }
    };
    auto* counter = new Counter();
    counter->n = &updates;
    counter->autorelease();
    counter->retain();          // kept across frames while off the scene
    counter->scheduleUpdate();  // not yet on the scene: waits
    f.node->schedule([&](float) { ++runs; }, "tick");
    f.engine.frames(2);
    EXPECT_EQ(updates, 0);
    f.node->addChild(counter);
    f.engine.frames(2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(runs, 4);
    f.node->pause();  // the node only, not its children
    f.engine.frames(5);
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(updates, 7);
    f.node->resume();
    f.engine.frames(1);
    EXPECT_EQ(runs, 5);
    counter->removeFromParentAndCleanup(true);  // cleanup unschedules
    f.engine.frames(2);
    EXPECT_EQ(updates, 8);
    counter->release();
}

}  // namespace
