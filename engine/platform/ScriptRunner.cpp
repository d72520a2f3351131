/*
 * Checks a whole script before running any of it, then carries it out command by command. parse()
 * splits the text into lines and words, looks each name up first among the registered commands and
 * then among the built-in ones, and stops at the first error. run() looks names up in the same
 * order and passes built-in ones to runBuiltin(), which drives the engine loop, the clock, the
 * window and the application. runBuiltin() converts arguments without testing them again, so
 * commands must come from parse(). Registration fills one shared table and has to happen before
 * parsing.
 */
#include "engine/platform/ScriptRunner.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>

#include "engine/base/Clock.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SafeFile.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/DesktopKeys.h"
#include "engine/platform/DesktopWindow.h"
#include "engine/platform/EngineLoop.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"

namespace kv {
namespace {

// What the game supplied for one command. A negative maxArgs means no upper limit, and check may
// be empty, in which case only the number of arguments is tested.
struct Registered {
    ScriptRunner::Handler handler;
    int minArgs, maxArgs;
    ScriptRunner::Checker check;
};

std::map<std::string, Registered>& registry() {
    // Built on first use, so commands can be registered from static initialisers in other files
    // whatever their order.
    static std::map<std::string, Registered> commands;
    return commands;
}

// Commands of the game that only exist once the game registers them.
const std::set<std::string>& gameCommands() {
    static const std::set<std::string> names = {"dump-state", "dump-hand", "dump-recall", "host-pay",
                                                "host-items", "hands",     "dump-hands"};
    return names;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod sets errno only on trouble, so an old value has to be cleared first. The end test
    // refuses "12x", errno refuses "1e999", and isfinite refuses "inf" and "nan", which strtod
    // itself accepts.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && errno == 0 && std::isfinite(out);
}

// Base 10, so "010" is ten. False means either malformed or too large for long long; callers that
// must tell the two apart ask isWholeNumber().
bool parseInteger(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0' && errno == 0;
}

// Optional sign, then decimal digits only (of any length).
bool isWholeNumber(const std::string& s) {
    size_t start = !s.empty() && (s[0] == '-' || s[0] == '+') ? 1 : 0;
    return s.size() > start && s.find_first_not_of("0123456789", start) == std::string::npos;
}

// Checks a built-in command's arguments; returns "" when fine, else the reason.
std::string checkBuiltin(const ScriptRunner::Command& c, bool& known) {
    known = true;
    const auto& a = c.args;
    auto count = [&](size_t n) -> std::string {
        if (a.size() == n) return "";
        return c.name + ": expected " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + ", got " +
               std::to_string(a.size());
    };
    // Coordinates and durations: finite, and within limits that no conversion can overflow.
    auto numbers = [&](size_t from, size_t to, bool duration) -> std::string {
        // Tests the arguments from up to but not including to: drag takes 0 to 3 as coordinates
        // and 4 as a duration. Run count() first, because a[i] is not bounds-checked.
        for (size_t i = from; i < to; ++i) {
            double v = 0;
            if (!parseNumber(a[i], v)) return c.name + ": expected a number, got '" + a[i] + "'";
            if (duration && v < 0) return c.name + ": expected a number >= 0, got '" + a[i] + "'";
            const double limit = duration ? ScriptRunner::kMaxSeconds : ScriptRunner::kMaxCoordinate;
            if (std::fabs(v) > limit)
                return c.name + ": number out of range (at most " + std::to_string(static_cast<long long>(limit)) +
                       "), got '" + a[i] + "'";
        }
        return "";
    };
    std::string e;
    if (c.name == "frames") {
        if (!(e = count(1)).empty()) return e;
        long long n = 0;
        // "-5" gets this message. A digit run too long for long long makes parseInteger() fail and
        // so passes on to checkInteger(), which reports it as out of range.
        if (!isWholeNumber(a[0]) || (parseInteger(a[0], n) && n < 0))
            return "frames: expected a whole number >= 0, got '" + a[0] + "'";
        return ScriptRunner::checkInteger("frames", a[0], 0, INT_MAX);
    }
    if (c.name == "wait") return !(e = count(1)).empty() ? e : numbers(0, 1, true);
    if (c.name == "tap") return !(e = count(2)).empty() ? e : numbers(0, 2, false);
    if (c.name == "tap-node") return count(1);
    if (c.name == "drag") {
        if (!(e = count(5)).empty()) return e;
        if (!(e = numbers(0, 4, false)).empty()) return e;
        return numbers(4, 5, true);
    }
    if (c.name == "key") {
        if (!(e = count(1)).empty()) return e;
        long long code = 0;
        if (a[0] != "back" && !parseInteger(a[0], code))
            return "key: expected 'back' or a key code, got '" + a[0] + "'";
        // Held to the range of int, because runBuiltin() reads the code with atoi, which has no
        // defined result beyond it.
        return a[0] == "back" ? "" : ScriptRunner::checkInteger("key", a[0], INT_MIN, INT_MAX);
    }
    if (c.name == "press") {
        if (!(e = count(1)).empty()) return e;
        int sdlKey = 0;
        uint16_t mods = 0;
        if (!parseKeyChord(a[0], sdlKey, mods)) return "press: no key named '" + a[0] + "'";
        return "";
    }
    if (c.name == "wheel") return !(e = count(1)).empty() ? e : numbers(0, 1, false);
    if (c.name == "window") {
        if (!(e = count(2)).empty()) return e;
        for (const std::string& v : a) {
            long long n = 0;
            // Sizes under the window's minimum pass here and are raised by
            // DesktopWindow::request(): "window 100 100" asks for 240 by 400.
            if (!parseInteger(v, n) || n < 1 || n > 16384) return "window: expected a size in points, got '" + v + "'";
        }
        return "";
    }
    if (c.name == "clock") {
        if (!(e = count(1)).empty()) return e;
        long long epoch = 0;
        if (!isWholeNumber(a[0]) || (parseInteger(a[0], epoch) && epoch < 0))
            return "clock: expected seconds since the epoch, got '" + a[0] + "'";
        return ScriptRunner::checkInteger("clock", a[0], 0, Clock::kMaxEpoch);
    }
    if (c.name == "advance-clock") {
        if (!(e = count(1)).empty()) return e;
        double v = 0;
        if (!parseNumber(a[0], v)) return "advance-clock: expected a number, got '" + a[0] + "'";
        if (std::fabs(v) > static_cast<double>(Clock::kMaxEpoch))
            return "advance-clock: number out of range (at most " + std::to_string(Clock::kMaxEpoch) + "), got '" +
                   a[0] + "'";
        return "";
    }
    if (c.name == "screenshot") {
        if (!(e = count(1)).empty()) return e;
        // At least one character must precede the ending, so ".png" alone is refused. The
        // comparison is case-sensitive: "a.PNG" fails.
        if (a[0].size() < 5 || a[0].compare(a[0].size() - 4, 4, ".png") != 0)
            return "screenshot: expected a FILE.png, got '" + a[0] + "'";
        return "";
    }
    if (c.name == "dump-scene" || c.name == "background" || c.name == "foreground" || c.name == "quit") return count(0);
    // The empty reason returned here is no approval; the caller has to test known before looking
    // at it.
    known = false;
    return "";
}

}  // namespace

void ScriptRunner::registerCommand(const std::string& name, Handler handler, int minArgs, int maxArgs, Checker check) {
    // A second registration under the same name replaces the first. A built-in name can be taken
    // over this way too, as parse() and run() both look here first.
    registry()[name] = Registered{std::move(handler), minArgs, maxArgs, std::move(check)};
}

std::string ScriptRunner::checkInteger(const std::string& what, const std::string& text, long long lo, long long hi) {
    long long v = 0;
    if (!parseInteger(text, v)) {
        // A run of digits too long for any integer is out of range, not malformed.
        if (!isWholeNumber(text)) return what + ": expected a whole number, got '" + text + "'";
        // The extreme on the side of the sign fails the comparison below as long as lo and hi lie
        // inside these limits: a 30-digit number becomes LLONG_MAX, which is above INT_MAX.
        v = text[0] == '-' ? LLONG_MIN : LLONG_MAX;
    }
    if (v < lo || v > hi)
        return what + ": number out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + "), got '" + text +
               "'";
    return "";
}

