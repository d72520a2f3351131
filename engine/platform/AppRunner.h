#pragma once
// The game's entry point: the command line, the settings, the backend, then the loop or a script.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/AppDefaults.h"

namespace kv {

class Application;

/// The game's entry point: parses the command line, sets up Settings, the clock and the seed,
/// opens the backend, launches the application and runs the loop or a script.
///
///   PROGRAM [--headless] [--data-dir DIR] [--seed N] [--clock EPOCH] [--script FILE]
///              [--frames N] [--screenshot FILE.png] [--settings FILE] [--set KEY=VALUE] [--help]
///
/// Exit status: 0 fine, 1 a runtime failure (start-up, a refused start, a script command),
/// 2 bad command line or script. After launch one frame runs so the first scene is on screen before a script starts.
class AppRunner {
public:
    /// Runs the program with `app` as the application, after handing `defaults` (the game's
    /// name, window title, data folder and built-in settings) to Settings; returns the exit status.
    static int run(int argc, char** argv, Application& app, const AppDefaults& defaults);
    /// As run(), with the application made by `makeApp` only once the start is certain to go
    /// on (the data directory is locked), so a refused start builds nothing. The caller owns
    /// what it returns (nullptr: status 1). A second run while one is going on in the same
    /// process is refused before it changes anything, with status 1.
    static int run(int argc, char** argv, const std::function<Application*()>& makeApp, const AppDefaults& defaults);
    /// Asks the program to end with status 1 and "PROGRAM: MESSAGE" on standard error (and in
    /// a message box when there is a window) once it has quit; for a failure found on the way
    /// out (the last save could not be written). The first message stands.
    static void failAtExit(const std::string& message);
    /// The random seed: --seed N when given, else the start time. Set before launch.
    static uint32_t seed();
    /// True when --seed was given.
    static bool hasSeed();
    /// True when running headless.
    static bool isHeadless();
    /// The usage text printed by --help.
    static std::string usage(const AppDefaults& defaults);
    /// Asks the program not to start (or to stop starting): the launch step that calls it
    /// returns false, and run() prints "PROGRAM: MESSAGE" on standard error, shows it in a
    /// message box when there is a window, and ends with status 1. The first message stands.
    static void refuseToStart(const std::string& message);
    /// The message given to refuseToStart(), "" when none.
    static const std::string& refusal();
};

}  // namespace kv
