// The banner against a server that misbehaves in every way we know of: the game keeps its
// frames, leaving a screen or quitting never waits for a transfer, nothing broken stays on
// disk, and whatever is shown stays inside the banner box.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/promo/DownloadClient.h"
#include "Classes/promo/PromoHost.h"
#include "Classes/promo/RecommendInfo.h"
#include "Classes/promo/RecommendLayer.h"
#include "PromoTestEnv.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/http/LoopbackHttpServer.h"

using kv::test::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kFeedPath = "/AdvertiseInterface/request";
const char* const kPicturePath = "/img/banner.png";

// Bounds far above what a healthy run takes and far below the transfers they guard against
// (a 30 s time-out, a body that never ends), so a loaded machine does not trip them.
constexpr auto kNoWait = std::chrono::seconds(3);

// A PNG whose header announces 20000 x 20000 pixels (1.6 GB once decoded) with a token body.
std::string hugePictureHeader() {
    std::string png = promo_test::pngPicture(1, 1);
    const unsigned char side[4] = {0x00, 0x00, 0x4E, 0x20};  // 20000, big-endian
    for (int at : {16, 20}) png.replace(at, 4, reinterpret_cast<const char*>(side), 4);
    return png;
}

Response slow(std::string body) {  // ten bytes a second
    Response r(200, std::move(body));
    r.pieceBytes = 1;
    r.pieceDelayMs = 100;
    return r;
}
Response endless(std::string body, int delayMs = 0) {
    Response r(200, std::move(body));
    r.endless = true;
    r.pieceDelayMs = delayMs;
    return r;
}
Response cut(std::string body, long bytes, bool announceLength) {
    Response r(200, std::move(body));
    r.cutAfterBytes = bytes;
    r.sendLength = announceLength;
    return r;
}

enum class End {
    AttemptFails,  // the picture (or feed) is refused, then the screen is left
    Refused,       // the picture is refused for its kind or size and remembered
    Shown,         // the picture is shown, then the screen is left
    LeaveMidway,   // the screen is left while the transfer runs
    QuitMidway,    // the game quits while the transfer runs
};

struct Row {
    const char* name;
    std::function<Response(const std::string& pictureUrl)> feed;
    Response picture;
    End end;
    std::vector<std::string> filesAfter;
    kv::Rect box;  // End::Shown: where the picture is drawn
};

class HostileServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        promo_test::enterPromoWorld(scratch.dir(), server.url(""));
    }
    void TearDown() override {
        promo_test::leavePromoWorld();
        DownloadClient::waitForWorkers(std::chrono::seconds(5));
    }

    static void closeGame() {
        kv::Director::destroyInstance();
        kv::MainThreadQueue::shared().drain();
        kv::TextureCache::shared().removeAllTextures();
        kv::AutoreleasePool::shared().drain();
    }
    // One frame, as the game runs it, timed.
    void frame() {
        const auto start = Clock::now();
        kv::Director::getInstance()->mainLoop(1.0f / 60);
        kv::Clock::advance(1.0 / 60);
        slowestFrame = std::max(slowestFrame, Clock::now() - start);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // let real time pass
    }
    bool runUntil(const std::function<bool()>& done) {
        return promo_test::waitFor(
            done, [this] { frame(); }, std::chrono::seconds(20));
    }

    std::string feedFor(const std::string& pictureUrl) const {
        return "<ad><clickurl>http://example.com/app</clickurl><imageurl>" + pictureUrl + "</imageurl></ad>";
    }

    promo_test::ScratchDir scratch;
    LoopbackHttpServer server;
    Clock::duration slowestFrame{};
};

