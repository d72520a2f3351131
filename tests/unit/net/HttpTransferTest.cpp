// The blocking transfer under the game's HTTP: outcomes, caps, cancelling, progress and the file sink.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/HttpTransfer.h"
#include "tests/support/http/LoopbackHttpServer.h"

using kv::HttpTransfer;
using kv::test::LoopbackHttpServer;
using Outcome = HttpTransfer::Outcome;

namespace {

// Each test gets its own server, so request counts start at zero.
class HttpTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("/ok", LoopbackHttpServer::Response(200, "hello"));
        server.route("/missing", LoopbackHttpServer::Response(404, "nothing here"));
        server.route("/moved", LoopbackHttpServer::redirect("/ok", 301));
        server.route("/to-file", LoopbackHttpServer::redirect("file:///etc/hostname"));
        // Answers after 20 seconds, far beyond the one-second total limit in shortLimits().
        server.route("/stalled", LoopbackHttpServer::Response(200, "late", 20000));
        server.route("/big", LoopbackHttpServer::Response(200, std::string(5000, 'x')));
        LoopbackHttpServer::Response unsized(200, std::string(5000, 'y'));
        // Without an announced length the cap can only be noticed while the body is arriving.
        unsized.sendLength = false;
        server.route("/big-unsized", unsized);
        LoopbackHttpServer::Response cut(200, std::string(800, 'c'));
        // Announces 800 bytes and delivers 300. Both are under the cap of 1000, so the outcome is
        // due to the missing bytes, not to the size.
        cut.cutAfterBytes = 300;
        server.route("/cut", cut);
        LoopbackHttpServer::Response trickle(200, "t");
        // Sends a piece every 100 ms without end, so the connection is never idle and never
        // finishes by itself.
        trickle.endless = true;
        trickle.pieceDelayMs = 100;
        server.route("/trickle", trickle);
        LoopbackHttpServer::Response pieces(200, std::string(4000, 'p'));
        // The body comes as 4000 / 1000 = 4 pieces, with a pause between them so that they arrive
        // separately.
        pieces.pieceBytes = 1000;
        pieces.pieceDelayMs = 20;
        server.route("/pieces", pieces);
        ASSERT_TRUE(server.start());
    }

    // Limits small enough to trip quickly on the oversized and stalled routes, yet ample for the
    // short answers.
    static HttpTransfer::Options shortLimits() {
        HttpTransfer::Options o;
        o.connectTimeoutMs = 2000;
        o.totalTimeoutMs = 1000;
        o.maxBytes = 1000;
        return o;
    }

    LoopbackHttpServer server;
};

TEST_F(HttpTransferTest, OutcomeStatusAndBodyOfEachKindOfAnswer) {
    struct Case {
        std::string url;
        Outcome outcome;
        long status;
        const char* body;
        bool succeeded;
    };
    // Nothing listens on this port, so the connection fails before any HTTP status exists.
    const std::string dead = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/";
    const Case cases[] = {
        {server.url("/ok"), Outcome::Completed, 200, "hello", true},
        {server.url("/missing"), Outcome::Completed, 404, "nothing here", false},  // the body of an error comes too
        {server.url("/moved"), Outcome::Completed, 200, "hello", true},
        {server.url("/to-file"), Outcome::Failed, 302, "", false},  // a redirect never leaves http(s)
        {server.url("/stalled"), Outcome::Failed, 0, "", false},    // the total time-out
        {server.url("/big"), Outcome::TooLarge, 200, "", false},    // refused on its announced length
        {server.url("/big-unsized"), Outcome::TooLarge, 200, "", false},
        {server.url("/cut"), Outcome::Failed, 200, "", false},  // shorter than announced
        {dead, Outcome::Failed, 0, "", false},
        {"file:///etc/hostname", Outcome::Refused, 0, "", false},
        {"ftp://127.0.0.1/", Outcome::Refused, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::vector<char> body;
        const HttpTransfer::Result r = HttpTransfer::get(c.url, shortLimits(), &body);
        EXPECT_EQ(r.outcome, c.outcome) << r.error;
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.succeeded(), c.succeeded);
        // Error text goes with a transfer that didn't complete. A 404 did complete, so it has
        // none, although succeeded() is false.
        EXPECT_EQ(r.error.empty(), r.completed()) << r.error;
        // Other outcomes may leave part of a body behind, as /cut can, so its content is compared
        // only after a complete transfer.
        if (r.completed()) {
            EXPECT_EQ(std::string(body.begin(), body.end()), c.body);
        }
        EXPECT_LE(body.size(), 1000u) << "never more than the cap";
        EXPECT_EQ(r.bytes, body.size());
    }
    // Nothing was sent for the refused addresses; the redirect was really followed.
    EXPECT_EQ(server.requestsFor("/ok").size(), 2u);
}

TEST_F(HttpTransferTest, TheFlagStopsAStalledOrEndlessTransferPromptlyFromAnotherThread) {
    // On the first route no byte arrives; on the second bytes never stop. The flag has to be
    // noticed in both situations.
    for (const char* path : {"/stalled", "/trickle"}) {
        SCOPED_TRACE(path);
        std::atomic<bool> cancel{false};
        HttpTransfer::Options o;
        o.cancel = &cancel;
        // Read before the stopper starts, so that the thread can tell when this pass's own request
        // has reached the server.
        const size_t before = server.requestCount();
        std::thread stopper([&] {
            while (server.requestCount() == before) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // The extra wait puts the cancel in the middle of the transfer, not at its start.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            cancel = true;
        });
        std::vector<char> body;
        const auto start = std::chrono::steady_clock::now();
        const HttpTransfer::Result r = HttpTransfer::get(server.url(path), o, &body);
        const auto took = std::chrono::steady_clock::now() - start;
        // Joined before the checks and before cancel goes out of scope, since the thread writes to
        // it.
        stopper.join();
        EXPECT_EQ(r.outcome, Outcome::Cancelled) << r.error;
        // Far below the 30 s the transfer would otherwise run, with room for a loaded machine.
        EXPECT_LT(took, std::chrono::seconds(5));
    }
    // A flag already set: the transfer ends before any body arrives.
    std::atomic<bool> set{true};
    HttpTransfer::Options o;
    o.cancel = &set;
    std::vector<char> body;
    EXPECT_EQ(HttpTransfer::get(server.url("/ok"), o, &body).outcome, Outcome::Cancelled);
    // No byte may reach the body, even though /ok answers at once.
    EXPECT_TRUE(body.empty());
}

