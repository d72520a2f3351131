// The script language: errors found before anything runs, registered commands, running.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/base/Clock.h"
#include "engine/platform/AppRunner.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/support/Headless.h"
#include "tests/support/TempDir.h"

namespace {

// Each case compares the whole message, so the line number, the command name and the quoted
// argument are all fixed by this test.
TEST(ScriptParser, ReportsTheLineAndReason) {
    // The clock's limit is the last second of the year 9999, or the last a 32-bit time_t holds.
    const std::string maxEpoch = std::to_string(kv::Clock::kMaxEpoch);
    // One past the limit is the smallest value that must be refused. Both strings are built from
    // kMaxEpoch because the limit differs with the width of time_t, and the expected message
    // quotes it.
    const std::string pastMax = std::to_string(kv::Clock::kMaxEpoch + 1);
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"frames 1\nbogus 3\n", "script:2: unknown command 'bogus'"},
        {"# comment\n\nframes x\n", "script:3: frames: expected a whole number >= 0, got 'x'"},
        {"frames -1", "script:1: frames: expected a whole number >= 0, got '-1'"},
        {"tap 10", "script:1: tap: expected 2 arguments, got 1"},
        {"tap 10 y", "script:1: tap: expected a number, got 'y'"},
        {"drag 1 2 3 4", "script:1: drag: expected 5 arguments, got 4"},
        {"drag 1 2 3 4 -1", "script:1: drag: expected a number >= 0, got '-1'"},
        {"key up", "script:1: key: expected 'back' or a key code, got 'up'"},
        {"clock soon", "script:1: clock: expected seconds since the epoch, got 'soon'"},
        {"wait 1e999", "script:1: wait: expected a number, got '1e999'"},
        {"screenshot shot.jpg", "script:1: screenshot: expected a FILE.png, got 'shot.jpg'"},
        {"dump-scene now", "script:1: dump-scene: expected 0 arguments, got 1"},
        {"frames 2\ndump-state\n", "script:2: dump-state: not available yet"},
        {"host-pay 100 A B", "script:1: host-pay: not available yet"},
        // Numbers beyond what the command can take are errors, never wrapped or clamped.
        {"frames 2147483648", "script:1: frames: number out of range (0 to 2147483647), got '2147483648'"},
        {"frames 99999999999999999999",
         "script:1: frames: number out of range (0 to 2147483647), got '99999999999999999999'"},
        {"key 4294967296", "script:1: key: number out of range (-2147483648 to 2147483647), got '4294967296'"},
        {"clock " + pastMax, "script:1: clock: number out of range (0 to " + maxEpoch + "), got '" + pastMax + "'"},
        {"advance-clock -1e300",
         "script:1: advance-clock: number out of range (at most " + maxEpoch + "), got '-1e300'"},
        {"wait 1e8", "script:1: wait: number out of range (at most 10000000), got '1e8'"},
        {"tap 1e39 0", "script:1: tap: number out of range (at most 1000000), got '1e39'"},
        {"drag 0 0 1 1 1e300", "script:1: drag: number out of range (at most 10000000), got '1e300'"},
        {"press NoSuchKey", "script:1: press: no key named 'NoSuchKey'"},
        {"press", "script:1: press: expected 1 argument, got 0"},
        {"wheel up", "script:1: wheel: expected a number, got 'up'"},
        {"window 1000", "script:1: window: expected 2 arguments, got 1"},
        {"window 1000 0", "script:1: window: expected a size in points, got '0'"},
    };
    for (const Case& c : cases) {
        std::vector<kv::ScriptRunner::Command> commands;
        std::string error;
        EXPECT_FALSE(kv::ScriptRunner::parse(c.script, commands, error)) << c.script;
        EXPECT_EQ(error, c.error) << c.script;
    }
    std::vector<kv::ScriptRunner::Command> commands;
    std::string error;
    ASSERT_TRUE(kv::ScriptRunner::parse("frames 3 # three\n  tap 1.5 2\nkey back\nkey 82\npress Space\n"
                                        "press Alt+Return\nwheel -2\nquit\n",
                                        commands, error))
        << error;
    ASSERT_EQ(commands.size(), 8u);
    EXPECT_EQ(commands[1].line, 2);
    EXPECT_EQ(commands[1].args, (std::vector<std::string>{"1.5", "2"}));
}

