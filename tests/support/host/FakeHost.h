#pragma once
// A fake host for tests: answers host calls as told and records them.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/HostBridge.h"

namespace kv {

/// A host for tests. The test says which methods exist and what they answer; install()
/// replaces every method of the bridge with those, so a method the test did not add (or
/// removed with leaveOut) is missing and the game's fallback applies. Every call and every
/// miss is recorded. The destructor clears the bridge again.
class FakeHost {
public:
    struct Call {
        std::string classPath, method, signature;
        std::vector<HostValue> args;
        bool found = true;  // false: the method was missing
    };

    explicit FakeHost(std::string classPath, HostBridge& bridge = HostBridge::shared());
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    /// Adds a method that does nothing ("()V" or "(Ljava/lang/String;)V" ...).
    FakeHost& answerVoid(const std::string& method, const std::string& signature = "()V");
    /// Adds a method answering `value` (signature "()I" by default).
    FakeHost& answerInt(const std::string& method, int value, const std::string& signature = "()I");
    /// Adds a method answering `value` (signature "()Ljava/lang/String;" by default).
    FakeHost& answerString(const std::string& method, const std::string& value,
                           const std::string& signature = "()Ljava/lang/String;");
    /// Removes a method (every signature of that name).
    FakeHost& leaveOut(const std::string& method);

    /// Clears the bridge and registers this host's methods; later answer*/leaveOut calls
    /// take effect at once.
    void install();

    /// Every call so far, in order (thread-safe copy).
    std::vector<Call> calls() const;
    /// Calls of one method that found it.
    std::vector<Call> callsOf(const std::string& method) const;
    /// How many times a method was asked for, found or not.
    int countOf(const std::string& method) const;
    void clearCalls();

private:
    struct Answer {
        std::string signature;
        HostValue value;
    };
    void registerOne(const std::string& method, const Answer& answer);

    std::string m_classPath;
    HostBridge& m_bridge;
    bool m_installed = false;
    std::multimap<std::string, Answer> m_answers;
    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
};

}  // namespace kv
