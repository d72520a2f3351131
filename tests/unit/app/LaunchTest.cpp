/*
 * Exercises what happens between building the app and its first frame. The tests launch or restart
 * the app on the fixture's data directory and then compare the game states, the stored values and
 * the recorded audio requests. Values placed in the store before a restart are what the next
 * launch reads, which is how saved levels, counts and the sound setting are tried out. Disk writes
 * are expected at the end of the first frame, not during launch.
 */
#include "AppTestEnv.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace {

using Op = kv::AudioRequest::Op;

class LaunchTest : public AppFixture {};

TEST_F(LaunchTest, FreshInstallLaunchesInOrderWithDefaults) {
    // The app is built without launching first, to show that construction alone neither creates
    // the game states nor writes a file.
    app = std::make_unique<GameApp>();
    EXPECT_EQ(app->getGameStates(), nullptr);
    EXPECT_TRUE(dataFiles().empty()) << "nothing may touch the data files before launch";
    launch();

    // The sound player preloaded everything before the music started.
    const auto& record = kv::AudioEngine::shared().getRecord();
    std::vector<std::string> preloads;
    // The record's size is an index no entry has, so it stands for "no music yet" and lets the
    // preloads pass. Once music has played at index 3, say, a preload at index 5 fails, since 5 is
    // not below 3.
    size_t firstPlay = record.size();
    for (size_t i = 0; i < record.size(); ++i) {
        if (record[i].op == Op::PreloadMusic || record[i].op == Op::PreloadEffect) {
            EXPECT_LT(i, firstPlay) << "preloading after the music started";
            preloads.push_back(record[i].file);
        }
        if (record[i].op == Op::PlayMusic && firstPlay == record.size()) firstPlay = i;
    }
    // The order counts as well: the music track first, then the effects in the order of
    // kEffectKeys, each key being its file name without the extension.
    std::vector<std::string> expected = {"music_background.ogg"};
    for (const char* key : Sound::kEffectKeys) expected.push_back(std::string(key) + ".ogg");
    EXPECT_EQ(preloads, expected);
    ASSERT_LT(firstPlay, record.size()) << "music is on by default and starts at launch";
    EXPECT_EQ(record[firstPlay].file, "music_background.ogg");
    EXPECT_TRUE(record[firstPlay].loop);
    EXPECT_TRUE(states()->getIsPlayBgMusic());

    ASSERT_NE(app->getConfig(), nullptr);
    ASSERT_NE(app->getSound(), nullptr);
    ASSERT_NE(states(), nullptr);
    EXPECT_TRUE(app->getisMusicOn());
    EXPECT_EQ(states()->getLaunchCount(), 1);
    EXPECT_TRUE(dataFiles().empty()) << "nothing is written before the first frame ends";
    // Ending the frame by hand triggers the write that launch left pending.
    app->applicationFrameEnded();
    EXPECT_FALSE(dataFiles().empty()) << "the launch count is on disk after the first frame";
    EXPECT_EQ(states()->getMoney(), 500);
    for (int k = 2; k <= 8; ++k) EXPECT_FALSE(states()->getUnlockIndex(k)) << k;

    EXPECT_TRUE(app->getisShowSkip());
    EXPECT_FALSE(app->getisNeedUndo());
    EXPECT_FALSE(app->getisDisplayContinue());
    EXPECT_EQ(app->getisShowVideo(), 1);
    EXPECT_EQ(app->getAppID(), "net.wrenlark.Thistledew");

    kv::Director* director = kv::Director::getInstance();
    EXPECT_FLOAT_EQ(director->getWinSize().width, 480);
    EXPECT_FLOAT_EQ(director->getWinSize().height, 800);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    director->setNextScene();
    ASSERT_NE(director->getRunningScene(), nullptr);
}

