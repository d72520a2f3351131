// The application, host: every call into the host with its fallback, opening links, and the
// host's two reports back (a purchase, the item count).
#include "Classes/app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/app/HostCallbacks.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/persistence/Saturating.h"
#include "engine/base/Array.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/base/String.h"
#include "engine/host/HostBridge.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/ChoiceDialog.h"

const char* const GameApp::kHostClass = "com/brenvaro/games/kestravane/KestravaneAnd";

namespace {

kv::HostBridge& host() { return kv::HostBridge::shared(); }

}  // namespace

// The signature means no arguments and a String result, so only host methods of exactly that shape
// can go through here; openURL, which takes an argument, makes its own call.
std::string GameApp::hostString(const char* method, const char* fallback) {
    return host().callStaticStringMethod(kHostClass, method, "()Ljava/lang/String;", fallback);
}

int GameApp::hostInt(const char* method, int fallback) {
    return host().callStaticIntMethod(kHostClass, method, "()I", fallback);
}

void GameApp::hostVoid(const char* method) { host().callStaticVoidMethod(kHostClass, method, "()V"); }

void GameApp::openURL(const std::string& url) {
    host().callStaticVoidMethod(kHostClass, "openURL", "(Ljava/lang/String;)V", url);
}

std::string GameApp::rateUsUrl() {
    const kv::Settings& settings = kv::Settings::shared();
    std::string base = settings.get("store_url");
    if (base.empty()) base = "market://";
    // back() needs a non-empty string, which the default on the previous line guarantees.
    if (base.back() != '/') base += '/';
    // "market:/" names the store's own scheme: complete it to "market://".
    if (base.size() >= 2 && base.compare(base.size() - 2, 2, ":/") == 0) base += '/';
    return base + "details?id=" + settings.get("package_id");
}

const char* const GameApp::kStoreUnavailable = "The store cannot be opened on this computer.";
const char* const GameApp::kMoreGamesUnavailable = "The page of more games cannot be opened on this computer.";

// An empty link is refused before the host is asked, so callers may pass an unset setting straight
// in. Each call ends in one of two ways: the link is handed to the host, or the player is told.
void GameApp::openLinkOrTell(const std::string& url, const char* cannotOpen) {
    if (!url.empty() && canOpenURL(url)) {
        openURL(url);
        return;
    }
    // Must come before the dialog: a headless run has nobody to press the button.
    if (kv::AppRunner::isHeadless()) {
        std::printf("[app] %s\n", cannotOpen);
        return;
    }
    kv::ChoiceDialog::Request notice;
    notice.title = defaults().windowTitle;
    notice.message = cannotOpen;
    notice.buttons = {"OK"};
    notice.cancelButton = 0;
    // A box that cannot be shown (no display) still leaves the line in the log.
    if (kv::ChoiceDialog::ask(notice) < 0) std::printf("[app] %s\n", cannotOpen);
}

void GameApp::openRateUS() { openLinkOrTell(rateUsUrl(), kStoreUnavailable); }

// Two results are kept apart here: whether the host answered at all, and what it answered. Zero
// means no, and any other number means yes.
bool GameApp::canOpenURL(const std::string& url) {
    kv::HostValue answer;
    if (!host().call({kHostClass, "canOpenURL", "(Ljava/lang/String;)I"}, {kv::HostValue(url)}, &answer))
        return true;  // a host that does not say (the phone's) opens every link it is given
    return answer.i != 0;
}

bool GameApp::canOpenMoreGame() {
    const std::string url = kv::Settings::shared().get("more_games_url");
    return !url.empty() && canOpenURL(url);
}

void GameApp::openMoreGame() { openLinkOrTell(kv::Settings::shared().get("more_games_url"), kMoreGamesUnavailable); }

std::string GameApp::getCurrentAppVersion() { return hostString("getVersion", "1.0"); }

int GameApp::checkSupportIAB() { return hostInt("checkSupportIAB", -1); }

