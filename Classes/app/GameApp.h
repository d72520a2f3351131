#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/AppDefaults.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Application.h"

namespace kv {
class Array;
class Scene;
class String;
class HttpClient;
class HttpResponse;
}  // namespace kv
class Config;
class Sound;
class GameStates;
class NetStates;

/// The game's application object: the one subclass of the engine's application base, made by
/// the entry point and reached everywhere through GameApp::getInstance(). It owns (retains)
/// Config, Sound, GameStates and NetStates for the life of the process, holds the sound
/// setting and the music operations, answers the lifecycle callbacks, wraps every call into
/// the host and sends the usage-tracking events. Main thread only; the host's callbacks are
/// queued onto the main thread before they touch it.
///
/// The definitions are split by concern: GameApp.cpp (construction and the lifecycle),
/// GameAppSound.cpp, GameAppHost.cpp (host calls and the host's reports), GameAppAds.cpp,
/// GameAppTracking.cpp, GameAppText.cpp and GameAppScript.cpp (the game's script commands).
class GameApp : public kv::Application {
public:
    /// Java-side class path every host method is looked up under.
    static const char* const kHostClass;

    GameApp();
    ~GameApp() override;
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// The running application object (nullptr before the entry point made it).
    static GameApp* getInstance();
    /// The game's identity for the engine: program name, window title, data folder and the
    /// built-in values of its settings.
    static const kv::AppDefaults& defaults();

    /// Makes the first scene the launch shows (a new autoreleased scene).
    using SceneFactory = kv::Scene* (*)();
    /// The entry point hands over the first scene (the splash screen) before the launch; without
    /// one the launch shows an empty scene.
    void setFirstScene(SceneFactory factory) { firstScene = factory; }

    // Lifecycle (GameApp.cpp)
    /// Creates Config, Sound and GameStates in that order, starts the music when the sound
    /// setting is on, counts the launch, sets up the display, shows the first scene, sends
    /// "Login" and re-grants the unlocks of the stored level. Always true.
    bool applicationDidFinishLaunching() override;
    /// Pauses the engine and its frames, stops the music, saves the data files.
    void applicationDidEnterBackground() override;
    /// Resumes the engine; restarts the music when it was playing and sound is on.
    void applicationWillEnterForeground() override;
    /// Focus lost without going to the background: as entering the background, minus the
    /// audio player's music pause. Nothing in the game calls it.
    virtual void applicationDidResignActive();
    /// Focus back: resumes the engine and restarts or stops the music. Nothing calls it.
    virtual void applicationDidBecomeActive();
    /// Writes the state document when the frame changed it: one durable write per frame (after
    /// a failed write, again after a pause), and keeps the "Progress cannot be saved" notice
    /// over every screen while writes fail.
    void applicationFrameEnded() override;
    /// At quit: refuses host reports from now on, credits those already queued, then writes
    /// every change not yet on disk; when that write fails the program ends with status 1 and
    /// the reason.
    void applicationWillTerminate() override;

    // Sound setting (GameAppSound.cpp) and plain accessors
    /// The persisted sound setting (music and every effect); read from the store every call.
    virtual bool getisMusicOn();
    /// Sets and persists the sound setting; switching it off also pauses the music.
    virtual void setisMusicOn(bool on);
    /// The music switch (desktop settings) under the sound setting; off keeps the track silent.
    bool getIsMusicTrackOn();
    void setIsMusicTrackOn(bool on);
    /// The effects switch under the sound setting; off keeps every effect silent.
    bool getIsEffectsOn();
    void setIsEffectsOn(bool on);
    virtual bool getisDisplayContinue() { return isDisplayContinue; }
    virtual void setisDisplayContinue(bool v) { isDisplayContinue = v; }
    virtual bool getisShowSkip() { return isShowSkip; }
    virtual void setisShowSkip(bool v) { isShowSkip = v; }
    virtual bool getisNeedUndo() { return isNeedUndo; }
    virtual void setisNeedUndo(bool v) { isNeedUndo = v; }
    virtual int getcurGameEndTime() { return curGameEndTime; }
    virtual void setcurGameEndTime(int v) { curGameEndTime = v; }
    virtual int getcurGameEndScore() { return curGameEndScore; }
    virtual void setcurGameEndScore(int v) { curGameEndScore = v; }
    virtual bool getcurGameNewRecord() { return curGameNewRecord; }
    virtual void setcurGameNewRecord(bool v) { curGameNewRecord = v; }
    virtual bool getisNeedShowAdMob() { return isNeedShowAdMob; }
    virtual void setisNeedShowAdMob(bool v) { isNeedShowAdMob = v; }
    /// The application identifier (the data archives' password); a copy.
    virtual std::string getAppID() { return appID; }
    virtual void setAppID(const std::string& id) { appID = id; }
    virtual kv::Size getScreenSize() { return screenSize; }
    virtual void setScreenSize(const kv::Size& size) { screenSize = size; }

