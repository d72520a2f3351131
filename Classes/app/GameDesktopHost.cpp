/*
 * Answers the game's host calls on a desktop machine, from settings, the locale, system files and
 * a chip-pack dialog. install() gathers the answers as lambdas under the game's host class and
 * then registers them together; each value is worked out when the game asks for it. A purchase
 * runs from the dialog to a detached thread, which reports it through HostCallbacks::paySuccess.
 * The device identifier is read from the data directory, or made and stored there when no valid
 * one exists.
 */
#include "Classes/app/GameDesktopHost.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <strings.h>
#include <thread>

#include "Classes/app/GameApp.h"
#include "Classes/app/HostCallbacks.h"
#include "engine/base/SafeFile.h"
#include "engine/base/Settings.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/ChoiceDialog.h"

namespace {

// Accepts exactly the form deviceId() writes, 32 lowercase hex digits; uppercase digits fail.
bool isDeviceIdText(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A file that cannot be opened gives "", the same as an empty first line, so callers need one
// check for both.
std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\n')) line.pop_back();
    return line;
}

// Keeps order numbers distinct when several purchases fall within the same second; the count
// starts again with each run, where the time part tells orders apart.
std::atomic<int> g_orders{0};

// A web page the desktop browser can show (store links need the phone's store).
bool isWebPage(const std::string& url) {
    return kv::DesktopHost::isSafeLink(url) &&
           (strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0);
}

}  // namespace

// The order matters: openChipDialog() uses the index of the pressed button as the index into this
// list. The list is built once, so references to its packs stay valid.
const std::vector<GameDesktopHost::ChipPack>& GameDesktopHost::chipPacks() {
    static const std::vector<ChipPack> packs = {
        {500, "500 chips", "chips_500"},
        {2000, "2 000 chips", "chips_2000"},
        {10000, "10 000 chips", "chips_10000"},
    };
    return packs;
}

// True means a pack was chosen and its report started, not that the coins were credited; the game
// may still refuse the purchase.
bool GameDesktopHost::openChipDialog() {
    if (kv::AppRunner::isHeadless()) {
        // No one could answer a dialog: headless runs report purchases with host-pay.
        std::printf("[host] headless: the chip-pack dialog is not shown\n");
        return false;
    }
    kv::ChoiceDialog::Request request;
    request.title = "Buy Chips";
    request.message = "Chips are free on the desktop. Choose a pack:";
    for (const ChipPack& pack : chipPacks()) request.buttons.push_back(pack.label);
    request.buttons.push_back("Cancel");
    request.defaultButton = 0;
    // Cancel follows the packs, so its index equals their count: with three packs the buttons are
    // 0 to 2 and Cancel is 3.
    request.cancelButton = static_cast<int>(chipPacks().size());
    const int answer = kv::ChoiceDialog::ask(request);
    // Covers a negative answer as well as Cancel, and keeps the index below within the list.
    if (answer < 0 || answer >= static_cast<int>(chipPacks().size())) return false;
    const ChipPack& pack = chipPacks()[static_cast<size_t>(answer)];
    const long long when =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string order = "desktop-" + std::to_string(when) + "-" + std::to_string(++g_orders);
    // The purchase completes from a thread of the host, as a store's flow reports it.
    std::thread([coins = pack.coins, order, goods = std::string(pack.goodsId)] {
        // The thread is detached and may outlive this function, so it holds its own copies of the
        // coins, order and goods.
        if (!HostCallbacks::paySuccess(coins, order, goods))
            std::fprintf(stderr, "[host] purchase %s refused: the game is ending; it was not credited\n",
                         order.c_str());
    }).detach();
    return true;
}

