/*
 * Drives RecommendInfo against a loopback HTTP server and a scratch folder, checking how it
 * obtains an offer, caches it and fetches the offer's picture. Feeds come from newFeed, which ties
 * each to a Recorder that counts delegate calls. Network results arrive only while Director frames
 * run, so tests wait for them with runUntil, whereas cached results are expected within the call
 * itself. Expiry and retry pauses are reached by moving kv::Clock instead of waiting.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <iterator>
#include <string>
#include <utime.h>

#include "Classes/promo/PromoHost.h"
#include "Classes/promo/RecommendInfo.h"
#include "PromoTestEnv.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Settings.h"
#include "engine/base/String.h"
#include "engine/scene/Director.h"
#include "tests/support/host/FakeHost.h"
#include "tests/support/http/LoopbackHttpServer.h"

using kv::test::LoopbackHttpServer;
using promo_test::exists;
using promo_test::readFile;
using promo_test::writeFile;

namespace {

const char* const kRequestPath = "/AdvertiseInterface/request";

// An empty argument leaves its element out altogether, which is how the tests build an answer that
// lacks a link.
std::string feedXml(const std::string& click, const std::string& image) {
    std::string xml = "<ad>";
    if (!click.empty()) xml += "<clickurl>" + click + "</clickurl>";
    if (!image.empty()) xml += "<imageurl>" + image + "</imageurl>";
    return xml + "<other>ignored</other></ad>";
}

struct Recorder : RecommendInfoDelegate {
    int requests = 0, checks = 0;
    kv::Ref* lastOffer = nullptr;
    RecommendInfo* feed = nullptr;
    bool checkPicture = false;  // answer an offer by asking for its picture, as the banner does
    void recommendInfoRequestSucess(kv::Ref* object) override {
        ++requests;
        lastOffer = object;
        // This calls back into the feed from its own notification, so for a cached offer the
        // picture check starts before requestRecommendInfo has returned.
        if (checkPicture) feed->requestCheckRecommendInfo(app(feed));
    }
    void recommendInfoCheckSucess(kv::Ref* object) override {
        ++checks;
        EXPECT_EQ(object, nullptr);
    }
    // Gives the first entry of the apps array, or null when the dictionary, the array or the entry
    // is absent.
    static kv::Dictionary* app(RecommendInfo* f) {
        kv::Dictionary* info = f->getInfoDict();
        kv::Array* apps = info ? info->arrayForKey("apps") : nullptr;
        return apps && apps->count() ? dynamic_cast<kv::Dictionary*>(apps->objectAtIndex(0)) : nullptr;
    }
};

class RecommendInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("/img/banner1.png", LoopbackHttpServer::Response(200, picture));
        server.route(kRequestPath, [this](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Response(200, feedXml(server.url("/go"), server.url("/img/banner1.png")));
        });
        ASSERT_TRUE(server.start());
        promo_test::enterPromoWorld(scratch.dir(), server.url(""));
    }
    void TearDown() override {
        for (RecommendInfo* f : feeds) f->release();
        promo_test::leavePromoWorld();
    }

    RecommendInfo* newFeed(Recorder* rec) {
        RecommendInfo* f = RecommendInfo::create();
        // The extra reference keeps the feed alive over the frames a test runs; TearDown releases
        // it before the promo surroundings are taken down.
        f->retain();
        feeds.push_back(f);
        f->setDelegate(rec);
        rec->feed = f;
        return f;
    }
    // Runs frames until `done` holds (or a generous limit passes).
    bool runUntil(const std::function<bool()>& done) {
        return promo_test::waitFor(done, [] { kv::Director::getInstance()->mainLoop(0.1f); });
    }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) kv::Director::getInstance()->mainLoop(0.1f);
    }
    std::string cache() const { return scratch.file("xml.text"); }

    const std::string picture = promo_test::pngPicture(120, 40);
    promo_test::ScratchDir scratch;
    LoopbackHttpServer server;
    std::vector<RecommendInfo*> feeds;
};

TEST_F(RecommendInfoTest, FirstRequestGoesToTheServerAndIsCachedThenServedFromTheCache) {
    Recorder rec;
    RecommendInfo* feed = newFeed(&rec);
    feed->requestRecommendInfo();
    feed->requestRecommendInfo();  // ignored while the first is loading
    EXPECT_TRUE(feed->getisLoadingFeed() || rec.requests == 0);
    ASSERT_TRUE(runUntil([&] { return rec.requests == 1; }));
    // A second transfer, had the repeated call started one, gets a few frames to show up in the
    // count below.
    runFrames(3);

    auto sent = server.requestsFor(kRequestPath);
    ASSERT_EQ(sent.size(), 1u);
    // The whole query is compared as one string, so the order of parameters matters. The last
    // value is read from kv::Clock after the request, so the clock must still show the time the
    // query was built with.
    const std::string expectedQuery = "a=284&wh=480_80&p=android&o=DeviceIDNULL&m=live&c=DeviceIDNULL&l=languagenull"
                                      "&w=480&h=80&n=-1&v=1.0.0.0&v2=1.0&t=" +
                                      std::to_string(kv::Clock::now());
    EXPECT_EQ(sent[0].query, expectedQuery);
    EXPECT_EQ(rec.lastOffer, feed->getInfoDict());
    kv::Dictionary* app = Recorder::app(feed);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->valueForKey("clickurl")->str(), server.url("/go"));
    EXPECT_EQ(app->valueForKey("iconName")->str(), scratch.dir() + "banner1.png");
    EXPECT_NE(readFile(cache()).find("<clickurl>" + server.url("/go") + "</clickurl>"), std::string::npos);

    // A second feed object of the same run: built from the cache, during the call itself.
    Recorder again;
    RecommendInfo* cached = newFeed(&again);
    cached->requestRecommendInfo();
    EXPECT_EQ(again.requests, 1);
    EXPECT_FALSE(cached->getisLoadingFeed());
    EXPECT_EQ(Recorder::app(cached)->valueForKey("imageurl")->str(), server.url("/img/banner1.png"));
    EXPECT_EQ(server.requestsFor(kRequestPath).size(), 1u);
}

// The two ages lie an hour on either side of the limit: 47 hours are 169200 seconds, 48 are 172800
// and 49 are 176400. Cached and served links differ, so the final clickurl tells which source was
// used.
TEST_F(RecommendInfoTest, CacheIsUsedFor48HoursThenReplacedFromTheServer) {
    struct Case {
        long ageHours;
        bool fromCache;
    };
    for (const Case c : {Case{47, true}, Case{49, false}}) {
        SCOPED_TRACE(c.ageHours);
        // The file is stamped with the real time, so its age is made by setting the program's
        // clock ahead. Writing it anew in each pass also replaces what the previous pass left
        // there.
        writeFile(cache(), feedXml("http://cached/", "http://cached/img/old.png"));
        kv::Clock::set(std::time(nullptr) + c.ageHours * 3600);
        server.clearRequests();
        Recorder rec;
        RecommendInfo* feed = newFeed(&rec);
        feed->requestRecommendInfo();
        EXPECT_EQ(rec.requests, c.fromCache ? 1 : 0);  // a cache hit answers at once
        ASSERT_TRUE(runUntil([&] { return rec.requests == 1 && !feed->getisLoadingFeed(); }));
        runFrames(2);
        EXPECT_EQ(server.requestsFor(kRequestPath).size(), c.fromCache ? 0u : 1u);
        EXPECT_EQ(Recorder::app(feed)->valueForKey("clickurl")->str(),
                  c.fromCache ? "http://cached/" : server.url("/go"));
    }
}

TEST_F(RecommendInfoTest, AnswersWithoutBothLinksGiveNoOffer) {
    const std::string answers[] = {
        feedXml("", "http://h/img/a.png"),  // no clickurl
        feedXml("http://h/", ""),           // no imageurl
        "<ad><clickurl></clickurl><imageurl/></ad>",
        "<ad><inner><clickurl>http://h/</clickurl><imageurl>http://h/i/a.png</imageurl></inner></ad>",  // not direct
                                                                                                        // children
        "not xml at all",
    };
    for (const std::string& answer : answers) {
        SCOPED_TRACE(answer);
        Recorder rec;
        RecommendInfo* feed = newFeed(&rec);
        tinyxml2::XMLDocument doc;
        // Text that is no XML leaves the document without a root element, and it is handed over
        // all the same, so createRecommendInfo has to cope with that.
        doc.Parse(answer.c_str());
        feed->createRecommendInfo(&doc);
        EXPECT_EQ(feed->getInfoDict(), nullptr);
        EXPECT_EQ(rec.requests, 0);
    }
    // The same through the server: the fetch ends, nothing is offered.
    server.route(kRequestPath, LoopbackHttpServer::Response(200, feedXml("", "http://h/img/a.png")));
    Recorder rec;
    RecommendInfo* feed = newFeed(&rec);
    feed->requestRecommendInfo();
    // No offer callback is expected, so the end of the fetch is read from the server's count and
    // the loading flag together. A total of exactly 1 also shows that the feeds above sent
    // nothing.
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 1 && !feed->getisLoadingFeed(); }));
    runFrames(3);
    EXPECT_EQ(feed->getInfoDict(), nullptr);
    EXPECT_EQ(rec.requests, 0);
}

TEST_F(RecommendInfoTest, PictureNamesFromTheFeedAreReducedToPlainLocalNames) {
    struct Case {
        const char* imageurl;
        const char* name;  // "" = no local picture
    };
    // Slashes in the query must not count: banner1.png?v=2/../../x gives banner1.png, not x.
    // Percent signs, backslashes and spaces become underscores, so a%2F..%2Fb.png turns into the
    // single name a_2F.._2Fb.png. Names that are empty or start with a dot are refused, and so are
    // reserved ones; XML.TEXT.tmp shows that a change of case or an added suffix does not make
    // xml.text acceptable.
    const Case cases[] = {
        {"http://h/img/banner1.png", "banner1.png"},
        {"http://h/img/banner1.png?v=2/../../x", "banner1.png"},
        {"http://h/img/a%2F..%2Fb.png", "a_2F.._2Fb.png"},
        {"http://h/img/a\\..\\b c.png", "a_.._b_c.png"},
        {"http://h/img/", ""},
        {"http://h/img/..", ""},
        {"http://h/img/.", ""},
        {"http://h/img/.profile", ""},
        {"http://h/xml.text", ""},
        {"http://h/XML.TEXT.tmp", ""},
        {"http://h/GameData_1_0_0_3.xml", ""},
        {"http://h/UserDefault.txt", ""},
        {"http://h/state.xml", ""},
        {"banner.png", ""},
        {"/banner.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RecommendInfo::safePictureName(c.imageurl), c.name) << c.imageurl;
    EXPECT_EQ(RecommendInfo::safePictureName("http://h/" + std::string(101, 'a')), "");

    // A hostile feed gets no local file at all, so nothing is downloaded.
    Recorder rec;
    RecommendInfo* feed = newFeed(&rec);
    tinyxml2::XMLDocument doc;
    // The link ends in the name of the feed's own cache file. The offer is still made, only
    // without an iconName, and a check on such an entry must neither download nor report.
    doc.Parse(feedXml("http://h/", server.url("/img/xml.text")).c_str());
    feed->createRecommendInfo(&doc);
    ASSERT_EQ(rec.requests, 1);
    EXPECT_EQ(Recorder::app(feed)->objectForKey("iconName"), nullptr);
    feed->requestCheckRecommendInfo(Recorder::app(feed));
    // Nor does a hand-made request for a file outside the download folder.
    kv::Dictionary* request = kv::Dictionary::create();
    // The server does answer this address, which leaves the file name as the reason to refuse. The
    // name has not come from safePictureName, so downloadImagefile must check the path itself.
    request->setObject(kv::String::create(server.url("/img/banner1.png")), "url");
    request->setObject(kv::String::create(scratch.dir() + "../planted.png"), "filename");
    feed->downloadImagefile(kv::Array::create({request}));
    runFrames(3);
    EXPECT_EQ(feed->getdownloadCount(), 0);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(rec.checks, 0);
}

TEST_F(RecommendInfoTest, PictureIsDownloadedOnceAndReportedEvenForACachedOffer) {
    writeFile(cache(), feedXml("http://cached/", server.url("/img/banner1.png")));
    Recorder rec;
    rec.checkPicture = true;
    RecommendInfo* feed = newFeed(&rec);
    feed->requestRecommendInfo();
    ASSERT_EQ(rec.requests, 1);
    ASSERT_TRUE(runUntil([&] { return rec.checks == 1; }));
    EXPECT_EQ(readFile(scratch.file("banner1.png")), picture);
    EXPECT_EQ(feed->getdownloadCount(), 1);

    // On disk now: the next check answers at once without a transfer.
    feed->requestCheckRecommendInfo(Recorder::app(feed));
    EXPECT_EQ(rec.checks, 2);
    EXPECT_EQ(server.requestsFor("/img/banner1.png").size(), 1u);
    EXPECT_EQ(server.requestsFor(kRequestPath).size(), 0u);
}

TEST_F(RecommendInfoTest, FailedPictureLeavesNoFileIsNotReportedAndWaitsLongerAfterEachFailure) {
    const std::string path = "/img/banner1.png";
    const std::string url = server.url(path);
    server.route(path, LoopbackHttpServer::Response(404, "<html>gone</html>"));
    Recorder rec;
    RecommendInfo* feed = newFeed(&rec);
    tinyxml2::XMLDocument doc;
    doc.Parse(feedXml("http://h/", url).c_str());
    feed->createRecommendInfo(&doc);
    // One check: a download only when the pause after the last failure is over.
    auto check = [&](size_t requestsAfter) {
        feed->requestCheckRecommendInfo(Recorder::app(feed));
        // The argument is the total number of requests the server should have seen. The download
        // flag is awaited too, because a request reaches the server before its failure is handled,
        // and the pause is read right afterwards.
        EXPECT_TRUE(runUntil(
            [&] { return server.requestsFor(path).size() == requestsAfter && !feed->getisDownloadingImages(); }));
        runFrames(2);
    };

    // The pause doubles with each failure from 20 seconds up to a ceiling of 3600: 2560 doubled
    // would be 5120, so 3600 follows and stays. It is kept by address, and a success sets it back
    // to 0.
    const long expectedPause[] = {20, 40, 80, 160, 320, 640, 1280, 2560, 3600, 3600};
    for (size_t i = 0; i < std::size(expectedPause); ++i) {
        SCOPED_TRACE(i);
        check(i + 1);
        EXPECT_EQ(RecommendInfo::retryDelayFor(url), expectedPause[i]);
        // In the first pass request 1 fails and sets a pause of 20. After 19 seconds a check
        // leaves the total at 1; one second more completes the pause, so the next pass brings the
        // total to 2.
        kv::Clock::advance(expectedPause[i] - 1);
        check(i + 1);  // a second too early: not asked
        kv::Clock::advance(1);
    }
    EXPECT_EQ(rec.checks, 0);  // a failure is not reported as a picture on disk
    EXPECT_FALSE(exists(scratch.file("banner1.png")));

    server.route(path, LoopbackHttpServer::Response(200, picture));
    feed->requestCheckRecommendInfo(Recorder::app(feed));
    ASSERT_TRUE(runUntil([&] { return rec.checks == 1; }));
    EXPECT_EQ(readFile(scratch.file("banner1.png")), picture);
    EXPECT_EQ(RecommendInfo::retryDelayFor(url), 0);
}

// Being offline outranks the cache: a fresh cache file is on disk, yet no offer is made. The
// request and the picture check each ask the host once, which gives the count of 2.
TEST_F(RecommendInfoTest, OfflineOrWithoutAServerNothingIsAsked) {
    writeFile(cache(), feedXml("http://cached/", server.url("/img/banner1.png")));
    kv::FakeHost host("com/brenvaro/games/kestravane/KestravaneAnd");
    host.answerInt("checkCon", 0).install();
    Recorder rec;
    RecommendInfo* feed = newFeed(&rec);
    feed->requestRecommendInfo();
    EXPECT_EQ(rec.requests, 0);
    kv::Dictionary* app = kv::Dictionary::create();
    app->setObject(kv::String::create(scratch.file("banner1.png")), "iconName");
    app->setObject(kv::String::create(server.url("/img/banner1.png")), "imageurl");
    feed->requestCheckRecommendInfo(app);
    EXPECT_EQ(host.countOf("checkCon"), 2);

    // Online again, but with no server configured: still quiet.
    host.answerInt("checkCon", 1);
    // The cache file has to go first; being fresh, it would answer the request without any server.
    std::remove(cache().c_str());
    kv::Settings::shared().set("recommend_url", "");
    feed->requestRecommendInfo();
    runFrames(3);
    EXPECT_EQ(rec.requests, 0);
    EXPECT_EQ(rec.checks, 0);
    EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
