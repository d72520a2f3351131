// Touch routing (front-most first, swallowing, paused listeners) and menu touch rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DesktopKeys.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/support/Headless.h"

namespace {

// One log shared by every layer, so a single comparison checks both who heard an event and in
// which order. It outlives each test, so it has to be cleared before the events that count.
std::vector<std::string> g_events;

// A layer that claims every touch (when `claim`) and logs what it gets.
struct TouchLayer : kv::Layer {
    // Builds a layer that listens for touches from the start. It is returned autoreleased, so
    // callers add it to the tree and do not release it.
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
    // The answer decides the rest of the touch: a layer that returns false here hears neither the
    // moves nor the end.
    bool onTouchBegan(kv::Touch*, kv::Event*) override {
        g_events.push_back(getName() + " began");
        return claim;
    }
    void onTouchMoved(kv::Touch*, kv::Event*) override { g_events.push_back(getName() + " moved"); }
    void onTouchEnded(kv::Touch*, kv::Event*) override { g_events.push_back(getName() + " ended"); }
    // Only releases are logged, so a full press and release of a key leaves one line.
    void onKeyReleased(int code, kv::Event*) override {
        g_events.push_back(getName() + " key " + std::to_string(code));
    }
    // Returning true uses the wheel up and keeps it from layers further back. %g drops trailing
    // zeros, so 240.0 is logged as 240, the form the tests compare with.
    bool onMouseScroll(float dy, const kv::Vec2& at, kv::Event*) override {
        char line[64];
        std::snprintf(line, sizeof line, " wheel %g at %g,%g", dy, at.x, at.y);
        g_events.push_back(getName() + line);
        return claim;
    }
    // Read anew at each event, which lets a test change the answer while the scene runs.
    bool claim = true;
};

// Two taps on the same four layers: first the front layer takes everything, then it is switched
// off and the touch travels down through the other three.
TEST(TouchRouting, FrontMostFirstAndSwallowingStopsTheRest) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    TouchLayer* back = TouchLayer::make("back", true, true);
    TouchLayer* middle = TouchLayer::make("middle", true, false);  // claims but lets it through
    TouchLayer* refuser = TouchLayer::make("refuser", false, true);
    TouchLayer* front = TouchLayer::make("front", true, true);
    scene->addChild(back, 0);
    scene->addChild(middle, 1);
    // The 5 ranks the refuser only among the children of back. It is not weighed against the 1 of
    // middle, which sits one level higher in the tree.
    back->addChild(refuser, 5);  // a child of the back layer is drawn above it but below `middle`
    scene->addChild(front, 2);
    engine.run(scene);

    g_events.clear();
    engine.touchDown(kv::Vec2(10, 10));
    engine.touchMove(kv::Vec2(20, 20));
    engine.touchUp(kv::Vec2(20, 20));
    EXPECT_EQ(g_events, (std::vector<std::string>{"front began", "front moved", "front ended"}));

    // Now middle claims without swallowing, so the touch goes on. The refuser does swallow, but
    // that has no effect without a claim, and back still gets it. Only the two that claimed hear
    // the end.
    front->setTouchEnabled(false);
    g_events.clear();
    engine.tap(10, 10);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"middle began", "refuser began", "back began", "middle ended", "back ended"}));
}

// Both layers refuse the touch, so each one still listening logs a single "began" and no end. That
// makes the log a list of who was not paused.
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
    // Pausing the parent alone leaves its child listening, while a recursive pause silences both.
    const Case cases[] = {{false, {"child began"}}, {true, {}}};
    for (const Case& c : cases) {
        events->pauseEventListenersForTarget(parent, c.recursive);
        g_events.clear();
        engine.tap(10, 10);
        EXPECT_EQ(g_events, c.heard) << "recursive " << c.recursive;
        // Resuming with children in both cases brings the two layers back to the same state before
        // the next one.
        events->resumeEventListenersForTarget(parent, true);
    }
    g_events.clear();
    engine.tap(10, 10);
    EXPECT_EQ(g_events, (std::vector<std::string>{"child began", "parent began"}));

    // A layer that is not on the running scene hears nothing, keys included.
    TouchLayer* loose = TouchLayer::make("loose", true, true);
    // The loose layer would claim and swallow the tap and log the key if it were reached, so its
    // absence from the log shows that being enabled is not enough.
    loose->setKeypadEnabled(true);
    parent->setKeypadEnabled(true);
    g_events.clear();
    engine.tap(10, 10);
    engine.back();
    // The key line comes from the parent only, because the child never had its keypad switched on.
    EXPECT_EQ(g_events, (std::vector<std::string>{"child began", "parent began", "parent key 6"}));
}