void GameApp::buyChips() { hostVoid("buyChips"); }

void GameApp::getGoodsItemNumber() { hostVoid("getGoodsItemNumber"); }

void GameApp::openCoinCar() { hostVoid("openCoinCarAct"); }

kv::Array* GameApp::getInstalledAppList() {
    kv::HostValue result;
    // A null return means the host did not answer, which differs from an array with few entries,
    // so callers must check for it. An answer of "a#b" gives two strings, "a" and "b".
    if (!host().call({kHostClass, "getInstalledAppList", "()Ljava/lang/String;"}, {}, &result)) return nullptr;
    return componentByChar(result.s.c_str(), '#');
}

// The suffix is added to the fallback as well, so the result never equals the bare
// "packageIDNULL".
std::string GameApp::getPackageID() { return hostString("getPackageId", "packageIDNULL") + "_android"; }

std::string GameApp::getOSVersion() { return hostString("getOSVersion", "osversionNULL"); }

int GameApp::getNetType() { return hostInt("getNetWorkType", -1); }

// The result is already percent-encoded; encoding it again would turn each "%" into "%25". The
// fallback is all letters and passes through unchanged.
std::string GameApp::getUUID() {
    std::string id = url_encode(hostString("getDeviceId", "DeviceIDNULL"));
    kv::debugLog("app", "---------uuid is %s,", id.c_str());
    return id;
}

std::string GameApp::getCountry() { return url_encode(hostString("getCountry", "DeviceIDNULL")); }

std::string GameApp::getLanguage() { return url_encode(hostString("getLanguage", "languagenull")); }

std::string GameApp::getBrand() { return url_encode(hostString("getBrand", "brandNULL")); }

kv::String* GameApp::getAppImageSavePath() { return kv::String::create(kv::FileUtils::shared().getWritablePath()); }

// Both handlers capture this object, so they must not outlive it; the destructor closes the
// callbacks and then removes these two. Reports with too few arguments are dropped before any
// index is read.
void GameApp::registerHostCallbacks() {
    kv::HostBridge& bridge = kv::HostBridge::shared();
    bridge.setNativeCallback(HostCallbacks::kPaySuccess, [this](const std::vector<kv::HostValue>& args) {
        if (args.size() < 3) return;
        // The order is fixed: coins, order id, goods id.
        onPaySuccess(args[0].i, args[1].s, args[2].s);
    });
    bridge.setNativeCallback(HostCallbacks::kGoodsItemNumber, [this](const std::vector<kv::HostValue>& args) {
        if (args.empty()) return;
        onGoodsItemNumber(args[0].i);
    });
}

// Credits the store first and reports afterwards. With a balance of 100, a purchase of 50 stores
// 150 and sends coins 50, balance 150. An amount of -50 leaves the balance alone, clears
// paySucceeded and is still sent, as 0 coins.
void GameApp::onPaySuccess(int coins, const std::string& orderId, const std::string& goodsId) {
    if (!gameStates) {
        // Reported before launch finished: keep the purchase and credit it on the next frame.
        kv::MainThreadQueue::shared().post([coins, orderId, goodsId] {
            if (GameApp* app = GameApp::getInstance())
                app->onPaySuccess(coins, orderId, goodsId);
            else
                std::printf("[app] purchase of %d coins reported with no application running\n", coins);
        });
        return;
    }
    int credited = coins;
    if (coins < 0) {
        credited = 0;
        paySucceeded = 0;
    } else {
        // An amount of 0 also takes this branch and counts as a success.
        gameStates->setMoney(Saturating::add(gameStates->getMoney(), coins));
        paySucceeded = 1;
    }
    // The balance is read again here so that the report includes the credit just made.
    trackPay(credited, gameStates->getMoney(), orderId, goodsId);
}

// Replaces the earlier count and does not add to it: reports of 3 and then 5 leave 5.
void GameApp::onGoodsItemNumber(int number) { goodsItemNumber = number; }
