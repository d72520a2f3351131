#pragma once
// The desktop build's stand-in for the phone's host: the chip shop dialog and the other host calls answered on
// the desktop.
#include <string>
#include <vector>

/// The desktop stand-in for the Android activity: installs into kv::HostBridge, under the
/// game's host class, the methods a desktop can answer — version (setting app_version),
/// package identifier (setting package_id), a stable device identifier kept in the data
/// directory, language and country from the locale, brand, OS version, connectivity and
/// opening links (http, https and market addresses only, through the system opener started
/// without a shell; a headless run opens nothing), which links a browser can show (web pages
/// only), and purchases: Buy Chips and the coin shop open a chip-pack dialog whose choice is
/// reported through the purchase callback from a thread of the host (chips are free here).
/// The item count (nothing waits in a desktop shop, so no badge), installed apps, network type
/// and video ads are left out, so the game takes its fallbacks for them.
class GameDesktopHost {
public:
    struct ChipPack {
        int coins;
        const char* label;
        const char* goodsId;
    };
    /// The packs of the dialog, smallest first.
    static const std::vector<ChipPack>& chipPacks();
    /// Asks for a chip pack (kv::ChoiceDialog) and has the chosen one reported from a host
    /// thread; false when headless, cancelled or the dialog could not be shown.
    static bool openChipDialog();
    /// Registers the desktop methods with the host bridge.
    static void install();
    /// The device identifier stored in `dataDir` ("device_id", 32 hex digits), created on
    /// first use; "" when it can be neither read nor written.
    static std::string deviceId(const std::string& dataDir);
    /// The machine's vendor name, "desktop" when the system does not say.
    static std::string brand();
};