TEST_F(HostileServerTest, NoMisbehaviourFreezesTheGameLeavesBrokenFilesOrBreaksTheBox) {
    const std::string picture = promo_test::pngPicture(120, 40);
    auto goodFeed = [this](const std::string& url) { return Response(200, feedFor(url)); };
    const std::string html = "<html><body><h1>Service Unavailable</h1></body></html>";
    const std::vector<std::string> cacheOnly = {"xml.text"};
    const std::vector<std::string> cacheAndRefusal = {"xml.text", "xml.text.refused"};

    const Row rows[] = {
        {"slow body", goodFeed, slow(picture), End::LeaveMidway, cacheOnly, {}},
        {"never-ending body", goodFeed, endless(picture), End::AttemptFails, cacheOnly, {}},
        {"huge picture dimensions", goodFeed, Response(200, hugePictureHeader()), End::Refused, cacheAndRefusal, {}},
        {"HTML instead of a picture", goodFeed, Response(200, html), End::Refused, cacheAndRefusal, {}},
        {"503 with HTML",
         [&](const std::string&) { return Response(503, html); },
         Response(200, picture),
         End::AttemptFails,
         {},
         {}},
        {"truncated transfer",
         goodFeed,
         cut(picture, long(picture.size() / 2), true),
         End::AttemptFails,
         cacheOnly,
         {}},
        {"truncated, no length",
         goodFeed,
         cut(picture, long(picture.size() / 2), false),
         End::AttemptFails,
         cacheOnly,
         {}},
        {"quit mid-transfer (feed)",
         [&](const std::string&) { return endless("<ad>", 100); },
         Response(200, picture),
         End::QuitMidway,
         {},
         {}},
        {"quit mid-transfer (picture)", goodFeed, slow(picture), End::QuitMidway, cacheOnly, {}},
        {"tall picture",
         goodFeed,
         Response(200, promo_test::pngPicture(480, 800)),
         End::Shown,
         {"banner.png", "xml.text"},
         kv::Rect(0, 0, 48, 80)},
        {"wide picture",
         goodFeed,
         Response(200, promo_test::pngPicture(1024, 100)),
         End::Shown,
         {"banner.png", "xml.text"},
         kv::Rect(0, 0, 480, 46.875f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::remove(scratch.file("xml.text").c_str());
        std::remove(scratch.file("banner.png").c_str());
        std::remove(scratch.file("xml.text.refused").c_str());
        RecommendInfo::resetRetries();
        server.clearRequests();
        const std::string pictureUrl = server.url(kPicturePath);
        server.route(kFeedPath, row.feed(pictureUrl));
        server.route(kPicturePath, row.picture);
        slowestFrame = {};

        // A home screen with the chooser pushed over it; the chooser carries the banner.
        kv::Director* director = kv::Director::getInstance();
        director->runWithScene(kv::Scene::create());
        kv::Scene* chooser = kv::Scene::create();
        RecommendLayer* banner = RecommendLayer::create();
        banner->getCurAppInfo();
        chooser->addChild(banner, 1);
        director->pushScene(chooser);
        frame();

        const bool feedFails = row.filesAfter.empty();
        const char* watched = feedFails ? kFeedPath : kPicturePath;
        const std::string watchedKey = feedFails ? server.url(kFeedPath) : pictureUrl;
        switch (row.end) {
        case End::AttemptFails:
            ASSERT_TRUE(runUntil([&] { return RecommendInfo::retryDelayFor(watchedKey) > 0; }));
            break;
        case End::Refused:
            ASSERT_TRUE(runUntil([&] { return promo_test::exists(scratch.file("xml.text.refused")); }));
            EXPECT_EQ(RecommendInfo::retryDelayFor(watchedKey), 0);  // never asked for again, not later
            break;
        case End::Shown: ASSERT_TRUE(runUntil([&] { return banner->isVisible() && banner->getBannerSprite(); })); break;
        case End::LeaveMidway:
        case End::QuitMidway:
            ASSERT_TRUE(runUntil([&] { return !server.requestsFor(watched).empty(); }));
            for (int i = 0; i < 30; ++i) frame();  // the transfer is well under way
            break;
        }
        const kv::Rect box = banner->bannerBox();
        if (row.end == End::Shown) {
            EXPECT_FLOAT_EQ(box.origin.x, row.box.origin.x);
            EXPECT_FLOAT_EQ(box.origin.y, row.box.origin.y);
            EXPECT_FLOAT_EQ(box.size.width, row.box.size.width);
            EXPECT_FLOAT_EQ(box.size.height, row.box.size.height);
        } else {
            EXPECT_FALSE(banner->isVisible());
            EXPECT_EQ(box.size.width, 0);
        }

        const auto leaving = Clock::now();
        if (row.end == End::QuitMidway) {
            closeGame();  // what the way out does
            DownloadClient::cancelAll();
            DownloadClient::waitForWorkers(std::chrono::milliseconds(500));
        } else {
            director->popScene();  // back to the home screen: the chooser and its banner go
            frame();
            kv::AutoreleasePool::shared().drain();
        }
        EXPECT_LT(Clock::now() - leaving, kNoWait);
        EXPECT_LT(slowestFrame, kNoWait);
        closeGame();

        // Once the workers have wound down, only whole files remain.
        EXPECT_TRUE(DownloadClient::waitForWorkers(kNoWait));
        EXPECT_EQ(promo_test::listDir(scratch.dir()), row.filesAfter);
        if (feedFails) {
            EXPECT_TRUE(server.requestsFor(kPicturePath).empty());
        }
    }
}

TEST_F(HostileServerTest, AnErrorAnswerKeepsTheCacheAndTheFeedIsAskedAgainOnlyAfterAPause) {
    const std::string feedUrl = server.url(kFeedPath);
    server.route(kFeedPath, Response(503, "<html><body>busy</body></html>"));
    // A stale cache is replaced from the server; a fresh one is never overwritten by an error.
    auto newBanner = [] {
        kv::Scene* scene = kv::Scene::create();
        RecommendLayer* banner = RecommendLayer::create();
        banner->getCurAppInfo();
        scene->addChild(banner);
        kv::Director* d = kv::Director::getInstance();
        if (d->getRunningScene())
            d->replaceScene(scene);
        else
            d->runWithScene(scene);
        return banner;
    };
    newBanner();
    ASSERT_TRUE(runUntil([&] { return RecommendInfo::retryDelayFor(feedUrl) == 20; }));
    EXPECT_FALSE(promo_test::exists(scratch.file("xml.text")));

    newBanner();  // another screen within the pause: no request
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(server.requestsFor(kFeedPath).size(), 1u);

    kv::Clock::advance(20);
    server.route(kFeedPath, Response(200, feedFor(server.url(kPicturePath))));
    server.route(kPicturePath, Response(200, promo_test::pngPicture(120, 40)));
    RecommendLayer* banner = newBanner();
    ASSERT_TRUE(runUntil([&] { return banner->isVisible(); }));
    EXPECT_EQ(server.requestsFor(kFeedPath).size(), 2u);
    EXPECT_EQ(RecommendInfo::retryDelayFor(feedUrl), 0);
    const std::string cached = promo_test::readFile(scratch.file("xml.text"));
    EXPECT_NE(cached.find("<clickurl>http://example.com/app</clickurl>"), std::string::npos);

    // An error page kept in the cache by an older version is dropped and fetched again.
    promo_test::writeFile(scratch.file("xml.text"), "<html><body>busy</body></html>");
    newBanner();
    EXPECT_TRUE(runUntil([&] { return server.requestsFor(kFeedPath).size() == 3u; }));
}

// A picture refused for its size is remembered: later banners, with the feed from the cache or the
// server naming it again, never fetch it; once the feed names another picture, that one is fetched
// and shown and the refusal is forgotten.
TEST_F(HostileServerTest, ARefusedPictureIsNotFetchedAgainUntilTheFeedNamesAnother) {
    auto newBanner = [] {
        kv::Scene* scene = kv::Scene::create();
        RecommendLayer* banner = RecommendLayer::create();
        banner->getCurAppInfo();
        scene->addChild(banner);
        kv::Director* d = kv::Director::getInstance();
        if (d->getRunningScene())
            d->replaceScene(scene);
        else
            d->runWithScene(scene);
        return banner;
    };
    const char* const kOther = "/img/other.png";
    server.route(kFeedPath, Response(200, feedFor(server.url(kPicturePath))));
    server.route(kPicturePath, Response(200, promo_test::pngPicture(4097, 2)));
    server.route(kOther, Response(200, promo_test::pngPicture(480, 80)));
    newBanner();
    ASSERT_TRUE(runUntil([&] { return promo_test::exists(scratch.file("xml.text.refused")); }));
    const std::string remembered = promo_test::readFile(scratch.file("xml.text.refused"));
    EXPECT_NE(remembered.find(" " + server.url(kPicturePath)), std::string::npos) << remembered;
    EXPECT_EQ(RecommendInfo::retryDelayFor(server.url(kPicturePath)), 0);

    RecommendInfo::resetRetries();
    for (int visit = 0; visit < 2; ++visit) {
        if (visit == 1) std::remove(scratch.file("xml.text").c_str());  // the server is asked again
        RecommendLayer* banner = newBanner();
        for (int i = 0; i < 90; ++i) frame();
        kv::Clock::advance(60);  // the banner's refreshes come and go
        for (int i = 0; i < 90; ++i) frame();
        EXPECT_FALSE(banner->isVisible()) << visit;
    }
    EXPECT_EQ(server.requestsFor(kPicturePath).size(), 1u);

    std::remove(scratch.file("xml.text").c_str());
    server.route(kFeedPath, Response(200, feedFor(server.url(kOther))));
    RecommendLayer* banner = newBanner();
    ASSERT_TRUE(runUntil([&] { return banner->isVisible(); }));
    EXPECT_EQ(server.requestsFor(kOther).size(), 1u);
    EXPECT_FALSE(promo_test::exists(scratch.file("xml.text.refused")));
    closeGame();
}

}  // namespace
