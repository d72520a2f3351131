/*
 * Feeds script text through the parser and the runner to an application launched on a headless
 * loop, then looks at the money, the payment and item values, the director and the audio. Scripts
 * go through run(), which answers 2 for a parse failure and otherwise the runner's own status. The
 * loop and application last for a whole test, so a second script starts from the state the first
 * one left.
 */
#include "AppTestEnv.h"

#include "engine/platform/EngineLoop.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/ScriptRunner.h"

namespace {

class ScriptCommandsTest : public AppFixture {
protected:
    // Parses and runs a script on a headless loop; returns the exit status (2 = rejected).
    int run(const std::string& script, std::string* out = nullptr) {
        std::vector<kv::ScriptRunner::Command> commands;
        std::string error;
        // A rejected script returns before output capture starts, so out stays untouched and no
        // command has run.
        if (!kv::ScriptRunner::parse(script, commands, error)) return 2;
        testing::internal::CaptureStdout();
        int status = kv::ScriptRunner(*loop).run(commands);
        std::string text = testing::internal::GetCapturedStdout();
        if (out) *out = text;
        return status;
    }
    void SetUp() override {
        AppFixture::SetUp();
        loop = std::make_unique<kv::EngineLoop>(std::make_unique<kv::HeadlessBackend>());
        ASSERT_TRUE(loop->init());
        launch();
    }
    void TearDown() override {
        // Teardown mirrors SetUp in reverse: the loop goes first, then the application state
        // underneath it.
        loop->shutdown();
        loop.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<kv::EngineLoop> loop;
};

TEST_F(ScriptCommandsTest, HostCommandsDriveTheCallbacksAndDumpStateShowsThem) {
    std::string out;
    ASSERT_EQ(run("host-pay 250 order-7 coins250\nhost-items 2\ndump-state\n", &out), 0);
    // The game starts with 500, so a payment of 250 leaves 750.
    EXPECT_NE(out.find("record_money=750\n"), std::string::npos) << out;
    EXPECT_NE(out.find("game_states_lauch_count=1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("game_states_unlcok8=false\n"), std::string::npos) << out;
    EXPECT_EQ(app->getgoodsItemNumber(), 2);
    EXPECT_EQ(app->getPaySucceeded(), 1);

    // A negative amount still parses and runs with status 0, but it adds no money and turns the
    // success value from 1 back to 0.
    ASSERT_EQ(run("host-pay -5 o g\n"), 0);
    EXPECT_EQ(states()->getMoney(), 750);
    EXPECT_EQ(app->getPaySucceeded(), 0);
}

TEST_F(ScriptCommandsTest, BadArgumentsAreRejected) {
    EXPECT_EQ(run("host-pay 5 o\n"), 2) << "too few arguments";
    EXPECT_EQ(run("host-items\n"), 2);
    EXPECT_EQ(run("dump-state extra\n"), 2);
    // Numbers are checked with the rest of the script, before anything runs.
    EXPECT_EQ(run("host-pay lots o g\n"), 2);
    EXPECT_EQ(run("host-items 99999999999\n"), 2);
    // 2147483648 is one more than a signed 32-bit integer can hold, so it is refused rather than
    // wrapped to a negative amount.
    EXPECT_EQ(run("host-pay 2147483648 o g\n"), 2);
    EXPECT_EQ(states()->getMoney(), 500);
}

TEST_F(ScriptCommandsTest, BackgroundAndForegroundReachTheApplication) {
    ASSERT_EQ(run("frames 2\nbackground\n"), 0);
    EXPECT_TRUE(kv::Director::getInstance()->isPaused());
    ASSERT_EQ(run("foreground\nframes 2\n"), 0);
    EXPECT_FALSE(kv::Director::getInstance()->isPaused());
    EXPECT_TRUE(kv::AudioEngine::shared().isBackgroundMusicPlaying());
}

}  // namespace
