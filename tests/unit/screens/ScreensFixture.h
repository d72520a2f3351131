/*
 * Runs a whole game around each test, so that screens are exercised through the same loop, scene
 * stack and input as in play. SetUp prepares the settings, clock and host before it starts the
 * loop and launches the app; TearDown undoes this and clears the state that outlives a test. A
 * test then opens a screen, lets frames pass with frames or runFor, acts through tap and key, and
 * reads the outcome from visible nodes, the scene stack, the host's calls or the audio record.
 * Changes are usually checked after at least one more frame.
 */
#pragma once
// The screens on the headless engine: a launched GameApp in a fresh data directory, the wall
// clock fixed, a fake host that records its calls, and helpers to open a screen from its
// layout and to count the click sounds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "Classes/screens/ScreenLayout.h"
#include "Classes/screens/SplashScene.h"
#include "Classes/screens/TableScreens.h"
#include "Classes/table/TableOverlays.h"
#include "Classes/table/ZylPlayScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Settings.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/layout/LayoutLog.h"
#include "engine/platform/EngineLoop.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "tests/support/game/SharedGameData.h"
#include "tests/support/game/TableOverlaysReset.h"
#include "tests/support/host/FakeHost.h"

/// Local time of a calendar date and time of day (daylight-saving time as the C library says).
inline time_t localTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    struct tm t {};
    // struct tm counts years from 1900 and months from 0, so localTime(2026, 1, 10) fills in 126,
    // 0 and 10, and the default hour makes it noon.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return mktime(&t);
}

// The members are new for each test because the test framework builds a new fixture object. The
// settings, clock, audio record and shared game data are reached through static functions instead,
// so they have to be set or cleared by hand.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/kv-screens-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_dir = made ? std::string(made) + "/" : std::string("/tmp/");
        kv::Settings::shared().setDefaults(GameApp::defaults());
        kv::Settings::shared().set("data_dir", m_dir);
        kv::Settings::shared().set("writable_dir", m_dir);
        kv::Settings::shared().set("store_url", "market:/");
        kv::Settings::shared().set("sibling_package", "com.example.sibling");
        kv::Clock::set(localTime(2026, 1, 10));
        // Cleared here as well as in TearDown, so a test does not depend on what ran before it.
        kv::test::purgeSharedGameDataMananger();
        kv::test::resetTableOverlays();
        m_host = std::make_unique<kv::FakeHost>(GameApp::kHostClass);
        m_host->answerVoid("openURL", "(Ljava/lang/String;)V")
            .answerVoid("buyChips")
            .answerVoid("openCoinCarAct")
            .answerVoid("getGoodsItemNumber")
            .answerInt("checkSupportIAB", 1)
            .answerString("getVersion", "2.5");
        // Installed ahead of the launch, so calls the app makes while starting already meet the
        // fake host.
        m_host->install();
        m_loop = std::make_unique<kv::EngineLoop>(std::make_unique<kv::HeadlessBackend>());
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs. m_app
        // is null then, which reset() accepts.
        ASSERT_TRUE(m_loop->init());
        m_app = std::make_unique<GameApp>();
        m_app->setFirstScene(&SplashScene::scene);
        m_app->applicationDidFinishLaunching();
        TableScreens::install();
        m_loop->frames(2, 1.0f / 60);
        // Sounds and host calls of the launch are dropped, so the counts in a test start at zero.
        kv::AudioEngine::shared().clearRecord();
        m_host->clearCalls();
    }

    void TearDown() override {
        // The loop shuts down while the app still exists. App, loop and host then go in the
        // reverse of the order in which SetUp made them.
        m_loop->shutdown();
        m_app.reset();
        m_loop.reset();
        m_host.reset();
        kv::test::resetTableOverlays();
        kv::test::purgeSharedGameDataMananger();
        kv::Clock::useSystem();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    GameStates* states() { return m_app->getGameStates(); }
    kv::Director* director() { return kv::Director::getInstance(); }
    void frames(int n) { m_loop->frames(n, 1.0f / 60); }
    // Rounds to whole frames at 60 a second: 0.4 s is 24 frames and 1.1 s is 66.
    void runFor(double seconds) { frames(int(seconds * 60 + 0.5)); }

    /// Reads a screen's layout, pushes it in a scene of its own and runs a frame.
    template <class Screen, class Loader> Screen* push(const char* file, const char* className) {
        // The cast gives null when the layout's root is of another class. The check below is an
        // EXPECT because ASSERT cannot be used in a function that returns a value, so the caller
        // still receives that null.
        auto* screen = dynamic_cast<Screen*>(ScreenLayout::push(file, className, Loader::loader(), nullptr));
        EXPECT_NE(screen, nullptr) << file;
        frames(1);
        return screen;
    }

    /// The visible node of that name in the running scene.
    kv::Node* find(const std::string& name) { return m_loop->findVisibleNode(name); }
    // A label that is missing or hidden yields a marker with its name, so the failed comparison
    // says which label was not found.
    std::string text(const std::string& labelName) {
        auto* label = dynamic_cast<kv::Label*>(find(labelName));
        return label ? label->getString() : "<no label " + labelName + ">";
    }
    void tap(float x, float y) { m_loop->tap(kv::Vec2(x, y)); }
    void key(int code) { m_loop->key(code); }

    /// Click sounds played since the last clear.
    int clicks() {
        // The record holds file names, so the click's key is resolved first and PlayEffect
        // requests for that file are counted.
        const std::string click = ResourceManager::defaultResourceManager()->getResourceName("music_click");
        int n = 0;
        for (const auto& r : kv::AudioEngine::shared().getRecord())
            n += r.op == kv::AudioRequest::Op::PlayEffect && r.file == click;
        return n;
    }
    void clearSounds() { kv::AudioEngine::shared().clearRecord(); }
    unsigned sceneCount() { return director()->getSceneCount(); }
    std::string runningClass() {
        kv::Scene* scene = director()->getRunningScene();
        // A screen is taken to be the first child of its scene. A bare scene, like those the tests
        // push at the bottom of the stack, gives an empty string.
        if (!scene || scene->getChildren().empty()) return "";
        return scene->getChildren().front()->getClassName();
    }

    std::string m_dir;
    std::unique_ptr<kv::FakeHost> m_host;
    std::unique_ptr<kv::EngineLoop> m_loop;
    std::unique_ptr<GameApp> m_app;
};
