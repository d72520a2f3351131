#pragma once
// Reads and runs the test scripts that drive the game.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kv {

class EngineLoop;

/// Reads and runs test scripts: one command per line, '#' starts a comment. Built-in commands:
///   frames N | wait S | tap X Y | tap-node NAME | drag X1 Y1 X2 Y2 S | key back | key CODE |
///   press NAME (a desktop key by its SDL name) | wheel DY (notches at the last touch) |
///   window W H (asks for a window of W x H points, not full screen) | clock EPOCH | advance-clock S | screenshot
///   FILE.png | dump-scene | background | foreground | quit
/// Time: `frames N` and `wait S` run 1/60 s frames; `tap` spans one frame (down, frame, up);
/// `drag` one frame per 1/60 s of S; the other commands take no frame. `clock EPOCH` fixes the
/// wall clock (it then moves only by advance-clock). The game adds its own with registerCommand (dump-state, dump-hand,
/// host-pay, host-items...). The whole script is checked before anything runs: an unknown command or bad argument
/// prints "script:LINE: reason" and the run ends with status 2; a command the engine knows of but nobody registered
/// prints "script:LINE: <cmd>: not available yet" (status 2).
class ScriptRunner {
public:
    /// A command handler gets the arguments after the command name; false = the run fails
    /// (status 1; the handler prints why).
    using Handler = std::function<bool(const std::vector<std::string>& args)>;

    struct Command {
        int line = 0;
        std::string name;
        std::vector<std::string> args;
    };

    /// Checks a registered command's arguments when the script is read: "" when fine, else the
    /// reason (the script then fails with status 2 before anything runs).
    using Checker = std::function<std::string(const std::vector<std::string>& args)>;

    /// Adds (or replaces) a command taking between `minArgs` and `maxArgs` arguments
    /// (maxArgs < 0: no upper limit), with an optional argument check. Registered for the whole
    /// process.
    static void registerCommand(const std::string& name, Handler handler, int minArgs = 0, int maxArgs = -1,
                                Checker check = nullptr);
    /// "" when `text` is a whole decimal number within [lo, hi], else the reason for `what`.
    static std::string checkInteger(const std::string& what, const std::string& text, long long lo, long long hi);

    /// Largest script file read (bytes); a script must be a regular file.
    static const size_t kMaxScriptBytes = 1024 * 1024;
    /// Largest span of simulated time one command may ask for (seconds), and the largest
    /// design coordinate a gesture may name: far beyond any real use, well inside the
    /// frame counter and float.
    static constexpr double kMaxSeconds = 1.0e7;
    static constexpr double kMaxCoordinate = 1.0e6;
    static bool hasCommand(const std::string& name);

    /// Parses a script; on error returns false with "script:LINE: reason" in `error`.
    static bool parse(const std::string& text, std::vector<Command>& out, std::string& error);
    /// Parses a file (error "script: cannot read FILE: reason" when it is not a regular file, is
    /// larger than kMaxScriptBytes or cannot be read).
    static bool parseFile(const std::string& path, std::vector<Command>& out, std::string& error);

    explicit ScriptRunner(EngineLoop& loop) : m_loop(loop) {}
    /// Runs parsed commands; returns the exit status (0 = all ran, 1 = a command failed).
    /// Stops at "quit" or when the director ends.
    int run(const std::vector<Command>& commands);

private:
    bool runBuiltin(const Command& c, bool& stop);
    EngineLoop& m_loop;
};

}  // namespace kv
