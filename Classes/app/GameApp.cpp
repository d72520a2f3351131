#include "Classes/app/GameApp.h"
#include "Classes/persistence/Saturating.h"

#include "Classes/persistence/GameDataMananger.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "Classes/app/HostCallbacks.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/promo/DownloadClient.h"
#include "Classes/promo/NetStates.h"
#include "Classes/promo/PromoHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Array.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/base/String.h"
#include "engine/base/UserDefault.h"
#include "engine/host/HostBridge.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/ChoiceDialog.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

const char* const GameApp::kHostClass = "com/brenvaro/games/kestravane/KestravaneAnd";

namespace {

// Payloads and addresses longer than these are not sent (the server's limits).
constexpr size_t kMaxPayload = 299;
constexpr size_t kMaxAddress = 499;
// Seconds that must pass between two video-ad requests on the same day.
constexpr int kVideoAdInterval = 240;

void debugLog(const char* fmt, ...) {
    if (!kv::isDebugLogEnabled()) return;
    char line[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(line, sizeof line, fmt, args);
    va_end(args);
    std::fprintf(stderr, "[app] %s\n", line);
}

kv::HostBridge& host() { return kv::HostBridge::shared(); }

std::string hostString(const char* method, const char* fallback) {
    return host().callStaticStringMethod(GameApp::kHostClass, method, "()Ljava/lang/String;", fallback);
}

int hostInt(const char* method, int fallback) {
    return host().callStaticIntMethod(GameApp::kHostClass, method, "()I", fallback);
}

void hostVoid(const char* method) { host().callStaticVoidMethod(GameApp::kHostClass, method, "()V"); }

std::string decimal(long long v) { return std::to_string(v); }

}  // namespace

const kv::AppDefaults& GameApp::defaults() {
    static const kv::AppDefaults d{"kestravane",
                                   "Kestravane Video Poker",
                                   "kestravane",
                                   {{"store_url", "market:/"},
                                    {"sibling_package", "com.quillfen.games.kestravane.deluxe"},
                                    {"package_id", "com.quillfen.games.kestravane"},
                                    {"app_id", "net.wrenlark.Thistledew"}}};
    return d;
}

GameApp::GameApp() {
    config = nullptr;
    sound = nullptr;
    gameStates = nullptr;
    netStates = NetStates::create();
    netStates->retain();
    screenSize = kv::Size();
    appID = kv::Settings::shared().get("app_id");
    if (appID.empty()) appID = "net.wrenlark.Thistledew";
    paySucceeded = 0;
    goodsItemNumber = 0;
    kv::HostBridge::shared().openNativeCallbacks();
    registerHostCallbacks();
    registerScriptCommands();
}

GameApp::~GameApp() {
    kv::DesktopWindow::shared().setListener(nullptr);
    // Transfers still running are told to stop; the way out waits a moment for them to
    // clean up after themselves, never for the network.
    DownloadClient::cancelAll();
    DownloadClient::waitForWorkers(std::chrono::milliseconds(500));
    PromoHost::shared().reset();
    // Reports are refused from here on; one queued but never run (a start that ended before
    // the game launched) is said, not dropped unseen.
    kv::HostBridge::shared().closeNativeCallbacks();
    if (size_t left = kv::MainThreadQueue::shared().pending())
        std::fprintf(stderr, "[app] %zu host report%s left unprocessed: the game did not run\n", left,
                     left == 1 ? "" : "s");
    kv::HostBridge::shared().removeNativeCallback(HostCallbacks::kPaySuccess);
    kv::HostBridge::shared().removeNativeCallback(HostCallbacks::kGoodsItemNumber);
    KV_SAFE_RELEASE_NULL(config);
    KV_SAFE_RELEASE_NULL(sound);
    KV_SAFE_RELEASE_NULL(gameStates);
    KV_SAFE_RELEASE_NULL(netStates);
}

GameApp* GameApp::getInstance() { return dynamic_cast<GameApp*>(kv::Application::getInstance()); }

// Lifecycle -------------------------------------------------------------------------------

bool GameApp::applicationDidFinishLaunching() {
    kv::Director* director = kv::Director::getInstance();
    // The entry point applies the settings file and flags after construction.
    if (!kv::Settings::shared().get("app_id").empty()) appID = kv::Settings::shared().get("app_id");

    // Without its baked resources the game would open on an empty screen: it does not start,
    // and says where it looked (before anything is written to the data directory).
    if (!ResourceManager::defaultResourceManager()->hasMappings()) {
        std::string looked;
        for (const std::string& dir : kv::FileUtils::resourcesCandidates()) looked += dir + ", ";
        if (looked.empty()) looked = "the game's own folder (unknown: /proc/self/exe cannot be read), ";
        kv::AppRunner::refuseToStart(std::string("cannot start: the game's resources are missing (no ") +
                                     ResourceManager::mappingFile() + " in " + looked +
                                     "nor in the working directory); reinstall the game");
        return false;
    }

    // Every button, read-out and effect placed by key needs its baked position.
    const std::vector<std::string> unplaced =
        ResourceManager::defaultResourceManager()->missingPositions(ResourceManager::positionKeys());
    if (!unplaced.empty()) {
        std::string names;
        for (const std::string& key : unplaced) names += (names.empty() ? "" : ", ") + key;
        kv::AppRunner::refuseToStart("cannot start: the game's positions file lacks " + names + "; reinstall the game");
        return false;
    }

    // Cards name their atlas and markers by resource key.
    CardResources::setResolver(
        [](const std::string& key) { return ResourceManager::defaultResourceManager()->getResourceName(key); });

    // The promotion code reaches the host through the application.
    PromoHost& promo = PromoHost::shared();
    promo.uuid = [this] { return getUUID(); };
    promo.country = [this] { return getCountry(); };
    promo.language = [this] { return getLanguage(); };
    promo.netType = [this] { return getNetType(); };
    promo.appVersion = [this] { return getCurrentAppVersion(); };
    promo.openURL = [this](const std::string& url) { openURL(url); };
    promo.netStates = [this] { return netStates; };
    promo.writableDir = [this] { return getAppImageSavePath()->str(); };

    // The order matters: the sound player exists before the music can start, and the state
    // store exists before the sound setting is read; that first read opens the data files.
    // (A second launch replaces the services instead of leaking them.)
    KV_SAFE_RELEASE_NULL(config);
    KV_SAFE_RELEASE_NULL(sound);
    KV_SAFE_RELEASE_NULL(gameStates);
    // A fixed seed on the command line (--seed) makes every deal repeatable.
    if (kv::AppRunner::hasSeed()) Config::setRandomSeed(static_cast<long>(kv::AppRunner::seed()));
    config = Config::create();
    config->retain();
    sound = Sound::create();
    sound->retain();
    gameStates = GameStates::create();
    gameStates->retain();
    isMusicOn = gameStates->getIsMusic();
    // Saves the game cannot read for a reason other than damage are left untouched, and the
    // game does not start on top of them.
    if (GameDataMananger::sharedGameDataMananger()->isRefused()) {
        kv::AppRunner::refuseToStart(GameDataMananger::sharedGameDataMananger()->getRefusal());
        return false;
    }
    sound->setEffectsOn(gameStates->getIsEffectsOn());
    CardResources::setFourColour(gameStates->getIsFourColourDeck());
    restoreDesktopWindow();

    isShowSkip = true;
    isNeedUndo = false;
    isDisplayContinue = false;
    curGameEndTime = 0;
    curGameEndScore = 0;
    curGameNewRecord = false;

    if (isMusicOn) playBackgroundSound();

    gameStates->setLaunchCount(Saturating::add(gameStates->getLaunchCount(), 1));

    director->setDesignResolutionSize(480, 800);
    // No frame-rate statistics are drawn by this engine.
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(firstScene ? firstScene() : kv::Scene::create());

    trackLogin();

    time_t now = kv::Clock::now();
    if (now != static_cast<time_t>(-1)) lastVideoAdTime = static_cast<int32_t>(now);
    isShowVideo = 1;

    int level = gameStates->getLevel();
    if (level >= 2 && level <= 8) {
        for (int k = level; k >= 2; --k) {
            gameStates->setUnlockIndex(k, true);
            debugLog("unlockindex %d", k);
        }
    }
    return true;
}

void GameApp::pauseEngine() {
    kv::Director* director = kv::Director::getInstance();
    director->pause();
    director->stopAnimation();
}

void GameApp::resumeEngine() {
    kv::Director* director = kv::Director::getInstance();
    director->resume();
    director->startAnimation();
}

void GameApp::applicationDidEnterBackground() {
    applicationDidResignActive();
    kv::AudioEngine::shared().pauseBackgroundMusic();
}

void GameApp::applicationDidResignActive() {
    pauseEngine();
    stopBackgroundSound();
    if (gameStates) gameStates->saveGameDate();
}

void GameApp::applicationFrameEnded() {
    GameDataMananger::saveSharedIfDirty();
    updateSaveNotice();
}

void GameApp::applicationWillTerminate() {
    // Every purchase the host reported up to here is credited and on disk when the process
    // ends; one reported later is refused back to the host, which keeps it.
    kv::HostBridge::shared().closeNativeCallbacks();
    for (int round = 0; round < 4 && kv::MainThreadQueue::shared().drain() > 0; ++round) {
    }
    if (GameDataMananger::saveSharedNow()) return;
    kv::AppRunner::failAtExit(GameDataMananger::sharedSaveNotice() + "; the latest changes were not written to " +
                              kv::Settings::shared().dataDir());
}

void GameApp::updateSaveNotice() {
    const std::string notice = GameDataMananger::sharedSaveNotice();
    if (notice == shownSaveNotice) return;
    shownSaveNotice = notice;
    kv::Director* director = kv::Director::getInstance();
    if (notice.empty()) {
        director->setNotificationNode(nullptr);
        std::printf("[app] save notice removed\n");
        return;
    }
    // A strip over the top of every screen, above the scene and outside it, so no screen
    // change removes it and no touch reaches it.
    const float width = 480, height = 40;
    kv::LayerColor* strip = kv::LayerColor::create(kv::Color4B(150, 20, 20, 235), width, height);
    strip->setPosition(kv::Vec2(0, 800 - height));
    kv::Label* text = kv::Label::create(notice, "DejaVuSans-Bold.ttf", 17);
    text->setFitWidth(width - 16);
    text->setColor(kv::Color3B(255, 255, 255));
    text->setPosition(kv::Vec2(width / 2, height / 2));
    strip->addChild(text);
    director->setNotificationNode(strip);
    std::printf("[app] save notice shown: %s\n", notice.c_str());
}

void GameApp::applicationWillEnterForeground() {
    resumeEngine();
    if (gameStates && gameStates->getIsPlayBgMusic() && gameStates->getIsMusic())
        kv::AudioEngine::shared().resumeBackgroundMusic();
    restartMusicIfAllowed();
}

void GameApp::applicationDidBecomeActive() {
    resumeEngine();
    restartMusicIfAllowed();
}

void GameApp::restartMusicIfAllowed() {
    if (gameStates && gameStates->getIsPlayBgMusic() && gameStates->getIsMusic())
        playBackgroundSound();
    else
        stopBackgroundSound();
}

// Sound setting and music -------------------------------------------------------------------

void GameApp::restoreDesktopWindow() {
    kv::DesktopWindow& window = kv::DesktopWindow::shared();
    const std::string icon = kv::FileUtils::shared().fullPathForFilename(
        ResourceManager::defaultResourceManager()->getResourceName("app_icon"));
    if (!icon.empty()) window.setIconFile(icon);
    const int w = gameStates->getWindowWidth(), h = gameStates->getWindowHeight();
    const bool full = gameStates->getIsWindowFullScreen();
    if ((w > 0 && h > 0) || full) {
        kv::WindowState wanted = window.state();
        if (w > 0 && h > 0) {
            wanted.width = w;
            wanted.height = h;
        }
        wanted.fullScreen = full;
        window.request(wanted);
    }
    window.setListener([this](const kv::WindowState& now) {
        if (!gameStates) return;
        if (now.width == gameStates->getWindowWidth() && now.height == gameStates->getWindowHeight() &&
            now.fullScreen == gameStates->getIsWindowFullScreen())
            return;
        gameStates->setWindow(now.width, now.height, now.fullScreen);
    });
}

bool GameApp::getisMusicOn() {
    if (gameStates) isMusicOn = gameStates->getIsMusic();
    return isMusicOn;
}

void GameApp::setisMusicOn(bool on) {
    isMusicOn = on;
    if (gameStates) gameStates->setIsMusic(on);
    // The sound setting is the master switch: off silences the music too, wherever it is set.
    if (!on && sound && sound->isPlaySound()) pauseBackgroundSound();
}

bool GameApp::getIsMusicTrackOn() { return gameStates ? gameStates->getIsMusicTrackOn() : true; }

void GameApp::setIsMusicTrackOn(bool on) {
    if (gameStates) gameStates->setIsMusicTrackOn(on);
    if (!on && sound && sound->isPlaySound()) pauseBackgroundSound();
}

bool GameApp::getIsEffectsOn() { return gameStates ? gameStates->getIsEffectsOn() : true; }

void GameApp::setIsEffectsOn(bool on) {
    if (gameStates) gameStates->setIsEffectsOn(on);
    if (sound) sound->setEffectsOn(on);
}

void GameApp::playBackgroundSound() {
    if (!getIsMusicTrackOn()) {
        // The music switch is off: the track stays silent even where the sound setting is on.
        if (sound && sound->isPlaySound()) sound->pauseSoundBackground();
        if (gameStates) gameStates->setIsPlayBgMusic(false);
        return;
    }
    if (sound) sound->playSoundBackground();
    if (gameStates) gameStates->setIsPlayBgMusic(true);
}

void GameApp::pauseBackgroundSound() {
    if (sound) sound->pauseSoundBackground();
    if (gameStates) gameStates->setIsPlayBgMusic(false);
}

void GameApp::stopBackgroundSound() {
    if (sound) sound->stopSoundBackground();
}

int GameApp::getPlayerLevel() { return gameStates ? gameStates->getLevel() : 1; }

void GameApp::showOrCloseAdMob(bool, const kv::Vec2&) {}
void GameApp::setAdmobEnableTouch(bool) {}
void GameApp::setAutoLockScreenEnable(bool) {}

// Host calls -------------------------------------------------------------------------------------

void GameApp::openURL(const std::string& url) {
    host().callStaticVoidMethod(kHostClass, "openURL", "(Ljava/lang/String;)V", url);
}

std::string GameApp::rateUsUrl() {
    const kv::Settings& settings = kv::Settings::shared();
    std::string base = settings.get("store_url");
    if (base.empty()) base = "market://";
    if (base.back() != '/') base += '/';
    // "market:/" names the store's own scheme: complete it to "market://".
    if (base.size() >= 2 && base.compare(base.size() - 2, 2, ":/") == 0) base += '/';
    return base + "details?id=" + settings.get("package_id");
}

const char* const GameApp::kStoreUnavailable = "The store cannot be opened on this computer.";
const char* const GameApp::kMoreGamesUnavailable = "The page of more games cannot be opened on this computer.";

void GameApp::openLinkOrTell(const std::string& url, const char* cannotOpen) {
    if (!url.empty() && canOpenURL(url)) {
        openURL(url);
        return;
    }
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
    if (!host().call({kHostClass, "getInstalledAppList", "()Ljava/lang/String;"}, {}, &result)) return nullptr;
    return componentByChar(result.s.c_str(), '#');
}

std::string GameApp::getPackageID() { return hostString("getPackageId", "packageIDNULL") + "_android"; }

std::string GameApp::getOSVersion() { return hostString("getOSVersion", "osversionNULL"); }

int GameApp::getNetType() { return hostInt("getNetWorkType", -1); }

std::string GameApp::getUUID() {
    std::string id = url_encode(hostString("getDeviceId", "DeviceIDNULL"));
    debugLog("---------uuid is %s,", id.c_str());
    return id;
}

std::string GameApp::getCountry() { return url_encode(hostString("getCountry", "DeviceIDNULL")); }

std::string GameApp::getLanguage() { return url_encode(hostString("getLanguage", "languagenull")); }

std::string GameApp::getBrand() { return url_encode(hostString("getBrand", "brandNULL")); }

void GameApp::showVideoAds() {
    debugLog("showvideo");
    bool found = host().hasMethod(kHostClass, "showVideo", "()I");
    debugLog("showVideoAds is have %d", found ? 1 : 0);
    if (!found) return;
    isShowVideo = hostInt("showVideo", isShowVideo);
    debugLog("This is a default eventlistener callback isShowVideo is %d", isShowVideo);
}

void GameApp::showVungleAds() {
    kv::UserDefault& store = kv::UserDefault::shared();
    std::string storedDay = store.getStringForKey("showadsday", "");
    kv::String* todayObj = getTodaydaysStr();
    std::string today = todayObj ? todayObj->str() : std::string();
    time_t clock = kv::Clock::now();
    int32_t now = clock == static_cast<time_t>(-1) ? 0 : static_cast<int32_t>(clock);

    debugLog("This is a default eventlistener showVungleAds isShowVideo is %d", isShowVideo);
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
        showVideoAds();
        store.setStringForKey("showadsday", today);
        store.flush();
        lastVideoAdTime = now;
    } else if (static_cast<long long>(now) - lastVideoAdTime > kVideoAdInterval) {
        showVideoAds();
        lastVideoAdTime = now;
    }
}

