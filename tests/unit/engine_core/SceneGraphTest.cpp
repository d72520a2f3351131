// Node tree: drawing order, transforms and hit tests, life cycle, scene stack, actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ActionInterval.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/Headless.h"

namespace {

std::vector<std::string> g_log;

// Records draws and life-cycle calls by name.
struct Probe : kv::Node {
    static Probe* make(const std::string& name) {
        auto* p = new Probe();
        p->setName(name);
        p->autorelease();
        return p;
    }
    void draw(kv::Renderer&, const kv::AffineTransform&) override { g_log.push_back(getName()); }
    void onEnter() override {
        kv::Node::onEnter();
        g_log.push_back("enter " + getName());
    }
    void onExit() override {
        kv::Node::onExit();
        g_log.push_back("exit " + getName());
    }
    void cleanup() override {
        kv::Node::cleanup();
        g_log.push_back("cleanup " + getName());
    }
};

TEST(SceneGraph, DrawsByZThenInsertionWithNegativeZBehindTheParent) {
    kv::test::Headless engine;
    ASSERT_TRUE(engine.ok());
    engine.loop().setLazyDrawing(false);  // every frame draws
    kv::Scene* scene = kv::Scene::create();
    Probe* parent = Probe::make("parent");
    scene->addChild(parent);
    parent->addChild(Probe::make("a1"), 1);
    parent->addChild(Probe::make("b-1"), -1);
    parent->addChild(Probe::make("c0"), 0);
    parent->addChild(Probe::make("d1"), 1);  // same z as a1: after it
    parent->addChild(Probe::make("e0"), 0);
    engine.run(scene);
    g_log.clear();
    engine.frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b-1", "parent", "c0", "e0", "a1", "d1"}));

    parent->getChildByName("a1")->setLocalZOrder(-5);  // moved to the back
    g_log.clear();
    engine.frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a1", "b-1", "parent", "c0", "e0", "d1"}));
}

TEST(SceneGraph, TransformsAndHitTestsFollowScaleRotationAndAnchor) {
    kv::test::Headless engine;
    kv::Node* parent = kv::Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    kv::Node* child = kv::Node::create();
    child->setContentSize(kv::Size(40, 20));
    child->setAnchorPoint(kv::Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    // The child's centre sits at its position: parent (10,10) -> world (120, 220).
    kv::Vec2 centre = child->convertToWorldSpace(kv::Vec2(20, 10));
    EXPECT_NEAR(centre.x, 120, 1e-3);
    EXPECT_NEAR(centre.y, 220, 1e-3);
    // Clockwise quarter turn: the local +x axis points down in the world.
    kv::Vec2 right = child->convertToWorldSpace(kv::Vec2(40, 10));
    EXPECT_NEAR(right.x, 120, 1e-3);
    EXPECT_NEAR(right.y, 220 - 40, 1e-3);
    kv::Vec2 back = child->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 40, 1e-3);
    EXPECT_NEAR(back.y, 10, 1e-3);

    // Bounding box in the parent: rotated 40x20 box -> 20x40 around (10,10).
    kv::Rect box = child->boundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-3);
    EXPECT_NEAR(box.getMaxX(), 20, 1e-3);
    EXPECT_NEAR(box.getMinY(), -10, 1e-3);
    EXPECT_NEAR(box.getMaxY(), 30, 1e-3);

    // World box of the child: 40 wide x 80 high (scale 2, rotated) around (120, 220).
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {{120, 220, true},  {139, 259, true},  {141, 220, false},
                          {120, 261, false}, {160, 220, false}, {101, 181, true}};
    for (const Case& c : cases) EXPECT_EQ(child->hitTest(kv::Vec2(c.x, c.y)), c.inside) << c.x << "," << c.y;
}

TEST(SceneGraph, SceneStackEntersExitsAndCleansUp) {
    kv::test::Headless engine;
    auto sceneWith = [](const std::string& name) {
        kv::Scene* s = kv::Scene::create();
        s->addChild(Probe::make(name));
        return s;
    };
    g_log.clear();
    engine.run(sceneWith("home"));
    kv::Director* d = kv::Director::getInstance();
    d->pushScene(sceneWith("chooser"));
    engine.frames(1);
    d->replaceScene(sceneWith("table"));
    engine.frames(1);
    d->popScene();
    engine.frames(1);
    auto without = [](std::vector<std::string> v) {  // drop draw lines
        std::vector<std::string> out;
        for (auto& s : v)
            if (s.find(' ') != std::string::npos) out.push_back(s);
        return out;
    };
    EXPECT_EQ(without(g_log),
              (std::vector<std::string>{"enter home", "exit home", "enter chooser", "exit chooser", "cleanup chooser",
                                        "enter table", "exit table", "cleanup table", "enter home"}));
    EXPECT_EQ(d->getSceneCount(), 1u);
    d->popScene();  // the last scene: the application ends
    EXPECT_TRUE(d->isEnding());
    EXPECT_FALSE(engine.loop().frame());
}

// Records the progress values an interval action is given.
struct Recorder : kv::ActionInterval {
    static Recorder* make(float d, std::vector<float>* out) {
        auto* r = new Recorder();
        r->initWithDuration(d);
        r->out = out;
        r->autorelease();
        return r;
    }
    void update(float t) override { out->push_back(t); }
    std::vector<float>* out = nullptr;
};

TEST(Actions, IntervalRunsToOneThenIsRemovedAndPausesWithItsNode) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    kv::Node* node = kv::Node::create();
    scene->addChild(node);
    engine.run(scene);
    std::vector<float> seen;
    node->runAction(Recorder::make(0.05f, &seen));  // three frames of 1/60
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    engine.frames(1);
    node->pause();
    engine.frames(3);
    node->resume();
    engine.frames(5);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.front(), 0.f);  // the first step only starts the clock
    EXPECT_EQ(seen.size(), 4u);          // 0, 1/3, 2/3, 1 — nothing while paused
    EXPECT_FLOAT_EQ(seen.back(), 1.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A node removed with cleanup loses its actions.
    seen.clear();
    node->runAction(Recorder::make(1, &seen));
    node->retain();
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->release();
}

}  // namespace

namespace {

TEST(SceneGraph, HeadlessFramesDrawOnlyWhenThePictureIsRead) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    scene->addChild(Probe::make("probe"));
    engine.run(scene);
    g_log.clear();
    engine.frames(10);
    EXPECT_TRUE(g_log.empty());
    engine.pixel(1, 1);  // reading the picture draws the current scene once
    EXPECT_EQ(g_log, (std::vector<std::string>{"probe"}));
}

}  // namespace
