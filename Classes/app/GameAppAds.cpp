// The application, advertising: the ad hooks this build ignores, the host's video ad and the
// throttle that asks for it after a winning hand.
#include "Classes/app/GameApp.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/String.h"
#include "engine/base/UserDefault.h"
#include "engine/host/HostBridge.h"

namespace {

// Seconds that must pass between two video-ad requests on the same day.
constexpr int kVideoAdInterval = 240;

}  // namespace

void GameApp::showOrCloseAdMob(bool, const kv::Vec2&) {}
void GameApp::setAdmobEnableTouch(bool) {}
void GameApp::setAutoLockScreenEnable(bool) {}

void GameApp::showVideoAds() {
    kv::debugLog("app", "showvideo");
    bool found = kv::HostBridge::shared().hasMethod(kHostClass, "showVideo", "()I");
    kv::debugLog("app", "showVideoAds is have %d", found ? 1 : 0);
    if (!found) return;
    // The current value doubles as the fallback, so a call that gets no answer leaves the flag as
    // it was.
    isShowVideo = hostInt("showVideo", isShowVideo);
    kv::debugLog("app", "This is a default eventlistener callback isShowVideo is %d", isShowVideo);
}

// Checks run in order: failed last attempt, no stored day, later day, elapsed interval. The first
// match decides, so one call makes at most one request.
void GameApp::showVungleAds() {
    kv::UserDefault& store = kv::UserDefault::shared();
    std::string storedDay = store.getStringForKey("showadsday", "");
    kv::String* todayObj = getTodaydaysStr();
    std::string today = todayObj ? todayObj->str() : std::string();
    time_t clock = kv::Clock::now();
    int32_t now = clock == static_cast<time_t>(-1) ? 0 : static_cast<int32_t>(clock);

    kv::debugLog("app", "This is a default eventlistener showVungleAds isShowVideo is %d", isShowVideo);
    // This retry returns before the day and time are updated, so while the flag stays 0 the
    // interval does not hold back the next call.
    if (isShowVideo == 0) {
        showVideoAds();
        return;
    }
    if (storedDay.empty()) {
        store.setStringForKey("showadsday", today);
        store.flush();
        showVideoAds();
        lastVideoAdTime = now;
    } else if (timeCompare(today, storedDay) == 1) {
        // Only a strictly later date counts; an earlier or malformed one falls through to the
        // interval test.
        showVideoAds();
        store.setStringForKey("showadsday", today);
        store.flush();
        lastVideoAdTime = now;
    } else if (static_cast<long long>(now) - lastVideoAdTime > kVideoAdInterval) {
        showVideoAds();
        lastVideoAdTime = now;
    }
}