kv::String* GameApp::getAppImageSavePath() { return kv::String::create(kv::FileUtils::shared().getWritablePath()); }

// Text helpers ---------------------------------------------------------------------------------

std::string GameApp::url_encode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

kv::String* GameApp::getTodaydaysStr() {
    time_t now = kv::Clock::now();
    struct tm local;
    if (now == static_cast<time_t>(-1) || !localtime_r(&now, &local)) return kv::String::create("");
    char text[48];
    std::snprintf(text, sizeof text, "%d-%d-%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return kv::String::create(text);
}

kv::Array* GameApp::componentByChar(const char* text, char separator) {
    kv::Array* parts = kv::Array::create();
    if (!text) return parts;
    std::string current;
    for (const char* p = text; *p; ++p) {
        if (*p == separator) {
            parts->addObject(kv::String::create(current));
            current.clear();
        } else {
            current += *p;
        }
    }
    if (!current.empty()) parts->addObject(kv::String::create(current));
    return parts;
}

int GameApp::timeCompare(const std::string& a, const std::string& b) {
    kv::Array* pa = componentByChar(a.c_str(), '-');
    kv::Array* pb = componentByChar(b.c_str(), '-');
    if (pa->count() != 3 || pb->count() != 3) return -2;
    for (unsigned i = 0; i < 3; ++i) {
        int x = static_cast<kv::String*>(pa->objectAtIndex(i))->intValue();
        int y = static_cast<kv::String*>(pb->objectAtIndex(i))->intValue();
        if (x != y) return x > y ? 1 : -1;
    }
    return 0;
}

// Host callbacks ---------------------------------------------------------------------------------

void GameApp::registerHostCallbacks() {
    kv::HostBridge& bridge = kv::HostBridge::shared();
    bridge.setNativeCallback(HostCallbacks::kPaySuccess, [this](const std::vector<kv::HostValue>& args) {
        if (args.size() < 3) return;
        onPaySuccess(args[0].i, args[1].s, args[2].s);
    });
    bridge.setNativeCallback(HostCallbacks::kGoodsItemNumber, [this](const std::vector<kv::HostValue>& args) {
        if (args.empty()) return;
        onGoodsItemNumber(args[0].i);
    });
}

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
        gameStates->setMoney(Saturating::add(gameStates->getMoney(), coins));
        paySucceeded = 1;
    }
    trackPay(credited, gameStates->getMoney(), orderId, goodsId);
}