TEST_F(HttpTransferTest, ProgressSeesEveryPieceAndCanStopTheTransfer) {
    struct Seen {
        uint64_t received;
        int64_t expected;
    };
    for (const bool stopEarly : {false, true}) {
        SCOPED_TRACE(stopEarly ? "stopped at the second piece" : "to the end");
        std::vector<Seen> seen;
        HttpTransfer::Options o;
        // Returning false stops the transfer. The call is recorded first, so the size is 2 during
        // the second call and that is the one that refuses.
        o.progress = [&](uint64_t received, int64_t expected) {
            seen.push_back({received, expected});
            return !(stopEarly && seen.size() == 2);
        };
        std::vector<char> body;
        const HttpTransfer::Result r = HttpTransfer::get(server.url("/pieces"), o, &body);
        ASSERT_FALSE(seen.empty());
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].expected, 4000);
            // The first entry has no predecessor to compare with. Later ones must grow strictly:
            // received is a running total, not the size of a piece.
            if (i > 0) {
                EXPECT_GT(seen[i].received, seen[i - 1].received);
            }
        }
        // Holds after an early stop too: a piece is stored before progress hears of it, so the
        // refused one is in the body as well.
        EXPECT_EQ(seen.back().received, body.size());
        if (stopEarly) {
            EXPECT_EQ(r.outcome, Outcome::Cancelled);
            EXPECT_EQ(seen.size(), 2u) << "no piece after the refusal";
            EXPECT_LT(body.size(), 4000u);
        } else {
            EXPECT_TRUE(r.succeeded()) << r.error;
            EXPECT_EQ(seen.back().received, 4000u);
        }
    }
    // An answer without a length is reported as such.
    int64_t expected = 0;
    // The default options are used, because the cap of shortLimits() would refuse this 5000-byte
    // body.
    HttpTransfer::Options o;
    o.progress = [&](uint64_t, int64_t e) {
        expected = e;
        return true;
    };
    std::vector<char> body;
    EXPECT_TRUE(HttpTransfer::get(server.url("/big-unsized"), o, &body).succeeded());
    // Starting from 0, a value of -1 also proves that the callback ran.
    EXPECT_EQ(expected, -1);
}

TEST_F(HttpTransferTest, StreamsIntoAFileAndStopsWhenTheSinkRefuses) {
    // The system deletes this file when it is closed.
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const HttpTransfer::Result r = HttpTransfer::getToFile(server.url("/pieces"), HttpTransfer::Options(), file);
    EXPECT_TRUE(r.succeeded()) << r.error;
    EXPECT_EQ(r.bytes, 4000u);
    std::fflush(file);
    // The transfer leaves the file open and positioned after the last byte, so the caller has to
    // rewind before reading and close it afterwards.
    EXPECT_EQ(std::ftell(file), 4000L);
    std::rewind(file);
    std::string back(4000, '\0');
    EXPECT_EQ(std::fread(&back[0], 1, back.size(), file), 4000u);
    EXPECT_EQ(back, std::string(4000, 'p'));
    std::fclose(file);

    // A sink that takes the first piece only (a disk that fills up).
    size_t pieces = 0;
    // The sink accepts the first call and refuses the second, after which it must not be called
    // again.
    const HttpTransfer::Result refused = HttpTransfer::get(server.url("/pieces"), HttpTransfer::Options(),
                                                           [&](const char*, size_t) { return ++pieces == 1; });
    EXPECT_EQ(refused.outcome, Outcome::SinkFailed);
    EXPECT_EQ(pieces, 2u);
    // The second piece was offered but not taken, so 1000 bytes are counted, not 2000.
    EXPECT_EQ(refused.bytes, 1000u) << "only what the sink took is counted";
    // A null file is reported as a failed sink instead of being written to.
    EXPECT_EQ(HttpTransfer::getToFile(server.url("/ok"), HttpTransfer::Options(), nullptr).outcome,
              Outcome::SinkFailed);
}

TEST_F(HttpTransferTest, SendsTheExtraHeaderLines) {
    HttpTransfer::Options o;
    o.headers = {"X-Kv-Probe: 7", "Accept-Language: fr"};
    std::vector<char> body;
    ASSERT_TRUE(HttpTransfer::get(server.url("/ok"), o, &body).succeeded());
    const auto requests = server.requestsFor("/ok");
    // Stops here unless exactly one request came, since the lines below read the first entry.
    ASSERT_EQ(requests.size(), 1u);
    // The test server keeps header names in lower case, so the lookup differs from the spelling
    // that was sent.
    EXPECT_EQ(requests[0].headers.at("x-kv-probe"), "7");
    EXPECT_EQ(requests[0].headers.at("accept-language"), "fr");
    EXPECT_EQ(requests[0].headers.count("accept-encoding"), 0u) << "plain bodies unless asked";
}

}  // namespace
