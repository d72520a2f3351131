// The application, lifecycle: construction and teardown, the launch, background and
// foreground, the per-frame save with its notice, and the quit.
#include "Classes/app/GameApp.h"
#include "Classes/app/GameFonts.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "Classes/app/HostCallbacks.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "Classes/cards/CardResources.h"
#include "Classes/cards/Config.h"
#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/persistence/Saturating.h"
#include "Classes/promo/DownloadClient.h"
#include "Classes/promo/NetStates.h"
#include "Classes/promo/PromoHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/base/String.h"
#include "engine/host/HostBridge.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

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
    // Settings that were never given the game's defaults still open the archive with its id.
    appID = kv::Settings::shared().get("app_id");
    if (appID.empty()) appID = defaults().settings.at("app_id");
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
            kv::debugLog("app", "unlockindex %d", k);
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
    kv::Label* text = kv::Label::create(notice, GameFonts::kTextBold, 17);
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