void GameApp::onGoodsItemNumber(int number) { goodsItemNumber = number; }

// Usage tracking -----------------------------------------------------------------------------------

std::string GameApp::buildLoginPayload() {
    return "PackageId=" + kv::queryValue(getPackageID()) + "&UserId=" + getUUID() + "&Country=" + getCountry() +
           "&Lang=" + getLanguage() + "&Brand=" + getBrand() + "&OsVersion=" + kv::queryValue(getOSVersion()) +
           "&Version=" + kv::queryValue(getCurrentAppVersion()) + "&Level=" + decimal(getPlayerLevel());
}

std::string GameApp::buildPayPayload(int coins, int balance, const std::string& orderId, const std::string& goodsId) {
    return "PackageId=" + kv::queryValue(getPackageID()) + "&UserId=" + getUUID() +
           "&OrderId=" + kv::queryValue(orderId) + "&PayType=android&GoodsId=" + kv::queryValue(goodsId) +
           "&Num=1&Coin=Coin:" + decimal(coins) + ":" + decimal(balance) + "&Level=" + decimal(getPlayerLevel()) +
           "&Version=" + kv::queryValue(getCurrentAppVersion());
}

std::string GameApp::buildCoinItemPayload(int bet, int payout, int balance) {
    std::string coin = payout >= 1 ? "&GainCoin=Coin:" + decimal(static_cast<long long>(payout) - bet)
                                   : "&LostCoin=Coin:" + decimal(bet);
    return "PackageId=" + kv::queryValue(getPackageID()) + "&UserId=" + getUUID() +
           "&Version=" + kv::queryValue(getCurrentAppVersion()) + "&Lang=" + getLanguage() + coin + ":" +
           decimal(balance) + "&Level=" + decimal(getPlayerLevel());
}

