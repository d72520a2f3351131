#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/base/Settings.h"

// A fresh directory for one test, removed again at the end.
class TempDataDir {
public:
    TempDataDir() {
        char pattern[] = "/tmp/kv-app-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? std::string(made) + "/" : std::string("/tmp/");
    }
    ~TempDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }
    void write(const std::string& name, const std::string& text) const { std::ofstream(m_path + name) << text; }

private:
    std::string m_path;
};

// An XML property list with one string value per key.
inline std::string plistOf(std::initializer_list<std::pair<const char*, const char*>> entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& e : entries) xml += std::string("  <key>") + e.first + "</key><string>" + e.second + "</string>\n";
    return xml + "</dict></plist>\n";
}

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "Classes/app/GameApp.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/Sound.h"
#include "Classes/persistence/GameDataMananger.h"
#include "Classes/persistence/GameStates.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "tests/support/game/SharedGameData.h"
#include "tests/support/host/FakeHost.h"

// A game in a fresh data directory with a fake host and sound files named after their keys
// ("music_click" -> "music_click.ogg"). launch() makes the application and runs its launch;
// restart() simulates a new process on the same data directory.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kv::Settings::shared().setDefaults(GameApp::defaults());
        kv::Settings::shared().set("data_dir", dir.path());
        kv::test::purgeSharedGameDataMananger();
        kv::Director::destroyInstance();
        std::string mapping = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        mapping += "<key>music_background</key><string>music_background.ogg</string>";
        for (const char* key : Sound::kEffectKeys)
            mapping += std::string("<key>") + key + "</key><string>" + key + ".ogg</string>";
        mapping += "</dict></plist>";
        dir.write("mapping.plist", mapping);
        ResourceManager::defaultResourceManager()->loadMappings(dir.file("mapping.plist"), dir.file("none.plist"));
        fake.install();
        kv::AudioEngine::shared().stopBackgroundMusic(true);
        kv::AudioEngine::shared().clearRecord();
    }
    void TearDown() override {
        waitForHttp();
        app.reset();
        kv::MainThreadQueue::shared().drain();
        kv::Director::destroyInstance();
        kv::AutoreleasePool::shared().drain();
        kv::test::purgeSharedGameDataMananger();
        ResourceManager::defaultResourceManager()->loadMappings("ResourcesMapping.plist", "gameitemposition.plist");
        kv::Settings::shared().reset();
    }

    GameApp& launch() {
        if (!app) app = std::make_unique<GameApp>();
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        return *app;
    }
    GameApp& restart() {
        waitForHttp();
        // A normal quit writes what is pending (also what a test set before any launch).
        if (app)
            app->applicationWillTerminate();
        else
            GameDataMananger::saveSharedIfDirty();
        app.reset();
        kv::Director::destroyInstance();
        kv::test::purgeSharedGameDataMananger();
        kv::AudioEngine::shared().stopBackgroundMusic(true);
        kv::AudioEngine::shared().clearRecord();
        return launch();
    }
    GameStates* states() const { return app ? app->getGameStates() : nullptr; }
    static GameDataMananger* store() { return GameDataMananger::sharedGameDataMananger(); }

    // Runs main-thread work until every HTTP request sent so far has completed.
    static void waitForHttp() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (kv::HttpClient::getInstance()->pendingCount() > 0 && std::chrono::steady_clock::now() < until) {
            kv::MainThreadQueue::shared().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        kv::MainThreadQueue::shared().drain();
    }

    // Names of the data files in the directory.
    std::vector<std::string> dataFiles() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            if (GameDataMananger::isDataFileName(name)) names.push_back(name);
        }
        return names;
    }

    // The audio requests of one kind, in order.
    static std::vector<kv::AudioRequest> audio(kv::AudioRequest::Op op) {
        std::vector<kv::AudioRequest> out;
        for (const auto& r : kv::AudioEngine::shared().getRecord())
            if (r.op == op) out.push_back(r);
        return out;
    }

    TempDataDir dir;
    kv::FakeHost fake{GameApp::kHostClass};
    std::unique_ptr<GameApp> app;
};
