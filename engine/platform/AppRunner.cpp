/*
 * Turns a command line into one complete run of the game and an exit status. Options, settings,
 * script and data directory lock are dealt with first; only then are a backend opened and the
 * application made, so a start that fails early has built neither. The run is then driven by a
 * script, a frame count or the open-ended loop, in that order of preference. File-level globals
 * carry the seed, the headless flag and two failure messages between run() and the static calls,
 * and an atomic flag keeps a second run out until the first has returned.
 */
#include "engine/platform/AppRunner.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Settings.h"
#include "engine/platform/DataDirLock.h"
#include "engine/platform/EngineLoop.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/platform/ScriptRunner.h"
#include "engine/platform/WindowBackend.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

namespace kv {
namespace {

// These outlive the Options of a run so that the static getters can answer from anywhere in the
// game; run() fills in the seed and the flags before the application is made.
uint32_t g_seed = 0;
std::string g_refusal;
std::string g_exitFailure;
std::atomic<bool> g_running{false};
bool g_hasSeed = false;
bool g_headless = false;

// Frames a headless run without --frames or --script lasts (10 s of game time).
constexpr int kDefaultHeadlessFrames = 600;

// A value that is itself legal cannot mean "not given": 0 is a good seed and a good epoch, hence
// the has flags, and --frames 0 is allowed, hence -1. An empty string stands for an absent option.
struct Options {
    bool headless = false;
    bool help = false;
    std::string dataDir, script, screenshot, settingsFile;
    std::vector<std::string> sets;
    bool hasSeed = false, hasClock = false;
    uint32_t seed = 0;
    long long clock = 0;
    int frames = -1;
};

// Accepts a decimal number with nothing after it: "12x" stops at the x and fails, and a value too
// big for long long sets errno and fails. A minus sign passes, so callers check the range
// themselves. errno is cleared first because strtoll leaves it alone on success.
bool toInteger(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return *end == '\0' && errno == 0;
}

// Fills `o`; on a bad command line returns false with the reason.
bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option: in "--seed --headless" the seed is "--headless", refused as a bad
        // number.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later on the line still ends in status
            // 2.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) return error = "--data-dir needs a directory", false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // The range is tested in 64 bits before narrowing: 4294967295 is the largest seed
            // taken, and 4294967296 is refused instead of wrapping to 0.
            if (!toInteger(v, n) || n < 0 || n > 0xFFFFFFFFLL) return error = "--seed: bad number '" + v + "'", false;
            o.hasSeed = true;
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--clock") {
            if (!value(v)) return false;
            if (!toInteger(v, n)) return error = "--clock: bad epoch '" + v + "'", false;
            if (n < 0 || n > Clock::kMaxEpoch)
                return error =
                           "--clock: epoch out of range (0 to " + std::to_string(Clock::kMaxEpoch) + "): '" + v + "'",
                       false;
            o.hasClock = true;
            o.clock = n;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!toInteger(v, n) || n < 0 || n > 100000000) return error = "--frames: bad count '" + v + "'", false;
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            // Only the presence of = is checked here; run() applies the overrides later, in
            // command-line order, and can still refuse one.
            if (v.find('=') == std::string::npos) return error = "--set: expected KEY=VALUE, got '" + v + "'", false;
            o.sets.push_back(v);
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace

void AppRunner::refuseToStart(const std::string& message) {
    // run() takes an empty string to mean that nobody refused, so an empty message is replaced by
    // a stock one; otherwise the refusal would end the program without a word.
    if (g_refusal.empty()) g_refusal = message.empty() ? std::string("cannot start") : message;
}

const std::string& AppRunner::refusal() { return g_refusal; }

void AppRunner::failAtExit(const std::string& message) {
    // As in refuseToStart(), an empty message must not be stored: run() would see no failure and
    // could return 0.
    if (g_exitFailure.empty()) g_exitFailure = message.empty() ? std::string("failed") : message;
}

uint32_t AppRunner::seed() { return g_seed; }
bool AppRunner::hasSeed() { return g_hasSeed; }
bool AppRunner::isHeadless() { return g_headless; }

std::string AppRunner::usage(const AppDefaults& d) {
    // The 8 covers "usage: " and the space after the name: with a 4-letter name the second line is
    // indented 12 columns and lines up under the first bracket.
    const std::string indent(d.programName.size() + 8, ' ');
    return "usage: " + d.programName + " [--headless] [--data-dir DIR] [--seed N] [--clock EPOCH] [--script FILE]\n" +
           indent +
           "[--frames N] [--screenshot FILE.png] [--settings FILE] [--set KEY=VALUE] [--help]\n"
           "\n"
           "  --headless          no window, no audio: off-screen frames of 1/60 s run back to back\n"
           "  --data-dir DIR      where the game keeps its data (default $XDG_DATA_HOME/" +
           d.dataFolder +
           ")\n"
           "  --seed N            random seed (default: the start time)\n"
           "  --clock EPOCH       start the game's wall clock at EPOCH; it then moves with the frames\n"
           "  --script FILE       run a script of commands (checked before anything runs), then quit\n"
           "  --frames N          run N frames, then quit (headless default: 600 frames)\n"
           "  --screenshot FILE   write the last frame as PNG before quitting\n"
           "  --settings FILE     read settings (key = value lines)\n"
           "  --set KEY=VALUE     override one setting (repeatable)\n"
           "\n"
           "Script commands: frames N | wait S | tap X Y | tap-node NAME | drag X1 Y1 X2 Y2 S |\n"
           "  key back | key CODE | press NAME | wheel DY | window W H | clock EPOCH | advance-clock S |\n"
           "  screenshot FILE.png | dump-scene |\n"
           "  background | foreground | quit   (plus the game's own, e.g. dump-state)\n"
           "Exit status: 0 fine, 1 runtime failure, 2 bad command line or script.\n";
}

int AppRunner::run(int argc, char** argv, Application& app, const AppDefaults& defaults) {
    return run(
        argc, argv, [&app]() { return &app; }, defaults);
}

int AppRunner::run(int argc, char** argv, const std::function<Application*()>& makeApp, const AppDefaults& defaults) {
    const char* name = defaults.programName.c_str();
    // A host may start the game again from another thread while it runs (a re-created
    // activity): that start is refused before it touches the settings, the lock or anything
    // else the running game uses.
    if (g_running.exchange(true)) {
        std::fprintf(stderr, "%s: the game is already running in this process\n", name);
        return 1;
    }
    // Clears the flag on every return below. It is declared after the check, so a refused second
    // run leaves the first one's flag alone, and before the lock, so the lock is already released
    // when the flag falls.
    struct Running {
        ~Running() { g_running.store(false); }
    } running;
    // The first message stands, so one left over from an earlier run in this process would hide a
    // new one.
    g_refusal.clear();
    g_exitFailure.clear();
    Options o;
    std::string error;
    if (!parseArgs(argc, argv, o, error)) {
        std::fprintf(stderr, "%s: %s\n", name, error.c_str());
        std::fprintf(stderr,
                     "usage: %s [--headless] [--data-dir DIR] [--seed N] [--clock EPOCH] "
                     "[--script FILE] [--frames N] [--screenshot FILE.png] [--settings FILE] "
                     "[--set KEY=VALUE] [--help]\n",
                     name);
        return 2;
    }
    if (o.help) {
        std::fputs(usage(defaults).c_str(), stdout);
        return 0;
    }

    Settings& settings = Settings::shared();
    // Sources are applied in rising priority: defaults, settings file, each --set in turn, then
    // --data-dir, which so comes after a --set of data_dir.
    settings.setDefaults(defaults);
    if (!o.settingsFile.empty() && !settings.loadFile(o.settingsFile)) return 2;
    for (const std::string& kv : o.sets) {
        if (!settings.applyOverride(kv, &error)) {
            std::fprintf(stderr, "%s: --set: %s\n", name, error.c_str());
            return 2;
        }
    }
    if (!o.dataDir.empty()) settings.set("data_dir", o.dataDir);
    // The lock file is created inside this directory, and acquire() does not make the directory
    // itself.
    FileUtils::createDirectories(settings.dataDir());

    // The script is checked in full before anything starts.
    std::vector<ScriptRunner::Command> commands;
    if (!o.script.empty() && !ScriptRunner::parseFile(o.script, commands, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    // One copy per data directory: a second one would overwrite the first one's saves.
    DataDirLock lock;
    const std::string dataDir = settings.dataDir();
    switch (lock.acquire(dataDir)) {
    case DataDirLock::Result::Locked: break;
    case DataDirLock::Result::HeldByAnother: {
        // Refused like any other start: one line under the program's name, and in a window a box.
        const std::string reason = "another copy of the game is running on the data directory " + dataDir;
        std::fprintf(stderr, "%s: %s\n", name, reason.c_str());
        // There is no backend yet, so the box comes from a static call; g_headless is not assigned
        // until the lock is held, so the option is read instead.
        if (!o.headless)
            WindowBackend::showErrorBox(
                defaults.windowTitle.c_str(),
                ("Another copy of the game is running on the data directory " + dataDir).c_str());
        return 1;
    }
    case DataDirLock::Result::Failed: {
        // Without the lock two copies could overwrite each other's saves: refused like any
        // other start that cannot go on safely.
        const std::string reason = "cannot start: the lock file " + lock.path() + " " + lock.error() +
                                   ". Nothing was changed in " + dataDir + ".";
        std::fprintf(stderr, "%s: %s\n", name, reason.c_str());
        if (!o.headless) WindowBackend::showErrorBox(defaults.windowTitle.c_str(), reason.c_str());
        return 1;
    }
    }

    // Assigned before makeApp(), so that the application can ask for them while it is being
    // constructed.
    g_headless = o.headless;
    g_hasSeed = o.hasSeed;
    g_seed = o.hasSeed ? o.seed : static_cast<uint32_t>(std::time(nullptr));
    // The drand48 and rand families keep separate states; both get the seed, so that --seed N
    // repeats the numbers of either.
    srand48(g_seed);
    std::srand(g_seed);

    std::unique_ptr<Backend> backend;
    if (o.headless)
        backend.reset(new HeadlessBackend());
    else
        backend.reset(new WindowBackend(defaults.windowTitle));
    // The loop takes the backend over; from here on it is reached through loop.getBackend().
    EngineLoop loop(std::move(backend));
    if (!loop.init(480, 800)) return 1;
    // A headless run starts at the given epoch or at the present time and then counts frames, so
    // the default 600 frames move the clock 600 / 60 = 10 s however fast they are drawn. A window
    // without --clock leaves the clock alone.
    if (o.hasClock)
        Clock::set(o.clock);
    else if (o.headless)
        Clock::set(std::time(nullptr));
    loop.setClockFollowsFrames(o.headless || o.hasClock);

    Application* made = makeApp();
    if (!made) {
        loop.shutdown();
        return 1;
    }
    Application& app = *made;
    // The refusal is read only when launching returns false; a false without a message ends in
    // status 1 with nothing printed here. applicationWillTerminate() is not called on this path.
    if (!app.applicationDidFinishLaunching()) {
        if (!g_refusal.empty()) {
            std::fprintf(stderr, "%s: %s\n", name, g_refusal.c_str());
            // Buffered output is written out first, because a message box can hold the program
            // until the player closes it.
            std::fflush(stdout);
            loop.getBackend()->showError(defaults.windowTitle, g_refusal);
        }
        loop.shutdown();
        return 1;
    }
    loop.frame(1.0f / 60);  // the first scene is on screen before anything else happens

    int status = 0;
    // A script with no commands counts as no script, and one with commands makes --frames
    // irrelevant. The launch frame above is extra: --frames 10 asks for 10 more, and --frames 0
    // goes straight on to the exit steps.
    if (!commands.empty()) {
        ScriptRunner runner(loop);
        status = runner.run(commands);
    } else if (o.frames >= 0) {
        loop.frames(o.frames);
    } else if (o.headless) {
        loop.frames(kDefaultHeadlessFrames);
    } else {
        loop.runUntilEnd();
    }
    if (!o.screenshot.empty()) {
        FileUtils::createDirectories(FileUtils::directoryOf(o.screenshot));
        // A failed screenshot turns only a 0 into 1; a status the script has already set is kept.
        if (!loop.screenshot(o.screenshot) && status == 0) status = 1;
    }
    // Comes before the failure message is looked at, since the last save may call failAtExit(),
    // and before the shutdown, since showError() still needs the backend.
    app.applicationWillTerminate();
    std::fflush(stdout);
    if (!g_exitFailure.empty()) {
        std::fprintf(stderr, "%s: %s\n", name, g_exitFailure.c_str());
        loop.getBackend()->showError(defaults.windowTitle, g_exitFailure);
        if (status == 0) status = 1;
    }
    loop.shutdown();
    return status;
}

}  // namespace kv
