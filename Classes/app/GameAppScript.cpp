// The application, script commands: the game's own commands of the script runner (state dump,
// host reports, host answers) and the host threads they start.
#include "Classes/app/GameApp.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/app/HostCallbacks.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/promo/NetStates.h"
#include "engine/base/Array.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/host/HostBridge.h"
#include "engine/platform/ScriptRunner.h"

namespace {

using Args = std::vector<std::string>;

kv::HostBridge& host() { return kv::HostBridge::shared(); }

// Host callbacks already seen by host-pay or await-host.
unsigned long g_awaitedCallbacks = 0;

// The host threads started by host-pay-async, joined once the game has ended.
std::mutex g_hostThreadsMutex;
std::vector<std::thread> g_hostThreads;

bool parseInt(const std::string& text, int* value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    *value = static_cast<int>(v);
    return true;
}

// Reads the integer argument `index` of a command; says why and returns false when it is not
// one (`what` names it, as "host-pay: COINS").
bool intArg(const Args& args, size_t index, const char* what, int* value) {
    if (parseInt(args[index], value)) return true;
    std::printf("%s must be an integer, got '%s'\n", what, args[index].c_str());
    return false;
}

// The check, before the script runs, that argument `index` is an int.
kv::ScriptRunner::Checker intCheck(size_t index, const char* what) {
    return
        [index, what](const Args& args) { return kv::ScriptRunner::checkInteger(what, args[index], INT_MIN, INT_MAX); };
}

// dump-state: every persisted value, one "key=value" line each.
bool dumpState(const Args&) {
    GameApp* app = GameApp::getInstance();
    GameStates* states = app ? app->getGameStates() : nullptr;
    if (!states) {
        std::printf("dump-state: the game has not launched\n");
        return false;
    }
    for (const auto& entry : states->dumpAll()) std::printf("%s=%s\n", entry.first.c_str(), entry.second.c_str());
    std::fflush(stdout);
    return true;
}

// host-pay COINS ORDER GOODS: the host reports a purchase, as from its own thread; the queued
// callback is run at once so the next command sees the credit. A host that can complete a
// purchase itself (the Java host does it on a thread of its own and returns once it reported)
// is asked to, so the whole path from the host is taken.
bool hostPay(const Args& args) {
    int coins = 0;
    if (!intArg(args, 0, "host-pay: COINS", &coins)) return false;
    const kv::HostMethodKey complete{GameApp::kHostClass, "completePurchase",
                                     "(ILjava/lang/String;Ljava/lang/String;)V"};
    if (!host().call(complete, {kv::HostValue(coins), kv::HostValue(args[1]), kv::HostValue(args[2])}, nullptr))
        HostCallbacks::paySuccess(coins, args[1], args[2]);
    kv::MainThreadQueue::shared().drain();
    g_awaitedCallbacks = host().deliveredCallbacks();
    return true;
}

// await-host S: runs the host callbacks queued by host threads until one arrives that came
// after the last host-pay or await-host, waiting at most S seconds of real time (a host
// completes a purchase on its own thread, at its own pace). Fails when none arrives.
bool awaitHost(const Args& args) {
    char* end = nullptr;
    const double limit = std::strtod(args[0].c_str(), &end);
    if (*end != '\0' || !(limit >= 0)) {
        std::printf("await-host: S must be a number of seconds, got '%s'\n", args[0].c_str());
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    for (;;) {
        kv::MainThreadQueue::shared().drain();
        if (host().deliveredCallbacks() > g_awaitedCallbacks) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::printf("await-host: no host callback within %g s\n", limit);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    g_awaitedCallbacks = host().deliveredCallbacks();
    return true;
}

// host-pay-async COINS ORDER GOODS: the host reports a purchase from a thread of its own a
// moment later, without the script waiting for it (as the desktop's chip dialog does), so it
// may arrive in any frame, or at the quit. The thread says on standard output whether the game
// took it ("[host] purchase ORDER taken") or refused it.
bool hostPayAsync(const Args& args) {
    int coins = 0;
    if (!intArg(args, 0, "host-pay-async: COINS", &coins)) return false;
    std::lock_guard<std::mutex> lock(g_hostThreadsMutex);
    g_hostThreads.emplace_back([coins, order = args[1], goods = args[2]] {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        const bool taken = HostCallbacks::paySuccess(coins, order, goods);
        std::printf("[host] purchase %s %s\n", order.c_str(), taken ? "taken" : "refused");
        std::fflush(stdout);
    });
    return true;
}

// host-items N: the host reports its item count.
bool hostItems(const Args& args) {
    int number = 0;
    if (!intArg(args, 0, "host-items: N", &number)) return false;
    HostCallbacks::goodsItemNumber(number);
    kv::MainThreadQueue::shared().drain();
    return true;
}

// dump-host: what the host answers to each call without side effects, one "host.NAME=VALUE"
// line each (the fallback where the host lacks the method or fails).
bool dumpHost(const Args&) {
    GameApp* app = GameApp::getInstance();
    if (!app) {
        std::printf("dump-host: the game has not launched\n");
        return false;
    }
    kv::Array* apps = app->getInstalledAppList();
    std::printf("host.version=%s\nhost.packageId=%s\nhost.uuid=%s\nhost.country=%s\n"
                "host.language=%s\nhost.brand=%s\nhost.osVersion=%s\nhost.netType=%d\n"
                "host.supportIAB=%d\nhost.installedApps=%s\nhost.connected=%d\n",
                app->getCurrentAppVersion().c_str(), app->getPackageID().c_str(), app->getUUID().c_str(),
                app->getCountry().c_str(), app->getLanguage().c_str(), app->getBrand().c_str(),
                app->getOSVersion().c_str(), app->getNetType(), app->checkSupportIAB(),
                apps ? std::to_string(apps->count()).c_str() : "null",
                app->getNetStates()->getisInternetConnected() ? 1 : 0);
    std::fflush(stdout);
    return true;
}

// dump-hand without a play table linked in: the command still exists and says so.
bool dumpHandWithoutTable(const Args&) {
    std::printf("hand: no table\n");
    return true;
}

}  // namespace

void GameApp::joinHostThreads() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(g_hostThreadsMutex);
        threads.swap(g_hostThreads);
    }
    for (std::thread& t : threads) t.join();
}

void GameApp::registerScriptCommands() {
    // One line per command: name, handler, fewest and most arguments, the check made before
    // the script runs.
    using kv::ScriptRunner;
    ScriptRunner::registerCommand("dump-state", dumpState, 0, 0);
    ScriptRunner::registerCommand("host-pay", hostPay, 3, 3, intCheck(0, "host-pay: COINS"));
    ScriptRunner::registerCommand("await-host", awaitHost, 1, 1);
    ScriptRunner::registerCommand("host-pay-async", hostPayAsync, 3, 3, intCheck(0, "host-pay-async: COINS"));
    ScriptRunner::registerCommand("host-items", hostItems, 1, 1, intCheck(0, "host-items: N"));
    ScriptRunner::registerCommand("dump-host", dumpHost, 0, 0);
    // dump-hand belongs to the play table, which registers it when it is linked in.
    if (!ScriptRunner::hasCommand("dump-hand")) ScriptRunner::registerCommand("dump-hand", dumpHandWithoutTable, 0, 0);
}
