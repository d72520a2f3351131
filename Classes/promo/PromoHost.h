#pragma once
// What the promotion code asks of the application shell: device identity, links, connectivity, a download
// folder.
#include <functional>
#include <string>

class NetStates;

/// What the promotion code asks of the application shell: device identity for the feed
/// request, the link opener, the connectivity flag and the folder for downloads. The
/// application points these hooks at itself at launch; until it does (and in tests that
/// leave one empty) each answer falls back to the value a device without a host gives.
/// Main thread only.
///
///     PromoHost& h = PromoHost::shared();
///     h.uuid = [app] { return app->getUUID(); };
///     h.openURL = [app](const std::string& url) { app->openURL(url); };
struct PromoHost {
    std::function<std::string()> uuid;                ///< URL-encoded device id; "DeviceIDNULL"
    std::function<std::string()> country;             ///< URL-encoded country; "DeviceIDNULL"
    std::function<std::string()> language;            ///< URL-encoded language; "languagenull"
    std::function<int()> netType;                     ///< host network type; -1
    std::function<std::string()> appVersion;          ///< application version text; "1.0"
    std::function<void(const std::string&)> openURL;  ///< opens a link; nothing
    std::function<NetStates*()> netStates;            ///< the app's flag; a process-wide one of ours
    std::function<std::string()> writableDir;         ///< downloads and cache; FileUtils' writable path

    static PromoHost& shared();
    /// Drops every hook (all answers fall back).
    void reset() { *this = PromoHost(); }

    std::string getUUID() const;
    std::string getCountry() const;
    std::string getLanguage() const;
    int getNetType() const;
    std::string getCurrentAppVersion() const;
    void openLink(const std::string& url) const;
    /// Never null.
    NetStates* getNetStates() const;
    /// Always ends in '/'.
    std::string getWritableDir() const;
};
