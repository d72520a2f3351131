/*
 * Runs DownloadClient against an HTTP server on the loopback interface and judges it by return
 * values, callback counts, files in a scratch directory, captured stdout and the server's request
 * log. The fixture registers the routes, starts the server, and afterwards puts back the download
 * limits, which all tests in the process share. Tests of asynchronous transfers hold an extra
 * reference to the client and release it themselves. They learn that a transfer has finished from
 * the client's blocking result getters or by polling the callback counter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Classes/promo/DownloadClient.h"
#include "PromoTestEnv.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/support/http/LoopbackHttpServer.h"

using kv::test::LoopbackHttpServer;
using promo_test::readFile;

namespace {

class DownloadClientTest : public ::testing::Test {
protected:
    // Saves the limits first, so that TearDown has something to restore. If the server cannot
    // start, the fatal assertion keeps the test body from running.
    void SetUp() override {
        saved = DownloadClient::getLimits();
        server.route("/ok", LoopbackHttpServer::Response{200, "picture-bytes"});
        server.route("/created", LoopbackHttpServer::Response{201, "made"});
        server.route("/missing", LoopbackHttpServer::Response{404, "no such page"});
        server.route("/moved", LoopbackHttpServer::redirect("/ok", 301));
        server.route("/to-file", LoopbackHttpServer::redirect("file:///etc/hostname", 302));
        // Answers only after 20000 ms, far beyond the 300 ms total time-out the limits test sets.
        server.route("/stalled", LoopbackHttpServer::Response(200, "late", 20000));
        server.route("/big", LoopbackHttpServer::Response{200, std::string(5000, 'x')});
        LoopbackHttpServer::Response unsized(200, std::string(5000, 'y'));
        unsized.sendLength = false;  // only the write callbacks can stop this one
        server.route("/big-unsized", unsized);
        server.route("/feed", LoopbackHttpServer::Response{200, "<ad><clickurl>http://x/</clickurl></ad>"});
        server.route("/not-xml", LoopbackHttpServer::Response{200, "this is { not xml"});
        ASSERT_TRUE(server.start());
    }
    void TearDown() override {
        DownloadClient::setLimits(saved);
        // Drops the pool's references here, so that clients of one test do not live on into the
        // next.
        kv::AutoreleasePool::shared().drain();
    }

    // A client kept past the end of the test's autorelease pool, like the feed keeps it.
    static DownloadClient* keep(DownloadClient* c) {
        // A null client passes through, leaving it to the caller's assertion to report it.
        // Otherwise the caller owes one release().
        if (c) c->retain();
        return c;
    }

    DownloadClient::Limits saved;
    LoopbackHttpServer server;
    promo_test::ScratchDir scratch;
};

TEST_F(DownloadClientTest, SynchronousDownloadJudgesTheAnswer) {
    struct Case {
        const char* path;
        bool ok;
        const char* fileHolds;  // after the download ("" also for no file)
        const char* printed;    // diagnostic expected on stdout, nullptr: none checked
    };
    const Case cases[] = {
        {"/ok", true, "picture-bytes", nullptr},
        {"/created", true, "made", nullptr},
        {"/missing", false, "", "!!! Response code: 404"},  // the error body is not kept
        {"/moved", true, "picture-bytes", nullptr},         // redirect followed
        {"/to-file", false, "", nullptr},                   // never follows a redirect out of http(s)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string file = scratch.file("out.bin");
        // A failed download leaves an existing file alone, so without this the /missing case would
        // read "made" from the /created case before it.
        std::remove(file.c_str());
        testing::internal::CaptureStdout();
        const bool ok = DownloadClient::downloadFileSynchronous(server.url(c.path).c_str(), file.c_str());
        std::fflush(stdout);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, c.ok);
        // readFile gives "" for an absent file as well as an empty one, so this does not tell the
        // two apart.
        EXPECT_EQ(readFile(file), c.fileHolds);
        if (c.printed) {
            EXPECT_NE(out.find(c.printed), std::string::npos) << out;
        }
    }
    // The redirect was served by the second route, so it really was followed.
    EXPECT_EQ(server.requestsFor("/ok").size(), 2u);
}

TEST_F(DownloadClientTest, TransfersStopAtTimeOutsSizeCapsAndDeadHosts) {
    DownloadClient::Limits limits = saved;
    // The numbers are chosen against the routes: 300 ms against a 20000 ms delay, and caps of 1000
    // bytes against bodies of 5000.
    limits.totalTimeoutMs = 300;
    limits.maxFileBytes = 1000;
    limits.maxDocumentBytes = 1000;
    DownloadClient::setLimits(limits);
    const std::string file = scratch.file("out.bin");
    const std::string dead = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/x";

    EXPECT_FALSE(DownloadClient::downloadFileSynchronous(server.url("/stalled").c_str(), file.c_str()));
    // With /big the announced length already gives the excess away; with /big-unsized it shows
    // only as the bytes arrive. Files and documents have separate caps, so both entry points are
    // tried.
    for (const char* big : {"/big", "/big-unsized"}) {
        EXPECT_FALSE(DownloadClient::downloadFileSynchronous(server.url(big).c_str(), file.c_str())) << big;
        EXPECT_LE(readFile(file).size(), 1000u) << big;
        EXPECT_EQ(DownloadClient::loadJSONSynchronous(server.url(big).c_str()), nullptr) << big;
    }
    EXPECT_FALSE(DownloadClient::downloadFileSynchronous(dead.c_str(), file.c_str()));

    // The synchronous load reports failure as nullptr, whereas the asynchronous loadJSON still
    // returns a client, whose document then has no root element.
    EXPECT_EQ(DownloadClient::loadJSONSynchronous(server.url("/stalled").c_str()), nullptr);
    EXPECT_EQ(DownloadClient::loadJSONSynchronous(dead.c_str()), nullptr);
    EXPECT_EQ(DownloadClient::loadJSONSynchronous("file:///etc/hostname"), nullptr);
}

// The parent directory does not exist, so the file cannot be created. A request count of zero
// shows that this is found out before the server is contacted.
TEST_F(DownloadClientTest, UnwritableFileFailsBeforeAnyTransfer) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(
        DownloadClient::downloadFileSynchronous(server.url("/ok").c_str(), scratch.file("no/such/dir/x.png").c_str()));
    std::fflush(stdout);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("!!! Failed to create file on the disk"), std::string::npos);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(DownloadClientTest, ListDownloadGoesOnPastAFailingFileAndCallsBackOnce) {
    // Atomic because the callback runs off this thread: the wait below only polls and pumps no
    // main loop that could deliver it.
    std::atomic<int> calls{0};
    const DownloadClient::FileList list = {
        {server.url("/ok"), scratch.file("a.png")},
        {server.url("/missing"), scratch.file("b.png")},
        {server.url("/created"), scratch.file("c.png")},
    };
    DownloadClient* client = keep(DownloadClient::downloadFileList(list, [&] { ++calls; }));
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(promo_test::waitFor([&] { return calls.load() > 0; }));
    // True means that the list has been worked through, not that each file arrived; here /missing
    // failed. The outcome per file is in getDownloadResults, in list order.
    EXPECT_TRUE(client->getResultDownload());
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(client->getDownloadResults(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(readFile(scratch.file("a.png")), "picture-bytes");
    EXPECT_EQ(readFile(scratch.file("c.png")), "made");
    client->release();
}

// Unlike a list, which calls back even when one of its files failed, a single download that fails
// stays silent. Its owner has to ask the client for the outcome.
TEST_F(DownloadClientTest, AsynchronousDownloadCallsBackOnlyOnSuccess) {
    std::atomic<int> good{0}, bad{0};
    DownloadClient* ok = keep(
        DownloadClient::downloadFile(server.url("/moved").c_str(), scratch.file("ok.png").c_str(), [&] { ++good; }));
    DownloadClient* missing = keep(
        DownloadClient::downloadFile(server.url("/missing").c_str(), scratch.file("no.png").c_str(), [&] { ++bad; }));
    ASSERT_TRUE(ok && missing);
    // Waits for the transfer to end, so the counters below can be read without polling. It is true
    // for the 404 too, and only getDownloadResults shows that failure.
    EXPECT_TRUE(ok->getResultDownload());
    EXPECT_TRUE(missing->getResultDownload());
    EXPECT_EQ(good.load(), 1);
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(missing->getDownloadResults(), std::vector<bool>{false});
    EXPECT_EQ(readFile(scratch.file("ok.png")), "picture-bytes");
    ok->release();
    missing->release();
}

TEST_F(DownloadClientTest, ReadersSeeTheOldPictureUntilTheNewOneIsComplete) {
    server.route("/slow", LoopbackHttpServer::Response(200, "new-picture", 400));
    const std::string path = scratch.file("banner.png");
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("old-picture", f);
        // Closed before the download starts, so that the old content has really reached the disk
        // when it is read back.
        std::fclose(f);
    }
    DownloadClient* client = keep(DownloadClient::downloadFile(server.url("/slow").c_str(), path.c_str(), [] {}));
    ASSERT_TRUE(client);
    // While the answer is on its way (the server waits 400 ms) the file keeps its old content.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Read about 150 ms into the 400 ms delay. A client that emptied or opened the target for
    // writing at the start would fail here.
    EXPECT_EQ(readFile(path), "old-picture");
    // Blocks until the transfer is over; from then on the path must hold the new content.
    EXPECT_TRUE(client->getResultDownload());
    EXPECT_EQ(readFile(path), "new-picture");
    client->release();
}

// Despite its name, loadJSON yields an XML document. The callback comes once whether or not the
// fetch worked, and the document is never null in these cases, so a missing root element is the
// sign of failure.
TEST_F(DownloadClientTest, FetchParsesXmlAndAlwaysCallsBack) {
    struct Case {
        std::string url;
        bool hasRoot;
    };
    const Case cases[] = {
        {server.url("/feed"), true},
        {server.url("/not-xml"), false},
        {server.url("/missing"), false},  // a 404 body that is not XML
        {"http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::atomic<int> calls{0};
        DownloadClient* client = keep(DownloadClient::loadJSON(c.url.c_str(), [&] { ++calls; }));
        ASSERT_NE(client, nullptr);
        tinyxml2::XMLDocument* doc = client->getResultJSON();
        ASSERT_NE(doc, nullptr);
        // getResultJSON has waited for the worker, and the callback must already have been counted
        // by the time it returns.
        EXPECT_EQ(calls.load(), 1);
        EXPECT_EQ(doc->RootElement() != nullptr, c.hasRoot);
        client->release();
    }
    DownloadClient* sync = DownloadClient::loadJSONSynchronous(server.url("/feed").c_str());
    ASSERT_NE(sync, nullptr);
    ASSERT_NE(sync->getResultJSONSynchronous()->RootElement(), nullptr);
    EXPECT_STREQ(sync->getResultJSONSynchronous()->RootElement()->FirstChildElement("clickurl")->GetText(),
                 "http://x/");
}

TEST_F(DownloadClientTest, ReleasingARunningClientCancelsItWithoutWaitingOrCallingBack) {
    LoopbackHttpServer::Response trickle(200, "x");
    trickle.endless = true;
    trickle.pieceDelayMs = 100;  // about ten bytes a second, for ever
    server.route("/trickle", trickle);
    struct Case {
        const char* name;
        // Wraps the three ways of starting a transfer in one signature, so that the same
        // cancellation steps run for each.
        std::function<DownloadClient*(std::function<void()>)> start;
    };
    const std::string file = scratch.file("cancelled.png");
    const Case cases[] = {
        {"fetch", [&](auto cb) { return DownloadClient::loadJSON(server.url("/trickle").c_str(), cb); }},
        {"file",
         [&](auto cb) { return DownloadClient::downloadFile(server.url("/trickle").c_str(), file.c_str(), cb); }},
        {"list",
         [&](auto cb) {
             return DownloadClient::downloadFileList({{server.url("/trickle"), file}}, cb);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback owns a share of the counter, so a late call from a worker would still hit
        // live memory and be counted.
        auto calls = std::make_shared<std::atomic<int>>(0);
        // The server goes on counting across the cases, so each one compares with its own starting
        // value.
        const size_t before = server.requestCount();
        DownloadClient* client = keep(c.start([calls] { ++*calls; }));
        ASSERT_NE(client, nullptr);
        // Waits until the request has reached the server; otherwise the release could come before
        // there is a transfer to cancel.
        ASSERT_TRUE(promo_test::waitFor([&] { return server.requestCount() > before; }));
        // Removes the pool's reference, leaving the one from keep(). Without this the release
        // below would not be the last.
        kv::AutoreleasePool::shared().drain();
        const auto released = std::chrono::steady_clock::now();
        client->release();  // the last reference, mid-transfer
        // Generous bounds: the point is that nobody waits for a transfer that never ends.
        EXPECT_LT(std::chrono::steady_clock::now() - released, std::chrono::seconds(1));
        // The release does not wait for the worker, so the checks below mean something only once
        // it has wound down.
        EXPECT_TRUE(DownloadClient::waitForWorkers(std::chrono::seconds(5)));
        EXPECT_EQ(calls->load(), 0);
        EXPECT_FALSE(promo_test::exists(file));
        // An empty directory also rules out a partial file left under some other name.
        EXPECT_TRUE(promo_test::listDir(scratch.dir()).empty());
    }
}

}  // namespace
