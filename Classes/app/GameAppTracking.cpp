// The application, usage tracking: the Login, Pay and CoinItem payloads and the requests that
// carry them to the tracking server.
#include "Classes/app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "Classes/persistence/GameStates.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace {

// Payloads and addresses longer than these are not sent (the server's limits).
constexpr size_t kMaxPayload = 299;
constexpr size_t kMaxAddress = 499;

std::string decimal(long long v) { return std::to_string(v); }

}  // namespace

// Without game states the payloads report level 1.
int GameApp::getPlayerLevel() { return gameStates ? gameStates->getLevel() : 1; }

std::string GameApp::buildLoginPayload() {
    return "PackageId=" + kv::queryValue(getPackageID()) + "&UserId=" + getUUID() + "&Country=" + getCountry() +
           "&Lang=" + getLanguage() + "&Brand=" + getBrand() + "&OsVersion=" + kv::queryValue(getOSVersion()) +
           "&Version=" + kv::queryValue(getCurrentAppVersion()) + "&Level=" + decimal(getPlayerLevel());
}

// Coin carries two numbers, the coins bought and then the balance: 500 coins and a balance of 1200
// give "Coin:500:1200".
std::string GameApp::buildPayPayload(int coins, int balance, const std::string& orderId, const std::string& goodsId) {
    return "PackageId=" + kv::queryValue(getPackageID()) + "&UserId=" + getUUID() +
           "&OrderId=" + kv::queryValue(orderId) + "&PayType=android&GoodsId=" + kv::queryValue(goodsId) +
           "&Num=1&Coin=Coin:" + decimal(coins) + ":" + decimal(balance) + "&Level=" + decimal(getPlayerLevel()) +
           "&Version=" + kv::queryValue(getCurrentAppVersion());
}

// With a payout of at least 1 the net result is reported, otherwise the whole bet as lost. Bet 5
// and payout 20 give "GainCoin=Coin:15", payout 0 gives "LostCoin=Coin:5". The subtraction runs in
// long long so that it cannot overflow int.
std::string GameApp::buildCoinItemPayload(int bet, int payout, int balance) {
    std::string coin = payout >= 1 ? "&GainCoin=Coin:" + decimal(static_cast<long long>(payout) - bet)
                                   : "&LostCoin=Coin:" + decimal(bet);
    // The coin fragment is left open above, so the ":" and balance appended here complete either
    // form, as in "GainCoin=Coin:15:1200".
    return "PackageId=" + kv::queryValue(getPackageID()) + "&UserId=" + getUUID() +
           "&Version=" + kv::queryValue(getCurrentAppVersion()) + "&Lang=" + getLanguage() + coin + ":" +
           decimal(balance) + "&Level=" + decimal(getPlayerLevel());
}

// The payload is a temporary that lives until the call returns; requestTrackInfo copies it into
// the address before then.
void GameApp::trackLogin() { requestTrackInfo("Login", buildLoginPayload().c_str()); }

void GameApp::trackPay(int coins, int balance, const std::string& orderId, const std::string& goodsId) {
    requestTrackInfo("Pay", buildPayPayload(coins, balance, orderId, goodsId).c_str());
}

// The balance sent is the one the game states hold at the moment of this call, or 0 without them.
void GameApp::trackCoinItem(int bet, int payout) {
    int balance = gameStates ? gameStates->getMoney() : 0;
    requestTrackInfo("CoinItem", buildCoinItemPayload(bet, payout, balance).c_str());
}

// Sends one event as a GET request, with the payload as the query string. An empty tracking_url
// setting ends the call before anything is measured or printed. A payload or address over its
// limit drops the whole event with a line on standard output, since a cut query would carry wrong
// values.
void GameApp::requestTrackInfo(const char* event, const char* payload) {
    std::string base = kv::Settings::shared().get("tracking_url");
    if (base.empty()) return;  // tracking switched off
    if (!event) event = "";
    if (!payload) payload = "";
    size_t payloadLength = std::strlen(payload);
    // The limit itself still passes: 299 characters are sent, 300 are not.
    if (payloadLength > kMaxPayload) {
        std::printf("[track] %s payload has %zu characters (at most %zu), event not sent\n", event, payloadLength,
                    kMaxPayload);
        return;
    }
    // base is not empty here because of the early return above, which back() relies on. Adding the
    // slash only where it is missing lets the setting be written with or without one.
    if (base.back() != '/') base += '/';
    std::string address = base + "v1/" + event + "?" + payload;
    // Checked separately from the payload, because a long base can push an acceptable payload over
    // the address limit.
    if (address.size() > kMaxAddress) {
        std::printf("[track] %s address has %zu characters (at most %zu), event not sent\n", event, address.size(),
                    kMaxAddress);
        return;
    }
    kv::debugLog("app", "track info url is %s,", address.c_str());

    kv::HttpRequest* request = kv::HttpRequest::create();
    request->setRequestType(kv::HttpRequest::Type::GET);
    request->setUrl(address);
    // The answer may arrive after this object is gone (tests make several): find the
    // application again when it does.
    request->setResponseCallback([](kv::HttpClient* client, kv::HttpResponse* response) {
        if (GameApp* app = GameApp::getInstance()) app->onHttpRequestCompleted(client, response);
    });
    kv::HttpClient::getInstance()->send(request);  // the client keeps the request until it completes
}

// Gives reports still in flight up to the limit to finish at quit, and returns how many were
// dropped. The wait is measured with the steady clock, so a change of the system time cannot
// distort the figure printed.
int GameApp::finishTrackingReports(std::chrono::milliseconds limit) {
    const auto start = std::chrono::steady_clock::now();
    const int dropped = kv::HttpClient::getInstance()->finishTransfers(limit);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (dropped > 0)
        std::printf("[track] %d report%s still in flight after %.1f s at quit, dropped\n", dropped,
                    dropped == 1 ? "" : "s", waited);
    return dropped;
}

// The outcome is only logged: a failed report is not sent again, and game state does not depend on
// the answer. A null response is ignored.
void GameApp::onHttpRequestCompleted(kv::HttpClient*, kv::HttpResponse* response) {
    if (!response) return;
    kv::debugLog("app", "track info event response code is %ld,-- %s", static_cast<long>(response->getResponseCode()),
                 response->getErrorBuffer());
}