// The dispatcher must cope with its listeners changing while it is calling one of them. The second
// tap shows that the removal lasts.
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
        // The touch is claimed by a listener that has just been removed, so the release half of
        // the tap must also get by without it.
        return true;
    };
    events->addEventListenerWithSceneGraphPriority(listener, scene);
    engine.tap(5, 5);
    engine.tap(5, 5);
    EXPECT_EQ(began, 1);
}

// The engine is declared first so that it exists before the constructor body makes any node, and
// is destroyed after the other members.
struct MenuFixture {
    kv::test::Headless engine;
    kv::Menu* menu = nullptr;
    kv::MenuItem* item = nullptr;
    // Fills the place behind the menu and claims every touch, so its log shows exactly what the
    // menu let through.
    TouchLayer* behind = nullptr;
    int activations = 0;
    MenuFixture() {
        kv::Scene* scene = kv::Scene::create();
        behind = TouchLayer::make("behind", true, true);
        scene->addChild(behind);
        // The callback holds this, so the fixture has to stay where it was built. The tests create
        // it as a local and pass it by reference.
        item = kv::MenuItem::create([this](kv::Ref*) { ++activations; });
        item->setContentSize(kv::Size(100, 50));
        item->setPosition(240, 400);  // covers x 190..290, y 375..425
        item->setName("button");
        menu = kv::Menu::createWithItem(item);
        scene->addChild(menu, 1);
        engine.run(scene);
        // Drops whatever was logged during the setup, so a test can compare the log without
        // clearing it first.
        g_events.clear();
    }
};

// The menu keeps a touch that began on its item wherever it goes, and the highlight follows the
// finger: x 400 is outside 190..290, while (250, 410) is inside again.
TEST(Menu, PressHighlightsMovingOffUnhighlightsReleaseInsideActivates) {
    MenuFixture f;
    f.engine.touchDown(kv::Vec2(240, 400));
    EXPECT_TRUE(f.item->isSelected());
    f.engine.touchMove(kv::Vec2(400, 400));
    EXPECT_FALSE(f.item->isSelected());
    f.engine.touchMove(kv::Vec2(250, 410));
    EXPECT_TRUE(f.item->isSelected());
    f.engine.touchUp(kv::Vec2(250, 410));
    // The release clears the highlight even though it activates the item.
    EXPECT_FALSE(f.item->isSelected());
    EXPECT_EQ(f.activations, 1);
    EXPECT_TRUE(g_events.empty());  // the menu swallowed the touch

    // Released off the item: no activation.
    f.engine.touchDown(kv::Vec2(240, 400));
    f.engine.touchMove(kv::Vec2(240, 600));
    f.engine.touchUp(kv::Vec2(240, 600));
    // The release at y 600 is above the item, which ends at 425, so the count stays at 1.
    EXPECT_EQ(f.activations, 1);

    // A touch that misses every item goes to the layer behind.
    f.engine.tap(20, 20);
    // The log has not been cleared since the fixture was built, so this also proves that the touch
    // released off the item never reached the layer behind.
    EXPECT_EQ(g_events, (std::vector<std::string>{"behind began", "behind ended"}));
    EXPECT_TRUE(f.engine.tapNode("button"));
    EXPECT_EQ(f.activations, 2);
}

