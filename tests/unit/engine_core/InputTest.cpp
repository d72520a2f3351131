// Touch routing (front-most first, swallowing, paused listeners) and menu touch rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/support/Headless.h"

namespace {

std::vector<std::string> g_events;

// A layer that claims every touch (when `claim`) and logs what it gets.
struct TouchLayer : kv::Layer {
    static TouchLayer* make(const std::string& name, bool claim, bool swallow) {
        auto* l = new TouchLayer();
        l->init();
        l->setName(name);
        l->claim = claim;
        l->setSwallowsTouches(swallow);
        l->setTouchEnabled(true);
        l->autorelease();
        return l;
    }
    bool onTouchBegan(kv::Touch*, kv::Event*) override {
        g_events.push_back(getName() + " began");
        return claim;
    }
    void onTouchMoved(kv::Touch*, kv::Event*) override { g_events.push_back(getName() + " moved"); }
    void onTouchEnded(kv::Touch*, kv::Event*) override { g_events.push_back(getName() + " ended"); }
    void onKeyReleased(int code, kv::Event*) override { g_events.push_back(getName() + " key " + std::to_string(code)); }
    bool claim = true;
};

TEST(TouchRouting, FrontMostFirstAndSwallowingStopsTheRest) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    TouchLayer* back = TouchLayer::make("back", true, true);
    TouchLayer* middle = TouchLayer::make("middle", true, false);  // claims but lets it through
    TouchLayer* refuser = TouchLayer::make("refuser", false, true);
    TouchLayer* front = TouchLayer::make("front", true, true);
    scene->addChild(back, 0);
    scene->addChild(middle, 1);
    back->addChild(refuser, 5);  // a child of the back layer is drawn above it but below `middle`
    scene->addChild(front, 2);
    engine.run(scene);

    g_events.clear();
    engine.touchDown(kv::Vec2(10, 10));
    engine.touchMove(kv::Vec2(20, 20));
    engine.touchUp(kv::Vec2(20, 20));
    EXPECT_EQ(g_events, (std::vector<std::string>{"front began", "front moved", "front ended"}));

    front->setTouchEnabled(false);
    g_events.clear();
    engine.tap(10, 10);
    EXPECT_EQ(g_events, (std::vector<std::string>{"middle began", "refuser began", "back began", "middle ended",
                                                  "back ended"}));
}

TEST(TouchRouting, PausedListenersWithOrWithoutChildrenAndOffSceneNodes) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    TouchLayer* parent = TouchLayer::make("parent", false, false);
    TouchLayer* child = TouchLayer::make("child", false, false);
    parent->addChild(child);
    scene->addChild(parent);
    engine.run(scene);
    kv::EventDispatcher* events = kv::Director::getInstance()->getEventDispatcher();

    struct Case {
        bool recursive;
        std::vector<std::string> heard;
    };
    const Case cases[] = {{false, {"child began"}}, {true, {}}};
    for (const Case& c : cases) {
        events->pauseEventListenersForTarget(parent, c.recursive);
        g_events.clear();
        engine.tap(10, 10);
        EXPECT_EQ(g_events, c.heard) << "recursive " << c.recursive;
        events->resumeEventListenersForTarget(parent, true);
    }
    g_events.clear();
    engine.tap(10, 10);
    EXPECT_EQ(g_events, (std::vector<std::string>{"child began", "parent began"}));

    // A layer that is not on the running scene hears nothing, keys included.
    TouchLayer* loose = TouchLayer::make("loose", true, true);
    loose->setKeypadEnabled(true);
    parent->setKeypadEnabled(true);
    g_events.clear();
    engine.tap(10, 10);
    engine.back();
    EXPECT_EQ(g_events, (std::vector<std::string>{"child began", "parent began", "parent key 6"}));
}

TEST(TouchRouting, TouchListenerCanRemoveItselfInItsCallback) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    engine.run(scene);
    kv::EventDispatcher* events = kv::Director::getInstance()->getEventDispatcher();
    auto* listener = kv::EventListenerTouchOneByOne::create();
    int began = 0;
    listener->onTouchBegan = [&](kv::Touch*, kv::Event*) {
        ++began;
        events->removeEventListener(listener);
        return true;
    };
    events->addEventListenerWithSceneGraphPriority(listener, scene);
    engine.tap(5, 5);
    engine.tap(5, 5);
    EXPECT_EQ(began, 1);
}

struct MenuFixture {
    kv::test::Headless engine;
    kv::Menu* menu = nullptr;
    kv::MenuItem* item = nullptr;
    TouchLayer* behind = nullptr;
    int activations = 0;
    MenuFixture() {
        kv::Scene* scene = kv::Scene::create();
        behind = TouchLayer::make("behind", true, true);
        scene->addChild(behind);
        item = kv::MenuItem::create([this](kv::Ref*) { ++activations; });
        item->setContentSize(kv::Size(100, 50));
        item->setPosition(240, 400);  // covers x 190..290, y 375..425
        item->setName("button");
        menu = kv::Menu::createWithItem(item);
        scene->addChild(menu, 1);
        engine.run(scene);
        g_events.clear();
    }
};

TEST(Menu, PressHighlightsMovingOffUnhighlightsReleaseInsideActivates) {
    MenuFixture f;
    f.engine.touchDown(kv::Vec2(240, 400));
    EXPECT_TRUE(f.item->isSelected());
    f.engine.touchMove(kv::Vec2(400, 400));
    EXPECT_FALSE(f.item->isSelected());
    f.engine.touchMove(kv::Vec2(250, 410));
    EXPECT_TRUE(f.item->isSelected());
    f.engine.touchUp(kv::Vec2(250, 410));
    EXPECT_FALSE(f.item->isSelected());
    EXPECT_EQ(f.activations, 1);
    EXPECT_TRUE(g_events.empty());  // the menu swallowed the touch

    // Released off the item: no activation.
    f.engine.touchDown(kv::Vec2(240, 400));
    f.engine.touchMove(kv::Vec2(240, 600));
    f.engine.touchUp(kv::Vec2(240, 600));
    EXPECT_EQ(f.activations, 1);

    // A touch that misses every item goes to the layer behind.
    f.engine.tap(20, 20);
    EXPECT_EQ(g_events, (std::vector<std::string>{"behind began", "behind ended"}));
    EXPECT_TRUE(f.engine.tapNode("button"));
    EXPECT_EQ(f.activations, 2);
}

TEST(Menu, DisabledItemsHiddenMenusAndDisabledMenusIgnoreTouches) {
    struct Case {
        const char* what;
        void (*apply)(MenuFixture&);
    };
    const Case cases[] = {
        {"disabled item", [](MenuFixture& f) { f.item->setEnabled(false); }},
        {"hidden item", [](MenuFixture& f) { f.item->setVisible(false); }},
        {"hidden menu", [](MenuFixture& f) { f.menu->setVisible(false); }},
        {"disabled menu", [](MenuFixture& f) { f.menu->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        MenuFixture f;
        c.apply(f);
        f.engine.tap(240, 400);
        EXPECT_EQ(f.activations, 0) << c.what;
        EXPECT_FALSE(f.item->isSelected()) << c.what;
        EXPECT_EQ(g_events, (std::vector<std::string>{"behind began", "behind ended"})) << c.what;
    }
}

} // namespace
