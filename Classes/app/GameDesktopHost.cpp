#include "Classes/app/GameDesktopHost.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "Classes/app/GameApp.h"
#include "engine/base/Settings.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/AppRunner.h"

namespace {

bool isDeviceIdText(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\n'))
        line.pop_back();
    return line;
}

} // namespace

std::string GameDesktopHost::deviceId(const std::string& dataDir) {
    std::string dir = dataDir.empty() ? std::string("./") : dataDir;
    if (dir.back() != '/') dir += '/';
    const std::string path = dir + "device_id";
    std::string id = firstLine(path);
    if (isDeviceIdText(id)) return id;

    std::random_device rd;
    static const char kHex[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 8; ++i) {
        unsigned v = rd();
        for (int k = 0; k < 4; ++k) id += kHex[(v >> (k * 8)) & 0xF];
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(path, std::ios::trunc);
    if (!out || !(out << id << '\n')) {
        std::printf("[host] cannot store the device identifier in %s\n", path.c_str());
        return "";
    }
    return id;
}

std::string GameDesktopHost::brand() {
    std::string vendor = firstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    return vendor.empty() ? std::string("desktop") : vendor;
}

void GameDesktopHost::install() {
    kv::DesktopHost host(GameApp::kHostClass);
    host.addString("getVersion", [] { return kv::Settings::shared().get("app_version"); })
        .addString("getPackageId", [] { return kv::Settings::shared().get("package_id"); })
        .addString("getDeviceId", [] { return deviceId(kv::Settings::shared().dataDir()); })
        .addString("getLanguage", [] { return kv::DesktopHost::systemLanguage(); })
        .addString("getCountry", [] { return kv::DesktopHost::systemCountry(); })
        .addString("getBrand", [] { return brand(); })
        .addString("getOSVersion", [] { return kv::DesktopHost::osVersion(); })
        .addInt("checkCon", [] { return kv::DesktopHost::isOnline() ? 1 : 0; })
        .addVoidString("openURL", [](const std::string& url) {
            // Automated headless runs never start programs on the machine.
            if (kv::AppRunner::isHeadless()) {
                std::printf("[host] headless: link not opened\n");
                return;
            }
            if (!kv::DesktopHost::openLink(url))
                std::printf("[host] link refused or the system opener failed\n");
        });
    host.install();
}
