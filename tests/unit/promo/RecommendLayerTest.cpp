/*
 * Puts a RecommendLayer on a running scene and checks when its banner appears, which touches it
 * takes and which links it opens. Offer and picture come either from files written to the scratch
 * folder beforehand or from the loopback server. Tests advance Director frames until the sprite is
 * on screen, then send taps through the event dispatcher and compare the links collected in
 * opened. A tap made before the banner is showing would prove nothing, so the wait comes first.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Classes/promo/PromoHost.h"
#include "Classes/promo/RecommendInfo.h"
#include "Classes/promo/RecommendLayer.h"
#include "PromoTestEnv.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/base/String.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/host/FakeHost.h"
#include "tests/support/http/LoopbackHttpServer.h"

using kv::test::LoopbackHttpServer;
using promo_test::writeFile;

namespace {

class RecommendLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("/img/banner1.png", LoopbackHttpServer::Response(200, promo_test::pngPicture(120, 40)));
        server.route("/AdvertiseInterface/request", [this](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Response(200, offer("market://details?id=com.example.other"));
        });
        ASSERT_TRUE(server.start());
        promo_test::enterPromoWorld(scratch.dir(), server.url(""));
        // Links the banner opens are collected here in order, so a test can check both their
        // number and their text.
        PromoHost::shared().openURL = [this](const std::string& url) { opened.push_back(url); };
    }
    void TearDown() override { promo_test::leavePromoWorld(); }

    // The picture address is the same in each offer, so a test that writes banner1.png to the
    // scratch folder makes the picture count as already downloaded.
    std::string offer(const std::string& click) const {
        return "<ad><clickurl>" + click + "</clickurl><imageurl>" + server.url("/img/banner1.png") + "</imageurl></ad>";
    }
    // A screen with the banner on it, as the home screen builds it.
    RecommendLayer* showScreen() {
        kv::Scene* scene = kv::Scene::create();
        RecommendLayer* banner = RecommendLayer::create();
        // The ASSERT macros of gtest only work in functions returning void, so this helper throws
        // to fail the test.
        if (!scene || !banner) throw std::runtime_error("the banner's screen could not be made");
        banner->getCurAppInfo();
        scene->addChild(banner, 3);
        kv::Director::getInstance()->runWithScene(scene);
        EXPECT_FALSE(banner->isVisible());  // hidden until a picture has loaded
        frame();
        return banner;
    }
    void frame(float dt = 0.1f) { kv::Director::getInstance()->mainLoop(dt); }
    bool runUntil(const std::function<bool()>& done) {
        return promo_test::waitFor(done, [this] { frame(); });
    }
    // Time here is the sum of frame steps, not real waiting: 20.5 seconds are about 205 frames of
    // 0.1.
    void runSeconds(float s) {
        for (float t = 0; t < s; t += 0.1f) frame();
    }
    static bool onScreen(RecommendLayer* banner) {
        // A visible layer is not enough: the sprite must also exist and hang on the banner, since
        // it can be taken off while the layer stays.
        return banner->isVisible() && banner->getBannerSprite() && banner->getBannerSprite()->getParent() == banner;
    }
    void tap(float x, float y) {
        kv::EventDispatcher* d = kv::Director::getInstance()->getEventDispatcher();
        d->dispatchTouchBegan(1, kv::Vec2(x, y));
        d->dispatchTouchEnded(1, kv::Vec2(x, y));
    }

    promo_test::ScratchDir scratch;
    LoopbackHttpServer server;
    std::vector<std::string> opened;
};

TEST_F(RecommendLayerTest, CachedOfferWithItsPictureShowsWithoutAnyTransfer) {
    writeFile(scratch.file("xml.text"), offer("http://example.com/app"));
    // The size decides the position expected below: the centre of a 120 by 40 picture in the
    // corner is at 60, 20.
    writeFile(scratch.file("banner1.png"), promo_test::pngPicture(120, 40));
    RecommendLayer* banner = showScreen();
    ASSERT_TRUE(runUntil([&] { return onScreen(banner); }));
    EXPECT_EQ(server.requestCount(), 0u);
    // Lower-left corner of the picture at the screen's origin.
    EXPECT_FLOAT_EQ(banner->getBannerSprite()->getPositionX(), 60);
    EXPECT_FLOAT_EQ(banner->getBannerSprite()->getPositionY(), 20);
    EXPECT_TRUE(banner->getisloadFinished());
}

TEST_F(RecommendLayerTest, MissingPictureAppearsOnceDownloadedAndATouchInsideOpensTheLinkOnce) {
    RecommendLayer* banner = showScreen();
    ASSERT_TRUE(runUntil([&] { return onScreen(banner); }));
    EXPECT_EQ(server.requestsFor("/AdvertiseInterface/request").size(), 1u);
    EXPECT_EQ(server.requestsFor("/img/banner1.png").size(), 1u);
    EXPECT_TRUE(promo_test::exists(scratch.file("banner1.png")));

    tap(200, 300);  // outside the 120 x 40 picture
    // This point is just past the right edge at 120 but at a height inside the picture, so only
    // the width can rule it out.
    tap(121, 20);
    EXPECT_TRUE(opened.empty());
    tap(100, 30);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.other"});
}

TEST_F(RecommendLayerTest, OnlyWebAndStoreLinksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"http://example.com/a", true},
        {"HTTPS://example.com/", true},
        {"market://details?id=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://x#Intent;end", false},
        {"http:", false},
        {"", false},
        {"example.com/app", false},
    };
    for (const Case& c : cases) EXPECT_EQ(RecommendLayer::isOpenableLink(c.url), c.opens) << c.url;

    // An offer with a refused link is still shown; only the opening is withheld. Waiting for the
    // picture puts the tap at 10, 10 inside a showing banner, so the empty list is down to the
    // link.
    writeFile(scratch.file("xml.text"), offer("file:///etc/passwd"));
    writeFile(scratch.file("banner1.png"), promo_test::pngPicture(120, 40));
    RecommendLayer* banner = showScreen();
    ASSERT_TRUE(runUntil([&] { return onScreen(banner); }));
    tap(10, 10);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RecommendLayerTest, TheShownBannerAloneTakesTouchesInItsBoxAndNoneWhileAnOverlayIsOpen) {
    // A screen that counts the touches reaching it, with the banner on it as the home screen has.
    struct Screen : kv::Layer {
        int touches = 0;
        bool onTouchBegan(kv::Touch*, kv::Event*) override {
            ++touches;
            return false;
        }
    };
    writeFile(scratch.file("xml.text"), offer("http://example.com/app"));
    writeFile(scratch.file("banner1.png"), promo_test::pngPicture(120, 40));
    Screen* screen = new Screen();
    screen->init();
    // The pool takes over the reference from new, and the scene's own reference then keeps the
    // screen alive for the steps below.
    screen->autorelease();
    screen->setTouchEnabled(true);
    RecommendLayer* banner = RecommendLayer::create();
    banner->getCurAppInfo();
    screen->addChild(banner, 3);
    kv::Scene* scene = kv::Scene::create();
    ASSERT_NE(scene, nullptr);
    scene->addChild(screen);
    kv::Director::getInstance()->runWithScene(scene);
    ASSERT_TRUE(runUntil([&] { return onScreen(banner); }));
    kv::EventDispatcher* events = kv::Director::getInstance()->getEventDispatcher();

    struct Step {
        const char* what;
        std::function<void()> before;
        float x, y;
        size_t opened;
        int screenTouches;
    };
    // Both numbers are running totals, and each pause lasts until the next step resumes it, so the
    // order of steps matters. Opened links go 1, 1, 1, 2, 2, 3, while the screen's touches go from
    // 0 to 1 at the second step and stay there. With false only the screen's own listeners are
    // paused, not its children's, yet the banner must keep quiet then too.
    const Step steps[] = {
        {"on the banner: the banner's alone", [] {}, 100, 30, 1, 0},
        {"beside it: the screen's", [] {}, 300, 30, 1, 1},
        {"quit dialog open (the screen holds its input)", [&] { events->pauseEventListenersForTarget(screen, false); },
         100, 30, 1, 1},
        {"dialog closed", [&] { events->resumeEventListenersForTarget(screen, false); }, 100, 30, 2, 1},
        {"settings open (the table holds its whole tree)", [&] { events->pauseEventListenersForTarget(screen, true); },
         100, 30, 2, 1},
        {"settings closed", [&] { events->resumeEventListenersForTarget(screen, true); }, 100, 30, 3, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.before();
        tap(step.x, step.y);
        EXPECT_EQ(opened.size(), step.opened);
        EXPECT_EQ(screen->touches, step.screenTouches);
    }
}

TEST_F(RecommendLayerTest, GoingOfflineTakesTheBannerOffAndItReturnsWhenOnline) {
    struct Shown : RecommendLayerDelegate {
        int count = 0;
        kv::Node* last = nullptr;
        void recommendLayerDidShow(kv::Node* t) override {
            ++count;
            last = t;
        }
    } shown;
    writeFile(scratch.file("xml.text"), offer("http://example.com/app"));
    writeFile(scratch.file("banner1.png"), promo_test::pngPicture(120, 40));
    kv::FakeHost host("com/brenvaro/games/kestravane/KestravaneAnd");
    host.answerInt("checkCon", 1).install();
    RecommendLayer* banner = showScreen();
    kv::Node* screenTarget = kv::Node::create();
    banner->setTarget(screenTarget);
    // The delegate is set after showScreen has run a frame, so an earlier showing would go
    // uncounted; hence the check for at least 1 below.
    banner->setDelegate(&shown);
    ASSERT_TRUE(runUntil([&] { return onScreen(banner); }));

    host.answerInt("checkCon", 0);
    // Refreshes come 20 seconds apart in frame time; the extra half second leaves room for
    // rounding in the 0.1 steps. The sprite must then be gone from the banner's children, not
    // merely hidden.
    runSeconds(20.5f);
    EXPECT_EQ(banner->getChildrenCount(), 0u);
    tap(10, 10);
    EXPECT_TRUE(opened.empty());

    host.answerInt("checkCon", 1);
    runSeconds(60.5f);  // a pending picture is asked for again every third refresh
    ASSERT_TRUE(runUntil([&] { return onScreen(banner); }));
    EXPECT_GE(shown.count, 1);
    EXPECT_EQ(shown.last, screenTarget);
    // Offer and picture were on disk from the start, so coming back online needs no transfer.
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