// Switching off the item or the whole menu must do more than stop the activation: the touch has to
// pass through to the layer behind.
TEST(Menu, DisabledItemsHiddenMenusAndDisabledMenusIgnoreTouches) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing and get the
        // fixture as an argument.
        void (*apply)(MenuFixture&);
    };
    const Case cases[] = {
        {"disabled item", [](MenuFixture& f) { f.item->setEnabled(false); }},
        {"hidden item", [](MenuFixture& f) { f.item->setVisible(false); }},
        {"hidden menu", [](MenuFixture& f) { f.menu->setVisible(false); }},
        {"disabled menu", [](MenuFixture& f) { f.menu->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps one disabled or hidden part from affecting the next,
        // and its constructor empties the log.
        MenuFixture f;
        c.apply(f);
        f.engine.tap(240, 400);
        EXPECT_EQ(f.activations, 0) << c.what;
        EXPECT_FALSE(f.item->isSelected()) << c.what;
        EXPECT_EQ(g_events, (std::vector<std::string>{"behind began", "behind ended"})) << c.what;
    }
}

// Goes the whole way from a key's name to a listener, then checks the keys that the window keeps
// for itself.
TEST(DesktopInput, KeysByNameReachTheListenersAndTheWindowKeysSwitchFullScreen) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    TouchLayer* layer = TouchLayer::make("table", true, true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    engine.run(scene);
    // The window object is shared by the whole process, so its state is reset both before and
    // after the test.
    kv::DesktopWindow::shared().reset();

    struct Case {
        const char* name;
        int code;  // -1: no such key; 0: a real key nobody hears
    };
    const Case cases[] = {{"Space", kv::kKeySpace},
                          {"Return", kv::kKeyEnter},
                          {"Keypad Enter", kv::kKeyEnter},
                          {"1", kv::kKeyDigit1},
                          {"5", kv::kKeyDigit1 + 4},
                          {"Up", kv::kKeyUp},
                          {"Down", kv::kKeyDown},
                          {"=", kv::kKeyPlus},
                          {"-", kv::kKeyMinus},
                          {"M", kv::kKeyM},
                          {"H", kv::kKeyH},
                          {"P", kv::kKeyP},
                          {"Escape", kv::kKeyBack},
                          {"Backspace", kv::kKeyBack},
                          {"6", 0},
                          {"NoSuchKey", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(kv::keyCodeForName(c.name), c.code) << c.name;
        g_events.clear();
        // press reports whether the name is a key at all, not whether anyone heard it: "6" returns
        // true with an empty log, and "NoSuchKey" returns false.
        EXPECT_EQ(engine.loop().press(c.name), c.code >= 0) << c.name;
        std::vector<std::string> heard;
        if (c.code > 0) heard.push_back("table key " + std::to_string(c.code));
        EXPECT_EQ(g_events, heard) << c.name;
    }
    // F11 and Alt+Return switch full screen and reach no listener; the headless "window"
    // reports the change on the next frame.
    for (const char* key : {"F11", "Alt+Return"}) {
        // Read again for each key, since F11 changes the state and Alt+Return then has to change
        // it back.
        const bool before = kv::DesktopWindow::shared().state().fullScreen;
        g_events.clear();
        EXPECT_TRUE(engine.loop().press(key));
        engine.frames(1);
        EXPECT_TRUE(g_events.empty()) << key;
        EXPECT_EQ(kv::DesktopWindow::shared().state().fullScreen, !before) << key;
    }
    kv::DesktopWindow::shared().reset();
}

// The wheel has no position of its own, so it is routed to the last touch point. It goes from
// front to back until a layer returns true.
TEST(DesktopInput, WheelGoesFrontMostFirstToWhoeverUsesItAtTheLastTouch) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    TouchLayer* back = TouchLayer::make("back", true, true);
    TouchLayer* front = TouchLayer::make("front", false, true);  // hears the wheel, does not use it
    back->setMouseScrollEnabled(true);
    front->setMouseScrollEnabled(true);
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    engine.run(scene);

    g_events.clear();
    engine.loop().wheel(2);  // no touch yet: the design centre
    // The front layer hears the wheel but returns false, so it travels on to back. The 480 x 800
    // design has its centre at 240,400.
    EXPECT_EQ(g_events, (std::vector<std::string>{"front wheel 2 at 240,400", "back wheel 2 at 240,400"}));
    engine.tap(30, 70);
    front->claim = true;
    g_events.clear();
    engine.loop().wheel(-1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"front wheel -1 at 30,70"}));  // used: back hears nothing
    // Pausing a target covers its wheel listener too, so back hears the wheel although front would
    // still claim it.
    kv::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(front);
    g_events.clear();
    engine.loop().wheel(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"back wheel 1 at 30,70"}));
}