    /// The configuration record (null before launch).
    Config* getConfig() const { return config; }
    /// The sound player (null before launch).
    Sound* getSound() const { return sound; }
    /// The game state store (null before launch).
    GameStates* getGameStates() const { return gameStates; }
    /// The connectivity flag holder (made in the constructor).
    NetStates* getNetStates() const { return netStates; }

    /// 1 after a purchase credited coins, 0 after one with a negative amount; the chooser
    /// clears it once it showed the new balance.
    int getPaySucceeded() const { return paySucceeded; }
    void setPaySucceeded(int v) { paySucceeded = v; }
    /// The item count the host reported last (badge of the chooser and out-of-credits screen).
    int getgoodsItemNumber() const { return goodsItemNumber; }
    void setgoodsItemNumber(int v) { goodsItemNumber = v; }
    /// Result of the host's last video-ad call (1 at launch).
    int getisShowVideo() const { return isShowVideo; }
    void setisShowVideo(int v) { isShowVideo = v; }
    /// Wall-clock seconds of the last video-ad request (launch time at first).
    int32_t getlastVideoAdTime() const { return lastVideoAdTime; }
    void setlastVideoAdTime(int32_t t) { lastVideoAdTime = t; }

    // Music (GameAppSound.cpp)
    /// Starts the music track (looping) and marks the music as playing in the store; with the
    /// music switch off it keeps the track paused instead.
    void playBackgroundSound();
    /// Pauses the music and marks it as not playing.
    void pauseBackgroundSound();
    /// Stops the music; the playing mark is left as it is.
    void stopBackgroundSound();

    // Advertising hooks: accepted and ignored in this build (GameAppAds.cpp)
    void showOrCloseAdMob(bool show, const kv::Vec2& position);
    void setAdmobEnableTouch(bool enable);
    void setAutoLockScreenEnable(bool enable);

    // Host calls, each falling back when the host lacks the method (GameAppHost.cpp)
    /// Asks the host to open a link; nothing happens without a host.
    void openURL(const std::string& url);
    /// Opens the game's own store page.
    void openRateUS();
    /// Opens the maker's more-games page (setting more_games_url); when none is set or the
    /// host cannot open it, the player is told so.
    void openMoreGame();
    /// Opens `url` when the host can; otherwise tells the player `cannotOpen` (a short message
    /// box in a window, one log line headless) and opens nothing.
    void openLinkOrTell(const std::string& url, const char* cannotOpen);
    /// What the player is told when a store page or the more-games page cannot be opened.
    static const char* const kStoreUnavailable;
    static const char* const kMoreGamesUnavailable;
    /// Whether the host can open this link (a desktop browser shows web pages only); true for
    /// a host that does not say.
    bool canOpenURL(const std::string& url);
    /// The game's own store page: setting store_url + "details?id=" + package_id.
    std::string rateUsUrl();
    /// Whether Rate Us leads anywhere on this host.
    bool canOpenRateUS() { return canOpenURL(rateUsUrl()); }
    /// Whether More Games leads anywhere: the page is set and the host can open it.
    bool canOpenMoreGame();
    /// The application version text; "1.0" without a host.
    std::string getCurrentAppVersion();
    /// Whether in-app billing is available; -1 without a host.
    int checkSupportIAB();
    /// Starts the host's coin purchase; the outcome arrives through nativePaySuccess.
    void buyChips();
    /// Asks the host for its item count; the answer arrives through nativeWapGoodsItemNumber.
    void getGoodsItemNumber();
    /// Opens the host's coin shop.
    void openCoinCar();
    /// The host's installed apps split at '#' (autoreleased array of kv::String); nullptr
    /// without a host.
    kv::Array* getInstalledAppList();
    /// The host's package identifier + "_android"; "packageIDNULL_android" without a host.
    std::string getPackageID();
    /// The host's OS version; "osversionNULL" without a host.
    std::string getOSVersion();
    /// The host's network type; -1 without a host.
    int getNetType();
    /// The device identifier, URL-encoded; "DeviceIDNULL" without a host.
    std::string getUUID();
    /// The country, URL-encoded; "DeviceIDNULL" without a host.
    std::string getCountry();
    /// The language, URL-encoded; "languagenull" without a host.
    std::string getLanguage();
    /// The device brand, URL-encoded; "brandNULL" without a host.
    std::string getBrand();
    /// The writable directory, as an autoreleased string.
    kv::String* getAppImageSavePath();

