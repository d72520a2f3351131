/*
 * Checks purchases reported by the host and the tracking requests sent for them. Host callbacks
 * may come from another thread, so they only queue work; draining the main-thread queue credits
 * the money and sets the result that the tests read. With a tracking address set, launches,
 * purchases and coin changes also send GET requests, which a loopback server collects for
 * comparison. The address must therefore be set before the step that is to be tracked.
 */
#include "AppTestEnv.h"

#include <algorithm>

#include "Classes/app/HostCallbacks.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using kv::test::LoopbackHttpServer;

class PurchaseTest : public AppFixture {};

TEST_F(PurchaseTest, PurchasesFromAnotherThreadAreCreditedOnTheMainThread) {
    launch();
    states()->setMoney(120);
    std::thread hostThread([] {
        HostCallbacks::paySuccess(500, "order-1", "goods-1");
        HostCallbacks::goodsItemNumber(3);
    });
    // Joining first makes sure both callbacks have finished, so the unchanged balance below shows
    // that the work is waiting in the queue, not that it is late.
    hostThread.join();
    EXPECT_EQ(store()->getIntegerForKey("record_money", 0), 120) << "nothing happens off the main thread";
    EXPECT_EQ(app->paySucceeded, 0);

    kv::MainThreadQueue::shared().drain();
    // 120 plus the purchased 500.
    EXPECT_EQ(states()->getMoney(), 620);
    EXPECT_EQ(app->getPaySucceeded(), 1);
    EXPECT_EQ(app->getgoodsItemNumber(), 3);

    // A negative amount reports a failed purchase: the balance stays and the success value drops
    // back to 0.
    HostCallbacks::paySuccess(-5, "", "");
    kv::MainThreadQueue::shared().drain();
    EXPECT_EQ(states()->getMoney(), 620);
    EXPECT_EQ(app->getPaySucceeded(), 0);

    // A purchase is not lost to overflow: the balance stops at the largest count.
    HostCallbacks::paySuccess(2147483647, "o", "g");
    kv::MainThreadQueue::shared().drain();
    EXPECT_EQ(states()->getMoney(), 2147483647);
}

TEST_F(PurchaseTest, PurchaseReportedBeforeLaunchIsCreditedAfterIt) {
    app = std::make_unique<GameApp>();
    HostCallbacks::paySuccess(50, "early", "g");
    // This drain runs while there are no game states to credit, so the purchase must be held over
    // and not dropped. After launch the second drain finds it: 500 to start with plus 50.
    kv::MainThreadQueue::shared().drain();
    launch();
    kv::MainThreadQueue::shared().drain();
    EXPECT_EQ(states()->getMoney(), 550);
    EXPECT_EQ(app->paySucceeded, 1);
}

// Tracking requests as the loopback server receives them.
class TrackingTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        server.setFallback([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{200, "ok"}; });
        ASSERT_TRUE(server.start());
        // Set before a test launches the app, because launching already sends the Login event.
        kv::Settings::shared().set("tracking_url", server.url("/track/"));
        fake.answerString("getPackageId", "com.example.poker")
            .answerString("getDeviceId", "dev 1")
            .answerString("getCountry", "DE")
            .answerString("getLanguage", "de")
            .answerString("getBrand", "Acme")
            .answerString("getOSVersion", "5.1&Level=99")
            .answerString("getVersion", "1.0.0");
    }
    // The queries received for one event, waiting for the client to finish; sorted, since
    // parallel transfers may arrive in any order.
    std::vector<std::string> queries(const std::string& event) {
        // Without the wait, a request still under way would be missing from the list.
        waitForHttp();
        std::vector<std::string> out;
        for (const auto& r : server.requestsFor("/track/v1/" + event)) {
            EXPECT_EQ(r.method, "GET");
            out.push_back(r.query);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    LoopbackHttpServer server;
};

TEST_F(TrackingTest, LoginCarriesTheIdentityEncoded) {
    launch();
    auto login = queries("Login");
    ASSERT_EQ(login.size(), 1u);
    // The scripted OS version contains "&Level=99". Escaped, it stays inside its own value, and
    // the one real Level remains the game's 1.
    EXPECT_EQ(login[0], "PackageId=com.example.poker_android&UserId=dev%201&Country=DE&Lang=de&Brand=Acme"
                        "&OsVersion=5.1%26Level%3D99&Version=1.0.0&Level=1");
}

TEST_F(TrackingTest, PayAndCoinItemEvents) {
    launch();
    states()->setMoney(120);
    HostCallbacks::paySuccess(500, "GPA.1&Coin=9", "coins 500");
    HostCallbacks::paySuccess(-5, "o2", "g2");
    kv::MainThreadQueue::shared().drain();
    // Coin holds the amount credited and the balance after it: 500 and 620 for the first purchase,
    // 0 and 620 for the failed one, which is reported too. Sorting puts "GPA" before "o2", as
    // capitals come first.
    EXPECT_EQ(queries("Pay"),
              (std::vector<std::string>{
                  "PackageId=com.example.poker_android&UserId=dev%201&OrderId=GPA.1%26Coin%3D9&PayType=android"
                  "&GoodsId=coins%20500&Num=1&Coin=Coin:500:620&Level=1&Version=1.0.0",
                  "PackageId=com.example.poker_android&UserId=dev%201&OrderId=o2&PayType=android"
                  "&GoodsId=g2&Num=1&Coin=Coin:0:620&Level=1&Version=1.0.0"}));

    // The arguments are coins spent and coins won, and only the difference is sent: 5 and 0 give a
    // loss of 5, while 5 and 20 give a gain of 15. Tracking leaves the balance at 620.
    app->trackCoinItem(5, 0);
    app->trackCoinItem(5, 20);
    EXPECT_EQ(queries("CoinItem"),
              (std::vector<std::string>{"PackageId=com.example.poker_android&UserId=dev%201&Version=1.0.0&Lang=de"
                                        "&GainCoin=Coin:15:620&Level=1",
                                        "PackageId=com.example.poker_android&UserId=dev%201&Version=1.0.0&Lang=de"
                                        "&LostCoin=Coin:5:620&Level=1"}));
}

TEST_F(TrackingTest, QuietWithoutAnAddressAndSkipsOverlongEvents) {
    kv::Settings::shared().set("tracking_url", "");
    launch();
    EXPECT_EQ(kv::HttpClient::getInstance()->pendingCount(), 0);

    kv::Settings::shared().set("tracking_url", server.url("/track/"));
    // A 300-character device id makes the event too long to send. It is still printed, but no
    // request is queued.
    fake.answerString("getDeviceId", std::string(300, 'x'));
    testing::internal::CaptureStdout();
    app->trackCoinItem(1, 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(kv::HttpClient::getInstance()->pendingCount(), 0);
    EXPECT_NE(out.find("[track] CoinItem"), std::string::npos) << out;

    // Login stays absent even though an address is set by now: it was skipped at launch and is not
    // sent later.
    EXPECT_TRUE(queries("Login").empty());
    EXPECT_TRUE(queries("CoinItem").empty());
}

}  // namespace