// Parsing and running are separate steps: parse checks names, argument counts and number formats,
// and run needs the live scene and loop.
TEST(ScriptRunner, RunsBuiltinsAndRegisteredCommands) {
    kv::test::Headless engine;
    kv::Scene* scene = kv::Scene::create();
    // The script presses the item twice, once through tap-node by name and once through a tap at
    // its position, so the count must reach 2.
    int pressed = 0;
    kv::MenuItem* item = kv::MenuItem::create([&](kv::Ref*) { ++pressed; });
    item->setContentSize(kv::Size(50, 50));
    item->setPosition(100, 100);
    item->setName("playItem");
    scene->addChild(kv::Menu::createWithItem(item));
    engine.run(scene);

    std::vector<std::string> seen;
    // Registration has to come before parse, which looks the name up and checks the argument
    // count. The last two numbers are the smallest and largest count: none is refused below, two
    // pass.
    kv::ScriptRunner::registerCommand(
        "echo-test",
        [&](const std::vector<std::string>& args) {
            seen = args;
            // Only the single argument "fail" gives false, which the last run below turns into
            // status 1.
            return args.size() != 1 || args[0] != "fail";
        },
        1, 2);
    std::vector<kv::ScriptRunner::Command> commands;
    std::string error;
    EXPECT_FALSE(kv::ScriptRunner::parse("echo-test", commands, error));
    EXPECT_EQ(error, "script:1: echo-test: wrong number of arguments (0)");

    ASSERT_TRUE(kv::ScriptRunner::parse("clock 1000\nframes 60\nadvance-clock 30\ntap-node playItem\ntap 100 100\n"
                                        "echo-test a b\nquit\necho-test never\n",
                                        commands, error))
        << error;
    // The director's count is a running total, so only the difference is compared: 60 from the
    // frames command and 2 from the rest of the script.
    unsigned framesBefore = kv::Director::getInstance()->getTotalFrames();
    kv::ScriptRunner runner(engine.loop());
    // Stopping early at quit still counts as success.
    EXPECT_EQ(runner.run(commands), 0);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));  // quit stopped before "never"
    // 1000 from the clock command plus 30 from advance-clock; the 60 frames in between add
    // nothing.
    EXPECT_EQ(kv::Clock::now(), 1030);                      // a script-set clock ignores frames
    EXPECT_EQ(kv::Director::getInstance()->getTotalFrames() - framesBefore, 62u);

    // A node name can only be looked up in the running scene, so parse accepts it and run fails.
    // Parsing into the same vector must replace the old commands, or the earlier quit would end
    // this run with 0.
    ASSERT_TRUE(kv::ScriptRunner::parse("tap-node nobody\n", commands, error));
    EXPECT_EQ(runner.run(commands), 1);
    ASSERT_TRUE(kv::ScriptRunner::parse("echo-test fail\n", commands, error));
    EXPECT_EQ(runner.run(commands), 1);
    // The clock is shared by the whole process, so later tests would otherwise still read the
    // script's time.
    kv::Clock::useSystem();
}

}  // namespace