bool ScriptRunner::hasCommand(const std::string& name) { return registry().count(name) != 0; }

bool ScriptRunner::parse(const std::string& text, std::vector<Command>& out, std::string& error) {
    // After a failure out still holds the commands before the bad line, so it is fit to run only
    // when parse() returns true.
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        std::string w;
        while (words >> w) {
            // A word that begins with # ends the line: "tap 10 20 # start" keeps three words,
            // while "a#b" stays one word.
            if (w[0] == '#') break;
            tokens.push_back(w);
        }
        if (tokens.empty()) continue;
        Command c;
        c.line = number;
        c.name = tokens[0];
        c.args.assign(tokens.begin() + 1, tokens.end());
        std::string where = "script:" + std::to_string(number) + ": ";
        auto reg = registry().find(c.name);
        if (reg != registry().end()) {
            int n = static_cast<int>(c.args.size());
            if (n < reg->second.minArgs || (reg->second.maxArgs >= 0 && n > reg->second.maxArgs)) {
                error = where + c.name + ": wrong number of arguments (" + std::to_string(n) + ")";
                return false;
            }
            if (reg->second.check) {
                std::string reason = reg->second.check(c.args);
                if (!reason.empty()) {
                    error = where + reason;
                    return false;
                }
            }
            out.push_back(c);
            continue;
        }
        bool known = false;
        std::string reason = checkBuiltin(c, known);
        if (!known) {
            error = gameCommands().count(c.name) ? where + c.name + ": not available yet"
                                                 : where + "unknown command '" + c.name + "'";
            return false;
        }
        if (!reason.empty()) {
            error = where + reason;
            return false;
        }
        out.push_back(c);
    }
    return true;
}