// The id that opens the archive: a setting wins; without one (settings never given the game's
// defaults, or set empty) it is the built-in default, never an empty password.
TEST_F(LaunchTest, AppIdComesFromTheSettingOrTheBuiltInDefault) {
    // The expected id is read from the defaults, so the test follows a change there; at() throws
    // if the entry is gone.
    const std::string builtIn = GameApp::defaults().settings.at("app_id");
    EXPECT_FALSE(builtIn.empty());
    struct Case {
        const char* name;
        bool gameDefaults;
        const char* setting;  // nullptr: left as the defaults give it
        std::string expected;
    };
    const Case cases[] = {
        {"game defaults", true, nullptr, builtIn},
        {"no game defaults", false, nullptr, builtIn},
        {"set empty", true, "", builtIn},
        {"set", true, "org.example.other", "org.example.other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kv::Settings::shared().setDefaults(c.gameDefaults ? GameApp::defaults() : kv::AppDefaults());
        // The data directory is set again after each change of defaults, so the app built below
        // keeps to the test's own directory.
        kv::Settings::shared().set("data_dir", dir.path());
        if (c.setting) kv::Settings::shared().set("app_id", c.setting);
        GameApp fresh;
        EXPECT_EQ(fresh.getAppID(), c.expected);
    }
    // Puts back the game's defaults and the test directory, which the rows above changed in the
    // shared settings.
    kv::Settings::shared().setDefaults(GameApp::defaults());
    kv::Settings::shared().set("data_dir", dir.path());
}

TEST_F(LaunchTest, LaunchCountSurvivesRestarts) {
    launch();
    restart();
    restart();
    EXPECT_EQ(states()->getLaunchCount(), 3);
    // One launch and two restarts make 3, in memory and in the store. The key's spelling is the
    // one the count is stored under; correcting it would orphan saved counts.
    EXPECT_EQ(store()->getIntegerForKey("game_states_lauch_count", 0), 3);
}

TEST_F(LaunchTest, LaunchCountStopsAtItsLimit) {
    launch();
    // This is the largest int, so one more launch must leave it as it is instead of overflowing.
    store()->setIntegerForKey("game_states_lauch_count", 2147483647);
    restart();
    EXPECT_EQ(states()->getLaunchCount(), 2147483647);
}

// A stored level from 2 to 8 grants its own unlock and those below it down to 2; level 5 gives 5,
// 4, 3, 2. Levels 0, 1 and 9 grant nothing.
TEST_F(LaunchTest, LevelRegrantsUnlocksFromTheTopDown) {
    struct Case {
        int level;
        std::vector<int> granted;
    } cases[] = {
        {1, {}}, {5, {5, 4, 3, 2}}, {8, {8, 7, 6, 5, 4, 3, 2}}, {9, {}}, {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Unlocks are stored, so the previous row's grants would show up in this one without
        // clearing them.
        for (int k = 2; k <= 9; ++k) store()->setBoolForKey(("game_states_unlcok" + std::to_string(k)).c_str(), false);
        store()->setIntegerForKey("game_states_level", c.level);
        // The flags alone can't show the order of granting, so it is read from the debug log,
        // captured just around the restart.
        kv::setDebugLogEnabled(true);
        testing::internal::CaptureStderr();
        restart();
        std::string log = testing::internal::GetCapturedStderr();
        kv::setDebugLogEnabled(false);

        std::vector<int> logged;
        // The searched text is 12 characters long, so the number starts 12 past each match, and
        // atoi stops at the first character that is not a digit.
        for (size_t at = log.find("unlockindex "); at != std::string::npos; at = log.find("unlockindex ", at + 1))
            logged.push_back(std::atoi(log.c_str() + at + 12));
        EXPECT_EQ(logged, c.granted);
        for (int k = 2; k <= 9; ++k) {
            bool want = std::find(c.granted.begin(), c.granted.end(), k) != c.granted.end();
            EXPECT_EQ(states()->getUnlockIndex(k), want) << k;
        }
    }
}

TEST_F(LaunchTest, MusicOffKeepsLaunchSilent) {
    // Stored before the app is launched in this test, so the launch itself finds the sound off.
    store()->setBoolForKey("game_states_ismusic", false);
    restart();
    EXPECT_FALSE(app->getisMusicOn());
    EXPECT_TRUE(audio(Op::PlayMusic).empty());
    EXPECT_FALSE(states()->getIsPlayBgMusic());
    app->setisMusicOn(true);
    // The fallback is the opposite of the expected value, so a missing entry would fail the check.
    EXPECT_TRUE(store()->getBoolForKey("game_states_ismusic", false));
}

}  // namespace