void GameApp::trackLogin() { requestTrackInfo("Login", buildLoginPayload().c_str()); }

void GameApp::trackPay(int coins, int balance, const std::string& orderId, const std::string& goodsId) {
    requestTrackInfo("Pay", buildPayPayload(coins, balance, orderId, goodsId).c_str());
}

void GameApp::trackCoinItem(int bet, int payout) {
    int balance = gameStates ? gameStates->getMoney() : 0;
    requestTrackInfo("CoinItem", buildCoinItemPayload(bet, payout, balance).c_str());
}

void GameApp::requestTrackInfo(const char* event, const char* payload) {
    std::string base = kv::Settings::shared().get("tracking_url");
    if (base.empty()) return;  // tracking switched off
    if (!event) event = "";
    if (!payload) payload = "";
    size_t payloadLength = std::strlen(payload);
    if (payloadLength > kMaxPayload) {
        std::printf("[track] %s payload has %zu characters (at most %zu), event not sent\n", event, payloadLength,
                    kMaxPayload);
        return;
    }
    if (base.back() != '/') base += '/';
    std::string address = base + "v1/" + event + "?" + payload;
    if (address.size() > kMaxAddress) {
        std::printf("[track] %s address has %zu characters (at most %zu), event not sent\n", event, address.size(),
                    kMaxAddress);
        return;
    }
    debugLog("track info url is %s,", address.c_str());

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

int GameApp::finishTrackingReports(std::chrono::milliseconds limit) {
    const auto start = std::chrono::steady_clock::now();
    const int dropped = kv::HttpClient::getInstance()->finishTransfers(limit);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (dropped > 0)
        std::printf("[track] %d report%s still in flight after %.1f s at quit, dropped\n", dropped,
                    dropped == 1 ? "" : "s", waited);
    return dropped;
}

void GameApp::onHttpRequestCompleted(kv::HttpClient*, kv::HttpResponse* response) {
    if (!response) return;
    debugLog("track info event response code is %ld,-- %s", static_cast<long>(response->getResponseCode()),
             response->getErrorBuffer());
}

// Script commands ----------------------------------------------------------------------------------

namespace {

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
    // dump-state: every persisted value, one "key=value" line each.
    kv::ScriptRunner::registerCommand(
        "dump-state",
        [](const std::vector<std::string>&) {
            GameApp* app = GameApp::getInstance();
            GameStates* states = app ? app->getGameStates() : nullptr;
            if (!states) {
                std::printf("dump-state: the game has not launched\n");
                return false;
            }
            for (const auto& entry : states->dumpAll())
                std::printf("%s=%s\n", entry.first.c_str(), entry.second.c_str());
            std::fflush(stdout);
            return true;
        },
        0, 0);
    // host-pay COINS ORDER GOODS: the host reports a purchase, as from its own thread; the
    // queued callback is run at once so the next command sees the credit. A host that can
    // complete a purchase itself (the Java host does it on a thread of its own and returns
    // once it reported) is asked to, so the whole path from the host is taken.
    kv::ScriptRunner::registerCommand(
        "host-pay",
        [](const std::vector<std::string>& args) {
            int coins = 0;
            if (!parseInt(args[0], &coins)) {
                std::printf("host-pay: COINS must be an integer, got '%s'\n", args[0].c_str());
                return false;
            }
            const kv::HostMethodKey complete{GameApp::kHostClass, "completePurchase",
                                             "(ILjava/lang/String;Ljava/lang/String;)V"};
            if (!host().call(complete, {kv::HostValue(coins), kv::HostValue(args[1]), kv::HostValue(args[2])}, nullptr))
                HostCallbacks::paySuccess(coins, args[1], args[2]);
            kv::MainThreadQueue::shared().drain();
            g_awaitedCallbacks = host().deliveredCallbacks();
            return true;
        },
        3, 3,
        [](const std::vector<std::string>& args) {
            return kv::ScriptRunner::checkInteger("host-pay: COINS", args[0], INT_MIN, INT_MAX);
        });
    // await-host S: runs the host callbacks queued by host threads until one arrives that came
    // after the last host-pay or await-host, waiting at most S seconds of real time (a host
    // completes a purchase on its own thread, at its own pace). Fails when none arrives.
    kv::ScriptRunner::registerCommand(
        "await-host",
        [](const std::vector<std::string>& args) {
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
        },
        1, 1);
    // host-pay-async COINS ORDER GOODS: the host reports a purchase from a thread of its own a
    // moment later, without the script waiting for it (as the desktop's chip dialog does), so
    // it may arrive in any frame, or at the quit. The thread says on standard output whether
    // the game took it ("[host] purchase ORDER taken") or refused it.
    kv::ScriptRunner::registerCommand(
        "host-pay-async",
        [](const std::vector<std::string>& args) {
            int coins = 0;
            if (!parseInt(args[0], &coins)) {
                std::printf("host-pay-async: COINS must be an integer, got '%s'\n", args[0].c_str());
                return false;
            }
            std::lock_guard<std::mutex> lock(g_hostThreadsMutex);
            g_hostThreads.emplace_back([coins, order = args[1], goods = args[2]] {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                const bool taken = HostCallbacks::paySuccess(coins, order, goods);
                std::printf("[host] purchase %s %s\n", order.c_str(), taken ? "taken" : "refused");
                std::fflush(stdout);
            });
            return true;
        },
        3, 3,
        [](const std::vector<std::string>& args) {
            return kv::ScriptRunner::checkInteger("host-pay-async: COINS", args[0], INT_MIN, INT_MAX);
        });
    // host-items N: the host reports its item count.
    kv::ScriptRunner::registerCommand(
        "host-items",
        [](const std::vector<std::string>& args) {
            int number = 0;
            if (!parseInt(args[0], &number)) {
                std::printf("host-items: N must be an integer, got '%s'\n", args[0].c_str());
                return false;
            }
            HostCallbacks::goodsItemNumber(number);
            kv::MainThreadQueue::shared().drain();
            return true;
        },
        1, 1,
        [](const std::vector<std::string>& args) {
            return kv::ScriptRunner::checkInteger("host-items: N", args[0], INT_MIN, INT_MAX);
        });
    // dump-host: what the host answers to each call without side effects, one "host.NAME=VALUE"
    // line each (the fallback where the host lacks the method or fails).
    kv::ScriptRunner::registerCommand(
        "dump-host",
        [](const std::vector<std::string>&) {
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
        },
        0, 0);
    // dump-hand belongs to the play table, which registers it when it is linked in; without
    // it the command still exists and says so.
    if (!kv::ScriptRunner::hasCommand("dump-hand")) {
        kv::ScriptRunner::registerCommand(
            "dump-hand",
            [](const std::vector<std::string>&) {
                std::printf("hand: no table\n");
                return true;
            },
            0, 0);
    }
}
