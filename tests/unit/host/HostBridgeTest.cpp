/*
 * Checks the traffic between the engine and its host in both directions. Calls to the host go
 * through the shared HostBridge, which finds a handler by class, name and signature and gives the
 * caller's fallback when that fails; FakeHost and DesktopHost fill its table when they are
 * installed. Reports from the host come in on any thread, wait in MainThreadQueue and run when the
 * main thread drains it. Bridge and queue are shared by all tests here, so several tests clear
 * methods, drain the queue or reopen callbacks to avoid leftovers.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostBridge.h"
#include "tests/support/host/FakeHost.h"

using namespace kv;

namespace {
const char* kClass = "com/example/Host";
// A Java method descriptor: no parameters, a String result. It is part of the look-up, so it must
// match the registered one exactly.
const char* kStr = "()Ljava/lang/String;";
}  // namespace

TEST(HostBridge, TypedCallsAnswerOrFallBack) {
    FakeHost host(kClass);
    host.answerString("getVersion", "2.5").answerInt("checkSupportIAB", 1).answerVoid("buyChips");
    // This method takes an argument, so its signature is spelled out; buyChips above is found
    // under the plain "()V".
    host.answerVoid("openURL", "(Ljava/lang/String;)V");
    host.install();
    HostBridge& b = HostBridge::shared();

    EXPECT_EQ(b.callStaticStringMethod(kClass, "getVersion", kStr, "1.0"), "2.5");
    EXPECT_EQ(b.callStaticIntMethod(kClass, "checkSupportIAB", "()I", -1), 1);
    EXPECT_TRUE(b.callStaticVoidMethod(kClass, "buyChips", "()V"));
    EXPECT_TRUE(b.callStaticVoidMethod(kClass, "openURL", "(Ljava/lang/String;)V", "http://x/"));

    // Each way a look-up can fail gives the fallback.
    EXPECT_EQ(b.callStaticStringMethod(kClass, "getPackageId", kStr, "packageIDNULL"), "packageIDNULL");
    EXPECT_EQ(b.callStaticStringMethod("other/Class", "getVersion", kStr, "1.0"), "1.0");
    EXPECT_EQ(b.callStaticIntMethod(kClass, "getVersion", kStr, -1), -1);              // wrong result kind
    EXPECT_EQ(b.callStaticIntMethod(kClass, "checkSupportIAB", "()J", -7), -7);        // wrong signature
    EXPECT_FALSE(b.callStaticVoidMethod(kClass, "openURL", "(Ljava/lang/String;)V"));  // missing argument

    // Takes effect although the host is already installed: the same call gave 2.5 above and now
    // gives its fallback.
    host.leaveOut("getVersion");
    EXPECT_EQ(b.callStaticStringMethod(kClass, "getVersion", kStr, "1.0"), "1.0");

    // The call without its argument is not listed, so only the complete one remains.
    ASSERT_EQ(host.callsOf("openURL").size(), 1u);
    EXPECT_EQ(host.callsOf("openURL")[0].args.at(0).s, "http://x/");
    // countOf includes look-ups that found nothing, while callsOf lists only calls that reached a
    // method.
    EXPECT_EQ(host.countOf("getPackageId"), 1);  // a miss is recorded too
    EXPECT_TRUE(host.callsOf("getPackageId").empty());
}

TEST(HostBridge, HandlerAnsweringTheWrongKindFallsBack) {
    HostBridge& b = HostBridge::shared();
    b.clearMethods();
    // The signature promises an int but the handler returns a string. That can only be noticed
    // when the call is made, so registration succeeds and the call falls back.
    b.registerMethod(kClass, "getNetWorkType", "()I", [](const std::vector<HostValue>&) { return HostValue("wifi"); });
    EXPECT_EQ(b.callStaticIntMethod(kClass, "getNetWorkType", "()I", -1), -1);
    // A signature the parser does not support is refused at once, and nothing is stored.
    EXPECT_FALSE(b.registerMethod(kClass, "bad", "(J)V", [](const std::vector<HostValue>&) { return HostValue(); }));
    EXPECT_FALSE(b.hasMethod(kClass, "bad", "(J)V"));
    b.clearMethods();
}

// Parameters come out as one letter each, S standing for a String: an int and two Strings give
// "ISS". For a refused signature the outputs are not checked.
TEST(HostBridge, ParsesSignatures) {
    struct Case {
        const char* sig;
        bool ok;
        const char* params;
        char ret;
    };
    const Case cases[] = {
        {"()V", true, "", 'V'},
        {"()I", true, "", 'I'},
        {"()Ljava/lang/String;", true, "", 'S'},
        {"(Ljava/lang/String;)V", true, "S", 'V'},
        {"(ILjava/lang/String;Ljava/lang/String;)V", true, "ISS", 'V'},
        {"(I)", false, "", 0},
        {"()J", false, "", 0},
        {"V", false, "", 0},
        {"(Ljava/lang/Object;)V", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string params;
        char ret = 0;
        EXPECT_EQ(HostBridge::parseSignature(c.sig, &params, &ret), c.ok) << c.sig;
        if (c.ok) {
            EXPECT_EQ(params, c.params) << c.sig;
            EXPECT_EQ(ret, c.ret) << c.sig;
        }
    }
}

// Callbacks from host threads wait in the main-thread queue and run there in order.
TEST(HostBridge, NativeCallbacksRunOnTheMainThread) {
    HostBridge& b = HostBridge::shared();
    b.openNativeCallbacks();
    // Empties the queue first, since the count of 201 below must hold only this test's callbacks.
    MainThreadQueue::shared().drain();
    std::thread::id mainId = std::this_thread::get_id();
    int total = 0;  // touched on the main thread only: no lock on purpose
    std::vector<int> order;
    bool allOnMain = true;
    b.setNativeCallback("nativeWapGoodsItemNumber", [&](const std::vector<HostValue>& args) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
        total += args.at(0).i;
        order.push_back(args.at(0).i);
    });

    // Each value carries its thread and its turn: 3007 is thread 3 at i = 7.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&b, t] {
            for (int i = 0; i < 50; ++i) b.deliverNativeCallback("nativeWapGoodsItemNumber", {HostValue(t * 1000 + i)});
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(total, 0);  // nothing ran on the host threads

    b.deliverNativeCallback("nobodyListens", {});
    // 4 x 50 reports plus the one nobody listens to, which is queued and counted all the same but
    // adds nothing to order.
    EXPECT_EQ(MainThreadQueue::shared().drain(), 201);
    EXPECT_TRUE(allOnMain);
    ASSERT_EQ(order.size(), 200u);
    // Each host thread's callbacks keep their order.
    for (int t = 0; t < 4; ++t) {
        // Starts below zero so that thread 0's first value, 0, passes. Values of different threads
        // may be mixed in any way.
        int last = -1;
        for (int v : order)
            if (v / 1000 == t) {
                EXPECT_GT(v, last);
                last = v;
            }
    }
    // The handler refers to local variables of this test, so it must be gone before they are.
    b.removeNativeCallback("nativeWapGoodsItemNumber");
}

TEST(DesktopHost, InstallsItsMethods) {
    HostBridge::shared().clearMethods();
    int opened = 0;
    DesktopHost host(kClass);
    host.addString("getVersion", [] { return std::string("1.0.0"); })
        .addInt("checkCon", [] { return 1; })
        .addVoidString("openURL", [&](const std::string&) { ++opened; });
    // The add calls only collect handlers; install puts them into the bridge, with signatures such
    // as "()I" for addInt.
    host.install();
    EXPECT_EQ(HostBridge::shared().callStaticStringMethod(kClass, "getVersion", kStr, "1.0"), "1.0.0");
    EXPECT_EQ(HostBridge::shared().callStaticIntMethod(kClass, "checkCon", "()I", 0), 1);
    HostBridge::shared().callStaticVoidMethod(kClass, "openURL", "(Ljava/lang/String;)V", "http://a/");
    EXPECT_EQ(opened, 1);
    host.uninstall();
    EXPECT_FALSE(HostBridge::shared().hasMethod(kClass, "checkCon", "()I"));
}

TEST(DesktopHost, OpensOnlySafeLinksWithAnArgumentVector) {
    std::vector<std::vector<std::string>> launched;
    // Records the command instead of starting a real program.
    DesktopHost::setLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme may be in capitals, and the link is passed on unchanged. Spaces, line breaks and
    // semicolons are refused, as are other schemes and a link without a host. An ampersand is
    // accepted: the whole link is one element of the argument list.
    const Case cases[] = {
        {"http://example.org/moregames/index.html", true},
        {"HTTPS://example.org/a?b=c&d=e", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"http://", false},
        {"http://a/ b", false},
        {"http://a/\nb", false},
        {"https://a/;rm -rf ~", false},
        {"", false},
    };
    for (const Case& c : cases) {
        launched.clear();
        EXPECT_EQ(DesktopHost::openLink(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
        }
    }
    // The recording launcher refers to the local list, so it is dropped before the test ends.
    DesktopHost::setLauncher(nullptr);
}

TEST(DesktopHost, SpawnReportsWhetherTheProgramStarted) {
    // Starts a real process that exits at once. An unknown program and an empty list, which names
    // no program, both give false.
    EXPECT_TRUE(DesktopHost::spawnDetached({"true"}));
    EXPECT_FALSE(DesktopHost::spawnDetached({"kv-no-such-program-here"}));
    EXPECT_FALSE(DesktopHost::spawnDetached({}));
}

TEST(DesktopHost, ReadsTheLocale) {
    const char* saved = getenv("LC_ALL");
    // Copied because setenv may overwrite or free the text getenv points to. Later, saved is only
    // tested for null.
    std::string keep = saved ? saved : "";
    // The language is the part before the underscore, the country the part up to the dot; encoding
    // and modifier are dropped.
    setenv("LC_ALL", "de_AT.UTF-8@euro", 1);
    EXPECT_EQ(DesktopHost::systemLanguage(), "de");
    EXPECT_EQ(DesktopHost::systemCountry(), "AT");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(DesktopHost::systemLanguage(), "");
    // A variable that was not set is removed again rather than left empty.
    if (saved)
        setenv("LC_ALL", keep.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_FALSE(DesktopHost::osVersion().empty());
}

TEST(HostBridge, ClosedCallbacksAreRefusedNeverQueued) {
    // Closed (as before a game exists and once it is ending), a report is refused back to its
    // caller; reports accepted before the close are all in the queue.
    HostBridge& b = HostBridge::shared();
    // Only reports from this test may be in the queue, as its length is compared with the accepted
    // count.
    MainThreadQueue::shared().drain();
    b.openNativeCallbacks();
    std::atomic<int> accepted{0}, refused{0};
    std::atomic<bool> go{true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            while (go.load()) (b.deliverNativeCallback("nobodyListens", {}) ? accepted : refused)++;
        });
    while (accepted.load() < 100) std::this_thread::yield();
    b.closeNativeCallbacks();
    // Nothing drains the queue here, so its length right after the close is final.
    const int queued = static_cast<int>(MainThreadQueue::shared().pending());
    while (refused.load() < 100) std::this_thread::yield();
    go = false;
    for (auto& th : threads) th.join();
    EXPECT_TRUE(b.nativeCallbacksClosed());
    // Every report ever accepted was queued by the time the close returned: none after it.
    EXPECT_EQ(accepted.load(), queued);
    EXPECT_EQ(MainThreadQueue::shared().drain(), queued);
    // The gate belongs to the shared bridge, so it is left open for later tests.
    b.openNativeCallbacks();
}