bool ScriptRunner::parseFile(const std::string& path, std::vector<Command>& out, std::string& error) {
    std::string text;
    int err = 0;
    SafeFile::Status status = SafeFile::readFile(path, text, kMaxScriptBytes, &err, SafeFile::Links::Followed);
    if (status != SafeFile::Status::Ok) {
        // The limit is written out in the message, so a change of kMaxScriptBytes has to be made
        // here too.
        error = "script: cannot read " + path + ": " +
                (status == SafeFile::Status::TooLarge ? std::string("larger than 1 MiB")
                                                      : std::string(SafeFile::describe(status, err)));
        return false;
    }
    return parse(text, out, error);
}

int ScriptRunner::run(const std::vector<Command>& commands) {
    for (const Command& c : commands) {
        // The game ending itself is a normal finish: the remaining commands are dropped and the
        // script counts as passed.
        if (Director::getInstance()->isEnding()) return 0;
        bool stop = false;
        auto reg = registry().find(c.name);
        bool ok = reg != registry().end() ? reg->second.handler(c.args) : runBuiltin(c, stop);
        // Flushed after each command so its output comes before the error line on stderr when both
        // go to one place.
        std::fflush(stdout);
        if (!ok) {
            std::fprintf(stderr, "script:%d: %s failed\n", c.line, c.name.c_str());
            return 1;
        }
        if (stop) return 0;
    }
    return 0;
}

bool ScriptRunner::runBuiltin(const Command& c, bool& stop) {
    const auto& a = c.args;
    auto num = [&](size_t i) { return std::strtod(a[i].c_str(), nullptr); };
    if (c.name == "frames") {
        // The result is ignored; if the director ended on the way, run() notices before the next
        // command.
        m_loop.frames(std::atoi(a[0].c_str()), 1.0f / 60);
    } else if (c.name == "wait") {
        m_loop.runFor(num(0));
    } else if (c.name == "tap") {
        m_loop.tap(Vec2(static_cast<float>(num(0)), static_cast<float>(num(1))));
    } else if (c.name == "tap-node") {
        if (!m_loop.tapNode(a[0])) {
            std::printf("script:%d: tap-node: no visible node named '%s'\n", c.line, a[0].c_str());
            return false;
        }
    } else if (c.name == "drag") {
        m_loop.drag(Vec2(static_cast<float>(num(0)), static_cast<float>(num(1))),
                    Vec2(static_cast<float>(num(2)), static_cast<float>(num(3))), num(4));
    } else if (c.name == "key") {
        m_loop.key(a[0] == "back" ? kKeyBack : std::atoi(a[0].c_str()));
    } else if (c.name == "press") {
        if (!m_loop.press(a[0])) return false;
    } else if (c.name == "wheel") {
        m_loop.wheel(static_cast<float>(num(0)));
    } else if (c.name == "window") {
        WindowState want = DesktopWindow::shared().state();
        want.width = std::atoi(a[0].c_str());
        want.height = std::atoi(a[1].c_str());
        want.fullScreen = false;
        // Nothing changes at once: the backend takes the request on a later frame, so a following
        // command has to run one.
        DesktopWindow::shared().request(want);
    } else if (c.name == "clock") {
        Clock::set(std::strtoll(a[0].c_str(), nullptr, 10));
        m_loop.setClockFollowsFrames(false);  // a script-set clock moves only when told
    } else if (c.name == "advance-clock") {
        // A running clock is first fixed at the present time, so that the step counts from now.
        // Unlike clock, this does not change whether frames move it.
        if (!Clock::isFixed()) Clock::set(Clock::now());
        Clock::advance(num(0));
    } else if (c.name == "screenshot") {
        FileUtils::createDirectories(FileUtils::directoryOf(a[0]));
        if (!m_loop.screenshot(a[0])) return false;
    } else if (c.name == "dump-scene") {
        // fputs, not printf, because a node name may contain a percent sign. Without a running
        // scene nothing is printed.
        std::fputs(m_loop.dumpScene().c_str(), stdout);
    } else if (c.name == "background") {
        if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
    } else if (c.name == "foreground") {
        if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
    } else if (c.name == "quit") {
        stop = true;
    }
    return true;
}

}  // namespace kv