// Reuses a valid stored identifier; a missing, oversized or malformed file leads to a new one
// being written under the same name. Other read failures return "" without writing.
std::string GameDesktopHost::deviceId(const std::string& dataDir) {
    std::string dir = dataDir.empty() ? std::string("./") : dataDir;
    if (dir.back() != '/') dir += '/';
    const std::string path = dir + "device_id";
    std::string text;
    kv::SafeFile::Status status = kv::SafeFile::readFile(path, text, 4096);
    if (status == kv::SafeFile::Status::Ok) {
        std::string id = text.substr(0, text.find('\n'));
        while (!id.empty() && (id.back() == '\r' || id.back() == ' ')) id.pop_back();
        if (isDeviceIdText(id)) return id;
    } else if (status != kv::SafeFile::Status::Missing && status != kv::SafeFile::Status::TooLarge) {
        // A link, FIFO or foreign file under the name stays untouched.
        std::printf("[host] %s: %s; no device identifier\n", path.c_str(), kv::SafeFile::describe(status));
        return "";
    }

    std::random_device rd;
    static const char kHex[] = "0123456789abcdef";
    std::string id;
    // Eight draws give four digits each, 32 in all, taken from the low half of each byte:
    // 0x12345678 adds "8642".
    for (int i = 0; i < 8; ++i) {
        unsigned v = rd();
        for (int k = 0; k < 4; ++k) id += kHex[(v >> (k * 8)) & 0xF];
    }
    std::error_code ec;
    // The error code is not examined here, because a directory that could not be made shows up as
    // a failed write below.
    std::filesystem::create_directories(dir, ec);
    const std::string line = id + "\n";
    int err = 0;
    status = kv::SafeFile::writeFile(path, line.data(), line.size(), &err);
    // An identifier that could not be stored is not handed out, as the next run would make a
    // different one.
    if (status != kv::SafeFile::Status::Ok) {
        std::printf("[host] cannot store the device identifier in %s: %s\n", path.c_str(),
                    kv::SafeFile::describe(status, err));
        return "";
    }
    return id;
}

std::string GameDesktopHost::brand() {
    std::string vendor = firstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    return vendor.empty() ? std::string("desktop") : vendor;
}

// The strings in brackets are JNI signatures: "(Ljava/lang/String;)I" takes a string and returns
// an int. host.install() comes last, once the methods have been added.
void GameDesktopHost::install() {
    kv::DesktopHost host(GameApp::kHostClass);
    // The version is reported as it is set, also when empty: the help screen then reads "V"
    // alone, as inside the Java host.
    host.add("getVersion", "()Ljava/lang/String;",
             [](const std::vector<kv::HostValue>&) { return kv::HostValue(kv::Settings::shared().get("app_version")); })
        .addString("getPackageId", [] { return kv::Settings::shared().get("package_id"); })
        .addString("getDeviceId", [] { return deviceId(kv::Settings::shared().dataDir()); })
        .addString("getLanguage", [] { return kv::DesktopHost::systemLanguage(); })
        .addString("getCountry", [] { return kv::DesktopHost::systemCountry(); })
        .addString("getBrand", [] { return brand(); })
        .addString("getOSVersion", [] { return kv::DesktopHost::osVersion(); })
        .addInt("checkCon", [] { return kv::DesktopHost::isOnline() ? 1 : 0; })
        .addInt("checkSupportIAB", [] { return 1; })
        .addVoid("buyChips", [] { openChipDialog(); })
        .addVoid("openCoinCarAct", [] { openChipDialog(); })
        .add("canOpenURL", "(Ljava/lang/String;)I",
             [](const std::vector<kv::HostValue>& args) { return kv::HostValue(isWebPage(args.at(0).s) ? 1 : 0); })
        .addVoidString("openURL", [](const std::string& url) {
            // Automated headless runs never start programs on the machine.
            if (kv::AppRunner::isHeadless()) {
                std::printf("[host] headless: link not opened: %s\n", url.c_str());
                return;
            }
            if (!kv::DesktopHost::openLink(url)) std::printf("[host] link refused or the system opener failed\n");
        });
    host.install();
}
