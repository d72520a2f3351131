#pragma once
#include <cstdint>
#include <string>

namespace kv {

class Application;

/// The game's entry point: parses the command line, sets up Settings, the clock and the seed,
/// opens the backend, launches the application and runs the loop or a script.
///
///   kestravane [--headless] [--data-dir DIR] [--seed N] [--clock EPOCH] [--script FILE]
///              [--frames N] [--screenshot FILE.png] [--settings FILE] [--set KEY=VALUE] [--help]
///
/// Exit status: 0 fine, 1 a runtime failure (start-up, a script command), 2 bad command line or
/// script. After launch one frame runs so the first scene is on screen before a script starts.
class AppRunner {
public:
    /// Runs the program with `app` as the application; returns the exit status.
    static int run(int argc, char** argv, Application& app);
    /// The random seed: --seed N when given, else the start time. Set before launch.
    static uint32_t seed();
    /// True when --seed was given.
    static bool hasSeed();
    /// True when running headless.
    static bool isHeadless();
    /// The usage text printed by --help.
    static std::string usage();
};

} // namespace kv
