/*
 * Drives the shared HttpClient against a loopback server and checks what its callbacks report.
 * get() sends a tagged request, and runUntilDone() drains the main-thread queue, where the
 * callback runs and files its Outcome under that tag. Waiting counts the entries in results, so
 * tags must differ within a test. The client outlives each test, which is why TearDown puts its
 * time-outs back.
 */
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "tests/support/http/LoopbackHttpServer.h"

using namespace kv;
using kv::test::LoopbackHttpServer;

namespace {

// The routes the tests use; /slow... answers after 150 ms and counts overlapping requests.
struct Server {
    LoopbackHttpServer http;
    // Handlers run on several threads at once, hence the atomics. current is the number of slow
    // requests being served now, and peak is the highest value it has reached.
    std::atomic<int> current{0}, peak{0};

    Server() {
        http.route("/ok", LoopbackHttpServer::Response(200, "hello"));
        http.route("/redirect", LoopbackHttpServer::redirect("/ok"));
        http.route("/redirect-file", LoopbackHttpServer::redirect("file:///etc/hostname"));
        http.route("/hang", LoopbackHttpServer::Response(200, "late", 2000));
        for (int i = 0; i < 10; ++i) {
            std::string path = "/slow" + std::to_string(i);
            // The handler keeps this, so the Server must stay at the same address while requests
            // are served.
            http.route(path, [this, path](const LoopbackHttpServer::Request&) {
                int now = ++current;
                int p = peak.load();
                // Raises peak to now without losing a higher value from another thread. A failed
                // exchange reloads p: with now 3 and p 2, if another thread has stored 4, p
                // becomes 4 and the loop ends.
                while (now > p && !peak.compare_exchange_weak(p, now)) {
                }
                // Keeps the request open long enough for others to overlap with it.
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                --current;
                return LoopbackHttpServer::Response(200, path);
            });
        }
        http.setFallback(
            [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response(404, "nothing here"); });
        EXPECT_TRUE(http.start());
    }
    std::string url(const std::string& p) const { return http.url(p); }
};

// The initial code of -1 differs from 0, which the client reports when no HTTP answer came.
struct Outcome {
    bool done = false;
    bool succeed = false;
    long code = -1;
    std::string body, error, tag;
    std::thread::id thread;
};

// Sends GET requests and runs the main-thread queue until every callback has run.
class HttpClientTest : public ::testing::Test {
protected:
    std::map<std::string, Outcome> results;

    void get(const std::string& url, const std::string& tag) {
        HttpRequest* r = HttpRequest::create();
        r->setUrl(url);
        r->setTag(tag);
        // The callback writes into this fixture, so it has to run or be dropped before the test
        // ends.
        r->setResponseCallback([this](HttpClient*, HttpResponse* resp) {
            Outcome& o = results[resp->getHttpRequest()->getTag()];
            o.done = true;
            o.succeed = resp->isSucceed();
            o.code = resp->getResponseCode();
            o.body = resp->getResponseDataString();
            o.error = resp->getErrorBuffer();
            o.thread = std::this_thread::get_id();
        });
        HttpClient::getInstance()->send(r);
        AutoreleasePool::shared().drain();  // the client holds its own reference
    }

    void runUntilDone(size_t count) {
        // A lost callback makes the test fail after 20 seconds instead of hanging.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (results.size() < count && std::chrono::steady_clock::now() < deadline) {
            // Callbacks run inside this call, on the test's own thread, so results needs no lock.
            MainThreadQueue::shared().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_EQ(results.size(), count) << "callbacks missing";
    }

    void TearDown() override { HttpClient::getInstance()->setTimeoutsMs(10000, 30000); }
};

}  // namespace

