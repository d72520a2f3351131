/*
 * Stands in for the host side of a HostBridge: the test describes answers, and the bridge calls
 * back into this object, which logs the call and returns the stored value. Answers given before
 * install() wait in m_answers; later ones reach the bridge at once. Hits and misses go into the
 * same m_calls under m_mutex, so the log keeps their common order.
 */
#include "tests/support/host/FakeHost.h"

namespace kv {

FakeHost::FakeHost(std::string classPath, HostBridge& bridge) : m_classPath(std::move(classPath)), m_bridge(bridge) {}

FakeHost::~FakeHost() {
    // The bridge's callbacks hold this object's pointer, so they must go before it does. A host
    // that was never installed leaves the bridge alone.
    if (m_installed) {
        m_bridge.clearMethods();
        m_bridge.setMissObserver(nullptr);
    }
}

void FakeHost::registerOne(const std::string& method, const Answer& answer) {
    // The answer may be a caller's local variable, so the callback captures copies of its fields.
    std::string classPath = m_classPath;
    std::string signature = answer.signature;
    HostValue value = answer.value;
    m_bridge.registerMethod(m_classPath, method, signature,
                            [this, classPath, method, signature, value](const std::vector<HostValue>& args) {
                                std::lock_guard<std::mutex> lock(m_mutex);
                                m_calls.push_back(Call{classPath, method, signature, args, true});
                                return value;
                            });
}

FakeHost& FakeHost::answerVoid(const std::string& method, const std::string& signature) {
    Answer a{signature, HostValue()};
    m_answers.emplace(method, a);
    if (m_installed) registerOne(method, a);
    return *this;
}

FakeHost& FakeHost::answerInt(const std::string& method, int value, const std::string& signature) {
    Answer a{signature, HostValue(value)};
    m_answers.emplace(method, a);
    if (m_installed) registerOne(method, a);
    return *this;
}

FakeHost& FakeHost::answerString(const std::string& method, const std::string& value, const std::string& signature) {
    Answer a{signature, HostValue(value)};
    m_answers.emplace(method, a);
    if (m_installed) registerOne(method, a);
    return *this;
}

FakeHost& FakeHost::leaveOut(const std::string& method) {
    auto range = m_answers.equal_range(method);
    // Unregistering needs each signature, so it comes before the entries are erased.
    for (auto it = range.first; it != range.second; ++it)
        if (m_installed) m_bridge.unregisterMethod(m_classPath, method, it->second.signature);
    m_answers.erase(method);
    return *this;
}

void FakeHost::install() {
    m_bridge.clearMethods();
    m_installed = true;
    for (const auto& [method, answer] : m_answers) registerOne(method, answer);
    // A miss is logged with no arguments and found set to false; callsOf() skips it, countOf()
    // includes it.
    m_bridge.setMissObserver([this](const HostMethodKey& key) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(Call{key.classPath, key.method, key.signature, {}, false});
    });
}

std::vector<FakeHost::Call> FakeHost::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

std::vector<FakeHost::Call> FakeHost::callsOf(const std::string& method) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Call> out;
    for (const Call& c : m_calls)
        if (c.method == method && c.found) out.push_back(c);
    return out;
}

int FakeHost::countOf(const std::string& method) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const Call& c : m_calls)
        if (c.method == method) ++n;
    return n;
}

void FakeHost::clearCalls() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

}  // namespace kv