namespace {

// Counts the life-cycle calls. A start that succeeds has to give the director a scene and return
// true.
struct CountingApp : kv::Application {
    int launches = 0, backgrounds = 0, foregrounds = 0;
    bool applicationDidFinishLaunching() override {
        ++launches;
        kv::Director::getInstance()->runWithScene(kv::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
};

// Builds a C-style argument array. The pointers go straight into the strings of args, so they are
// taken only after the program name is inserted, which moves the strings, and args must outlive
// the run.
int runWith(std::vector<std::string> args, CountingApp& app) {
    args.insert(args.begin(), "kestravane");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    kv::AppDefaults defaults;
    defaults.programName = "kestravane";
    return kv::AppRunner::run(static_cast<int>(argv.size()), argv.data(), app, defaults);
}

TEST(CommandLine, BadFlagsAndBadScriptsStopBeforeLaunch) {
    kv::test::TempDir dir;
    dir.write("bad.txt", "frames 1\nwait soon\n");
    // One byte over the limit and nothing but line ends, so the size is the only reason to refuse
    // it.
    dir.write("huge.txt", std::string(kv::ScriptRunner::kMaxScriptBytes + 1, '\n'));
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test instead
    // of failing it.
    ASSERT_EQ(::mkfifo(dir.file("fifo.txt").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(dir.file("folder.txt").c_str(), 0700), 0);
    // The two frames run between background and foreground. Nothing in this test creates the out
    // folder, yet the picture is read back from it at the end.
    dir.write("good.txt", "background\nframes 2\nforeground\nscreenshot " + dir.file("out/shot.png") + "\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        int launches;
    };
    // Status 2 goes with zero launches: bad flags and bad scripts are found before the application
    // is started. In bad.txt the first line is valid, and still nothing runs.
    const Case cases[] = {
        {{"--help"}, 0, 0},
        {{"--bogus"}, 2, 0},
        {{"--seed"}, 2, 0},
        {{"--seed", "x1"}, 2, 0},
        {{"--frames", "-3"}, 2, 0},
        {{"--clock", "noon"}, 2, 0},
        {{"--set", "colour=blue"}, 2, 0},
        {{"--set", "novalue"}, 2, 0},
        {{"--headless", "--script", dir.file("bad.txt")}, 2, 0},
        {{"--headless", "--script", dir.file("missing.txt")}, 2, 0},
        {{"--clock", "-1"}, 2, 0},
        {{"--clock", "253402300800"}, 2, 0},
        {{"--clock", std::to_string(kv::Clock::kMaxEpoch + 1)}, 2, 0},
        {{"--clock", "99999999999999999999"}, 2, 0},
        {{"--headless", "--script", "/dev/zero"}, 2, 0},           // endless: refused, not read
        {{"--headless", "--script", dir.file("fifo.txt")}, 2, 0},  // would block: refused
        {{"--headless", "--script", dir.file("folder.txt")}, 2, 0},
        {{"--headless", "--script", dir.file("huge.txt")}, 2, 0},
        {{"--headless", "--data-dir", dir.path(), "--seed", "7", "--frames", "3"}, 0, 1},
    };
    for (const Case& c : cases) {
        CountingApp app;
        EXPECT_EQ(runWith(c.args, app), c.status) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(app.launches, c.launches) << c.args[0];
    }
    // The seed is static state left behind by the last row. A row added after it could change what
    // is read here.
    EXPECT_TRUE(kv::AppRunner::hasSeed());
    EXPECT_EQ(kv::AppRunner::seed(), 7u);

    CountingApp app;
    EXPECT_EQ(runWith({"--headless", "--data-dir", dir.path(), "--script", dir.file("good.txt")}, app), 0);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_FALSE(dir.read("out/shot.png").empty());
    kv::Clock::useSystem();
}

// A refusal by the application itself gives status 1, unlike the 2 of a bad command line, and its
// launch hook has been called once.
TEST(CommandLine, ARefusedStartEndsWithStatusOneAndOneMessage) {
    // The override replaces the base version, so it has to count the launch itself, and it sets no
    // scene.
    struct RefusingApp : CountingApp {
        bool applicationDidFinishLaunching() override {
            ++launches;
            kv::AppRunner::refuseToStart("cannot start: the save file /d/GameData_1_0_0_4.xml cannot be read");
            return false;
        }
    };
    kv::test::TempDir dir;
    RefusingApp app;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runWith({"--headless", "--data-dir", dir.path(), "--frames", "3"}, app), 1);
    // Reading the text also ends the capture. Comparing it whole shows that the program name is
    // put in front, and that nothing else is written to the error stream.
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "kestravane: cannot start: the save file /d/GameData_1_0_0_4.xml cannot be read\n");
    EXPECT_EQ(app.launches, 1);
}

}  // namespace