TEST(DesktopInput, LetterboxMapsTouchesThroughTheBarsAndExactFitStretches) {
    kv::test::Headless engine;
    kv::Director* d = kv::Director::getInstance();
    // ShowAll takes the smaller scale, min(1000 / 480, 600 / 800) = 0.75. That gives 360 x 600,
    // and the bars are (1000 - 360) / 2 = 320 wide.
    d->setFrameSize(1000, 600);  // the design (480 x 800) shows as 360 x 600, bars of 320 each side
    struct Case {
        kv::Director::ResolutionPolicy policy;
        kv::Vec2 view, design;
    };
    using P = kv::Director::ResolutionPolicy;
    // View y grows downwards and design y upwards. With ShowAll, (500, 300) gives x = (500 - 320)
    // / 0.75 = 240 and y = (600 - 300) / 0.75 = 400. On the bar, x = (140 - 320) / 0.75 = -240,
    // which is not clamped. ExactFit scales each axis alone: 500 * 480 / 1000 = 240.
    const Case cases[] = {
        {P::ShowAll, {320, 0}, {0, 800}},      {P::ShowAll, {680, 600}, {480, 0}},
        {P::ShowAll, {500, 300}, {240, 400}},  {P::ShowAll, {140, 300}, {-240, 400}},  // on a bar: off the design
        {P::ExactFit, {500, 300}, {240, 400}}, {P::ExactFit, {1000, 0}, {480, 800}},
    };
    for (const Case& c : cases) {
        d->setResolutionPolicy(c.policy);
        const kv::Vec2 got = d->convertToGL(c.view);
        EXPECT_NEAR(got.x, c.design.x, 0.01) << c.view.x << "," << c.view.y;
        EXPECT_NEAR(got.y, c.design.y, 0.01) << c.view.x << "," << c.view.y;
        // The way back must undo the first conversion, including for the point on the bar.
        const kv::Vec2 back = d->convertToUI(c.design);
        EXPECT_NEAR(back.x, c.view.x, 0.01);
        EXPECT_NEAR(back.y, c.view.y, 0.01);
    }
    d->setResolutionPolicy(P::ShowAll);
    const kv::Rect v = d->getViewportRect();
    EXPECT_EQ((std::vector<float>{v.origin.x, v.origin.y, v.size.width, v.size.height}),
              (std::vector<float>{320, 0, 360, 600}));
    // The director is a shared instance, so the policy and size are set explicitly at the end.
    // With a frame of 480 x 800, one view unit is one design unit.
    d->setResolutionPolicy(P::ExactFit);
    d->setFrameSize(480, 800);
}

// A change takes three steps: a request is stored, takeRequest hands it over, and report tells the
// listener what came of it. The test plays the part of the window that takes and reports.
TEST(DesktopInput, WindowRequestsKeepTheMinimumSizeAndReportOnlyChanges) {
    kv::DesktopWindow& w = kv::DesktopWindow::shared();
    w.reset();
    std::vector<kv::WindowState> heard;
    w.setListener([&](const kv::WindowState& s) { heard.push_back(s); });
    w.request(kv::WindowState{100, 900, false});
    kv::WindowState taken;
    ASSERT_TRUE(w.takeRequest(taken));
    // The width of 100 is raised to the minimum of 240, while the height of 900 is kept.
    EXPECT_EQ(taken, (kv::WindowState{240, 900, false}));
    // A request is handed out once, so asking again finds nothing.
    EXPECT_FALSE(w.takeRequest(taken));
    w.report(taken);
    w.report(taken);  // no change, no call
    // Toggling only files another request, so the listener hears nothing until it has been taken
    // and reported.
    w.toggleFullScreen();
    ASSERT_TRUE(w.takeRequest(taken));
    w.report(taken);
    // The first report and the toggled one make two calls, as the repeated report adds none.
    // ASSERT guards the reads of heard[1] below.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[1].fullScreen);
    // The toggle changes the full-screen flag alone and carries the width of 240 along.
    EXPECT_EQ(heard[1].width, 240);
    w.reset();
}

}  // namespace
