/*
 * Checks the loopback server itself, using DownloadClient as its HTTP client: requests are logged
 * in order, unknown paths included, and the server ends by itself when its lifetime runs out.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Classes/promo/DownloadClient.h"
#include "PromoTestEnv.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/support/http/LoopbackHttpServer.h"

using kv::test::LoopbackHttpServer;

namespace {

// The test server other network tests lean on: what it records, and that it stops by itself.
TEST(LoopbackHttpServerTest, RecordsRequestsAnswersUnknownPathsWith404AndStopsAfterItsLifetime) {
    promo_test::ScratchDir scratch;
    LoopbackHttpServer server;
    // Builds the answer from the request, so the downloaded file shows what the server parsed: the
    // query arrives without its "?" and with %20 left undecoded.
    server.route("/echo", [](const LoopbackHttpServer::Request& r) {
        LoopbackHttpServer::Response res(201, r.method + " " + r.query);
        res.headers["X-Test"] = "1";
        return res;
    });
    server.setLifetime(std::chrono::milliseconds(300));
    ASSERT_TRUE(server.start());
    EXPECT_EQ(server.url("/echo?a=1"), "http://127.0.0.1:" + std::to_string(server.port()) + "/echo?a=1");

    const std::string file = scratch.file("x");
    EXPECT_TRUE(DownloadClient::downloadFileSynchronous(server.url("/echo?a=1&b=%20").c_str(), file.c_str()));
    EXPECT_EQ(promo_test::readFile(file), "GET a=1&b=%20");
    EXPECT_FALSE(DownloadClient::downloadFileSynchronous(server.url("/nothing").c_str(), file.c_str()));
    EXPECT_EQ(promo_test::readFile(file), "GET a=1&b=%20");  // a failed download keeps the old file
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].target(), "/echo?a=1&b=%20");
    EXPECT_EQ(seen[1].path, "/nothing");
    // The header is looked up by its lower-case name.
    EXPECT_EQ(seen[0].headers.count("host"), 1u);

    // The 300 ms lifetime ends the server without a stop call. The download after it must fail and
    // leave the count at 2.
    ASSERT_TRUE(promo_test::waitFor([&] { return !server.isRunning(); }));
    EXPECT_FALSE(DownloadClient::downloadFileSynchronous(server.url("/echo").c_str(), file.c_str()));
    EXPECT_EQ(server.requestCount(), 2u);
}

}  // namespace