TEST_F(HttpClientTest, ReportsStatusBodyAndErrorOnTheMainThread) {
    Server server;
    // The second limit, 300 ms, is well below the 2000 ms that /hang takes to answer, so that
    // request times out.
    HttpClient::getInstance()->setTimeoutsMs(2000, 300);
    get(server.url("/ok"), "ok");
    get(server.url("/nope"), "missing");
    get(server.url("/redirect"), "redirect");
    get(server.url("/redirect-file"), "redirect-file");
    get(server.url("/hang"), "timeout");
    get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/", "refused");
    get("file:///etc/hostname", "file");
    get("ftp://127.0.0.1/", "ftp");
    EXPECT_TRUE(results.empty());  // nothing completes inside send()
    runUntilDone(8);

    struct Row {
        const char* tag;
        bool succeed;
        long code;
        const char* body;
    };
    // A 404 counts as a failure but keeps its body. A redirect to a file address is not followed,
    // so the 302 itself is reported. Code 0 stands for no HTTP answer at all.
    const Row rows[] = {
        {"ok", true, 200, "hello"},       {"missing", false, 404, "nothing here"},
        {"redirect", true, 200, "hello"}, {"redirect-file", false, 302, ""},
        {"timeout", false, 0, ""},        {"refused", false, 0, ""},
        {"file", false, 0, ""},           {"ftp", false, 0, ""},
    };
    for (const Row& row : rows) {
        const Outcome& o = results[row.tag];
        // The callback must arrive on the thread that drains the queue, not on a transfer thread.
        EXPECT_EQ(o.thread, std::this_thread::get_id()) << row.tag;
        EXPECT_EQ(o.succeed, row.succeed) << row.tag;
        EXPECT_EQ(o.code, row.code) << row.tag;
        EXPECT_EQ(o.body, row.body) << row.tag;
        // The error text is empty exactly when the request succeeded.
        EXPECT_EQ(o.error.empty(), row.succeed) << row.tag << ": " << o.error;
    }
    EXPECT_EQ(results["missing"].error, "HTTP status 404");
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0);
}

TEST_F(HttpClientTest, RunsAtMostFourTransfersAtOnce) {
    Server server;
    for (int i = 0; i < 10; ++i) get(server.url("/slow" + std::to_string(i)), "t" + std::to_string(i));
    // Requests waiting for a free slot are counted too, and none leaves the count before the queue
    // is drained.
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 10);
    runUntilDone(10);
    for (int i = 0; i < 10; ++i) {
        const Outcome& o = results["t" + std::to_string(i)];
        EXPECT_TRUE(o.succeed);
        EXPECT_EQ(o.body, "/slow" + std::to_string(i));
    }
    EXPECT_EQ(server.http.requestCount(), 10u);
    // The limit is checked from both ends: overlapping handlers on the server and the client's own
    // record.
    EXPECT_LE(server.peak.load(), HttpClient::kMaxTransfers);
    EXPECT_LE(HttpClient::getInstance()->peakActiveCount(), HttpClient::kMaxTransfers);
    EXPECT_GE(server.peak.load(), 2);  // they do run side by side
}

TEST_F(HttpClientTest, KeepsTheRequestAliveUntilItsCallback) {
    Server server;
    HttpRequest* r = HttpRequest::create();
    // Keeps r valid for the count taken after the callback, when the client has let go.
    r->retain();
    r->setUrl(server.url("/ok"));
    r->setTag("kept");
    bool called = false;
    r->setResponseCallback([&](HttpClient* client, HttpResponse* resp) {
        called = true;
        EXPECT_EQ(client, HttpClient::getInstance());
        EXPECT_EQ(resp->getHttpRequest(), r);
        // Adds the entry that runUntilDone() waits for, since this test doesn't use get().
        results["kept"].done = true;
    });
    HttpClient::getInstance()->send(r);
    AutoreleasePool::shared().drain();
    // The pool's reference went with the drain, so the count is exact.
    EXPECT_EQ(r->getReferenceCount(), 2u);  // ours and the client's
    runUntilDone(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(r->getReferenceCount(), 1u);
    r->release();
}

TEST_F(HttpClientTest, AtQuitFinishesWhatItCanInTimeAndDropsTheRest) {
    Server s;
    HttpClient* client = HttpClient::getInstance();
    get(s.url("/slow0"), "slow");  // 150 ms: done well within the limit
    // Returns the number of requests dropped at the limit; here none.
    EXPECT_EQ(client->finishTransfers(std::chrono::seconds(5)), 0);
    runUntilDone(1);  // the transfer is over; its callback still comes through the queue
    EXPECT_TRUE(results["slow"].succeed);

    get(s.url("/slow1"), "slow1");
    get(s.url("/hang"), "hang");  // 2 s: outlives the limit
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client->finishTransfers(std::chrono::milliseconds(600)), 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600)) << "the limit is waited out";
    // One drain is enough: the callback of the finished transfer was already queued when
    // finishTransfers returned.
    MainThreadQueue::shared().drain();
    EXPECT_TRUE(results["slow1"].succeed);
    EXPECT_EQ(results.count("hang"), 0u) << "a dropped request's callback never runs";
    EXPECT_EQ(client->pendingCount(), 0) << "the dropped request is let go of";

    // The client works again afterwards.
    get(s.url("/ok"), "again");
    // Three entries: slow, slow1 and again. The dropped hang never adds one.
    runUntilDone(3);
    EXPECT_EQ(results["again"].body, "hello");
}