    // Video ads (GameAppAds.cpp)
    /// Asks the host for a video ad and keeps its answer in isShowVideo (unchanged without
    /// a host).
    void showVideoAds();
    /// The throttled ad request made after a winning hand: the first of a calendar day,
    /// after a failed attempt, or more than 240 s after the last request.
    void showVungleAds();

    // Text helpers (GameAppText.cpp)
    /// Percent-encodes every byte but ASCII letters, digits and "-._~" (uppercase hex).
    static std::string url_encode(const std::string& text);
    /// Today's local date as "Y-M-D" without leading zeros (autoreleased); "" without a clock.
    static kv::String* getTodaydaysStr();
    /// Splits at every separator into an autoreleased array of kv::String; empty parts
    /// between separators are kept, a trailing separator adds nothing.
    static kv::Array* componentByChar(const char* text, char separator);
    /// Compares two "Y-M-D" dates: 1 when a is later, -1 earlier, 0 equal, -2 malformed.
    static int timeCompare(const std::string& a, const std::string& b);

    // Host callbacks: main thread, the exported native functions queue onto it (GameAppHost.cpp)
    /// Credits a purchase (a negative amount credits nothing) and sends "Pay".
    void onPaySuccess(int coins, const std::string& orderId, const std::string& goodsId);
    /// Stores the host's item count.
    void onGoodsItemNumber(int number);

    // Usage tracking (GameAppTracking.cpp)
    /// Sends one event: GET <tracking_url>v1/<event>?<payload>. Quiet when the setting is
    /// empty; an over-long payload (>299) or address (>499) is skipped with a diagnostic.
    void requestTrackInfo(const char* event, const char* payload);
    /// At quit: gives the reports still being sent up to `limit` to reach the server and drops
    /// the rest with one diagnostic line. Returns how many were dropped.
    int finishTrackingReports(std::chrono::milliseconds limit = std::chrono::seconds(2));
    /// Logs the answer's status code and error text.
    void onHttpRequestCompleted(kv::HttpClient* client, kv::HttpResponse* response);
    /// Sends "Login" with the device and game identity and the level.
    void trackLogin();
    /// Sends "Pay" for a purchase of `coins` (already clamped at 0) leaving `balance`.
    void trackPay(int coins, int balance, const std::string& orderId, const std::string& goodsId);
    /// Sends "CoinItem" for a settled round: GainCoin (payout - bet) when payout >= 1,
    /// LostCoin (bet) otherwise, with the stored balance. The table calls showVungleAds()
    /// itself before this for a winning round.
    void trackCoinItem(int bet, int payout);

    /// The stored player level, the payloads' Level (1 before launch).
    int getPlayerLevel();
    /// Payload builders (every value from outside is URL-encoded).
    std::string buildLoginPayload();
    std::string buildPayPayload(int coins, int balance, const std::string& orderId, const std::string& goodsId);
    std::string buildCoinItemPayload(int bet, int payout, int balance);

    // Script commands (GameAppScript.cpp)
    /// Adds the game's script commands (dump-state, host-pay ...) to the script runner; the
    /// constructor does too. The entry point calls it before the script is checked, which is
    /// before the application object exists.
    static void registerScriptCommands();
    /// Waits for the host threads script commands started (host-pay-async); the entry point
    /// calls it once the game has ended.
    static void joinHostThreads();

private:
    /// Calls of the host class's methods without arguments: the host's answer, or `fallback`
    /// when the host lacks the method.
    static std::string hostString(const char* method, const char* fallback);
    static int hostInt(const char* method, int fallback);
    static void hostVoid(const char* method);
    void registerHostCallbacks();
    /// Shows, changes or removes the notice that progress is not being saved.
    void updateSaveNotice();
    std::string shownSaveNotice;
    void resumeEngine();
    void pauseEngine();
    void restartMusicIfAllowed();
    /// Asks for the stored window size and full-screen state and the icon, and stores changes.
    void restoreDesktopWindow();

    SceneFactory firstScene = nullptr;
    Config* config = nullptr;
    Sound* sound = nullptr;
    GameStates* gameStates = nullptr;
    NetStates* netStates = nullptr;
    bool isMusicOn = true;
    bool isDisplayContinue = false;
    bool isShowSkip = true;
    bool isNeedUndo = false;
    int curGameEndTime = 0;
    int curGameEndScore = 0;
    bool curGameNewRecord = false;
    bool isNeedShowAdMob = false;
    std::string appID;
    kv::Size screenSize;

public:
    /// Read by the chooser every frame; written on the main thread only.
    int paySucceeded = 0;
    /// Read by the chooser and the out-of-credits screen every frame; main thread only.
    int goodsItemNumber = 0;

private:
    int32_t lastVideoAdTime = 0;
    int isShowVideo = 1;
};
