/*
 * Each getter tests its hook on every call and substitutes a fixed answer when it is empty, since
 * calling an empty std::function throws; hooks set later therefore take effect at once.
 */
#include "Classes/promo/PromoHost.h"

#include "Classes/promo/NetStates.h"
#include "engine/base/FileUtils.h"

PromoHost& PromoHost::shared() {
    static PromoHost host;
    return host;
}

std::string PromoHost::getUUID() const { return uuid ? uuid() : "DeviceIDNULL"; }

std::string PromoHost::getCountry() const { return country ? country() : "DeviceIDNULL"; }

std::string PromoHost::getLanguage() const { return language ? language() : "languagenull"; }

int PromoHost::getNetType() const { return netType ? netType() : -1; }

std::string PromoHost::getCurrentAppVersion() const { return appVersion ? appVersion() : "1.0"; }

void PromoHost::openLink(const std::string& url) const {
    if (openURL) openURL(url);
}

NetStates* PromoHost::getNetStates() const {
    NetStates* states = netStates ? netStates() : nullptr;
    if (states) return states;
    // Without the application's flag, one of our own, kept for the life of the process.
    static NetStates* own = [] {
        NetStates* s = NetStates::create();
        // create() hands back an autoreleased object, so this reference keeps the static pointer
        // valid after the pool drains.
        s->retain();
        return s;
    }();
    return own;
}

std::string PromoHost::getWritableDir() const {
    std::string dir = writableDir ? writableDir() : kv::FileUtils::shared().getWritablePath();
    // Callers append a bare file name: "/data/promo" becomes "/data/promo/", and an empty answer
    // becomes "/".
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}
