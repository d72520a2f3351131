/*
 * Connects the game with its host in both directions. Outgoing calls all end in invoke(), which
 * uses the backend if one is set and otherwise the table of registered handlers, and checks the
 * result kind and arguments against the signature. Incoming reports go through
 * deliverNativeCallback(), which queues them for the main thread, where the named callback is
 * looked up. One mutex guards the tables and settings; it is released before a handler, backend,
 * observer or callback is called.
 */
#include "engine/host/HostBridge.h"

#include <cstdio>

#include "engine/base/MainThreadQueue.h"

namespace kv {

HostBridge& HostBridge::shared() {
    static HostBridge bridge;
    return bridge;
}

// Reads a JNI-style signature into one letter per parameter plus a result letter:
// "(ILjava/lang/String;)V" gives params "IS" and ret 'V'. Only int and String parameters, and
// void, int or String results, are accepted. Either output may be null, and both stay untouched on
// failure.
bool HostBridge::parseSignature(const std::string& signature, std::string* params, char* ret) {
    static const std::string kString = "Ljava/lang/String;";
    if (signature.empty() || signature[0] != '(') return false;
    std::string kinds;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        if (signature[i] == 'I') {
            kinds += 'I';
            ++i;
        } else if (signature.compare(i, kString.size(), kString) == 0) {
            kinds += 'S';
            i += kString.size();
        } else {
            return false;
        }
    }
    // The loop also ends when the text runs out, which means the closing parenthesis is absent.
    if (i >= signature.size()) return false;
    std::string tail = signature.substr(i + 1);
    char r;
    if (tail == "V")
        r = 'V';
    else if (tail == "I")
        r = 'I';
    else if (tail == kString)
        r = 'S';
    else
        return false;
    if (params) *params = kinds;
    if (ret) *ret = r;
    return true;
}

bool HostBridge::registerMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                                HostHandler handler) {
    Entry entry;
    // The parsed form is stored with the entry, so calls to a registered handler need not parse
    // the signature again.
    if (!parseSignature(signature, &entry.params, &entry.ret) || !handler) {
        std::fprintf(stderr, "[host] refused method %s.%s with signature %s\n", classPath.c_str(), method.c_str(),
                     signature.c_str());
        return false;
    }
    entry.handler = std::move(handler);
    std::lock_guard<std::mutex> lock(m_mutex);
    // The signature is part of the key: the same name with another signature is a separate method,
    // while an identical key replaces the old handler.
    m_methods[HostMethodKey{classPath, method, signature}] = std::move(entry);
    return true;
}

bool HostBridge::unregisterMethod(const std::string& classPath, const std::string& method,
                                  const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_methods.erase(HostMethodKey{classPath, method, signature}) > 0;
}

void HostBridge::clearMethods() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_methods.clear();
}

bool HostBridge::hasMethod(const std::string& classPath, const std::string& method,
                           const std::string& signature) const {
    // backend() takes and releases the mutex itself, so it must be called before the lock below.
    // With a backend set, the registered table is not consulted.
    std::shared_ptr<HostBackend> backend = this->backend();
    if (backend) return backend->hasMethod(HostMethodKey{classPath, method, signature});
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_methods.count(HostMethodKey{classPath, method, signature}) > 0;
}

void HostBridge::setMissObserver(std::function<void(const HostMethodKey&)> observer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_missObserver = std::move(observer);
}

void HostBridge::setBackend(std::shared_ptr<HostBackend> backend) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_backend = std::move(backend);
    // A new backend setting starts the once-only reporting afresh, so a method already logged as
    // absent is logged again.
    m_reportedMisses.clear();
}

std::shared_ptr<HostBackend> HostBridge::backend() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_backend;
}

// Returns true only when a call was made and its answer accepted; otherwise result stays
// unwritten. wantRet is the result letter the caller expects, or 0 to accept any. The checks run
// in order: method, result kind, argument count, argument kinds.
bool HostBridge::invoke(const HostMethodKey& key, const std::vector<HostValue>& args, char wantRet, HostValue* result) {
    HostHandler handler;
    std::string params;
    char ret = 'V';
    std::function<void(const HostMethodKey&)> miss;
    std::shared_ptr<HostBackend> backend;
    {
        // Everything needed is copied under the lock, so the call can run without it. A handler
        // may therefore use the bridge again, and replacing it meanwhile does not affect this
        // call.
        std::lock_guard<std::mutex> lock(m_mutex);
        backend = m_backend;
        miss = m_missObserver;
        if (!backend) {
            auto it = m_methods.find(key);
            if (it != m_methods.end()) {
                handler = it->second.handler;
                params = it->second.params;
                ret = it->second.ret;
            }
        }
    }
    if (backend) {
        // Backend methods have no table entry, so their parameter and result letters come from the
        // key on each call.
        if (!parseSignature(key.signature, &params, &ret)) {
            std::fprintf(stderr, "[host] %s.%s%s: signature not bridged\n", key.classPath.c_str(), key.method.c_str(),
                         key.signature.c_str());
            return false;
        }
    }
    if (!handler && !backend) {
        // Hosts without a method are normal (the desktop lacks the store); say so once.
        bool first;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // insert() reports whether the key was new, so testing and marking are one step under
            // the lock and two threads cannot both log the same miss.
            first = m_reportedMisses.insert(key).second;
        }
        if (first)
            std::fprintf(stderr, "[host] no method %s.%s%s\n", key.classPath.c_str(), key.method.c_str(),
                         key.signature.c_str());
        // Unlike the log line, the observer hears of each such miss, not just the first.
        if (miss) miss(key);
        return false;
    }
    if (wantRet != 0 && ret != wantRet) {
        std::fprintf(stderr, "[host] %s.%s%s called for the wrong result kind\n", key.classPath.c_str(),
                     key.method.c_str(), key.signature.c_str());
        return false;
    }
    // For "(I)V" the letters are "I", so exactly one argument is required, and the loop below
    // requires it to be an int.
    if (args.size() != params.size()) {
        std::fprintf(stderr, "[host] %s.%s%s called with %zu arguments\n", key.classPath.c_str(), key.method.c_str(),
                     key.signature.c_str(), args.size());
        return false;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        HostValue::Kind want = params[i] == 'I' ? HostValue::Kind::Int : HostValue::Kind::String;
        if (args[i].kind != want) {
            std::fprintf(stderr, "[host] %s.%s%s argument %zu has the wrong kind\n", key.classPath.c_str(),
                         key.method.c_str(), key.signature.c_str(), i + 1);
            return false;
        }
    }
    if (backend) {
        HostValue value;
        if (!backend->call(key, ret, args, &value)) {
            // The backend logged why; the observer still hears of the miss.
            if (miss) miss(key);
            return false;
        }
        // The value is passed on as the backend gave it; the kind checks further down apply to
        // registered handlers only.
        if (result) *result = std::move(value);
        return true;
    }
    HostValue value = handler(args);
    // A handler without an answer (HostValue()) means the host cannot tell: the caller's
    // fallback applies, as for a missing method.
    if (ret != 'V' && value.kind == HostValue::Kind::None) return false;
    // A void method's value is not checked, so whatever its handler returns is accepted.
    if (ret != 'V') {
        HostValue::Kind want = ret == 'I' ? HostValue::Kind::Int : HostValue::Kind::String;
        if (value.kind != want) {
            std::fprintf(stderr, "[host] %s.%s%s answered with the wrong kind\n", key.classPath.c_str(),
                         key.method.c_str(), key.signature.c_str());
            return false;
        }
    }
    if (result) *result = std::move(value);
    return true;
}

// Passes 0 as the wanted result, so the signature alone decides the kind and the caller must look
// at the kind in the result.
bool HostBridge::call(const HostMethodKey& key, const std::vector<HostValue>& args, HostValue* result) {
    return invoke(key, args, 0, result);
}

bool HostBridge::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature) {
    return invoke(HostMethodKey{classPath, method, signature}, {}, 'V', nullptr);
}

bool HostBridge::callStaticVoidMethod(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const std::string& arg) {
    return invoke(HostMethodKey{classPath, method, signature}, {HostValue(arg)}, 'V', nullptr);
}

// The fallback stands for every failure of invoke(), such as an absent method, a wrong signature
// or a handler without an answer; the caller cannot tell them apart from a real answer of the same
// value.
int HostBridge::callStaticIntMethod(const std::string& classPath, const std::string& method,
                                    const std::string& signature, int fallback) {
    HostValue v;
    if (!invoke(HostMethodKey{classPath, method, signature}, {}, 'I', &v)) return fallback;
    return v.i;
}

std::string HostBridge::callStaticStringMethod(const std::string& classPath, const std::string& method,
                                               const std::string& signature, const std::string& fallback) {
    HostValue v;
    if (!invoke(HostMethodKey{classPath, method, signature}, {}, 'S', &v)) return fallback;
    return v.s;
}

// An empty callback removes the entry, so the table holds only callable ones.
void HostBridge::setNativeCallback(const std::string& name, NativeCallback callback) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (callback)
        m_callbacks[name] = std::move(callback);
    else
        m_callbacks.erase(name);
}

void HostBridge::removeNativeCallback(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacks.erase(name);
}

// Stops new reports only; those already queued still run and still find their callbacks.
void HostBridge::closeNativeCallbacks() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacksClosed = true;
}

void HostBridge::openNativeCallbacks() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_callbacksClosed = false;
}

bool HostBridge::nativeCallbacksClosed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callbacksClosed;
}

bool HostBridge::deliverNativeCallback(const std::string& name, std::vector<HostValue> args) {
    // Checked and queued under one lock: once closeNativeCallbacks() returns, every report
    // accepted before it is in the queue and no later one gets in.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_callbacksClosed) return false;
    // The queued function locks the same mutex, so post() must not run it at once while the lock
    // is held here. It also keeps this pointer, so the bridge must outlive the queue entry.
    MainThreadQueue::shared().post([this, name, args = std::move(args)]() {
        NativeCallback callback;
        {
            std::lock_guard<std::mutex> handlersLock(m_mutex);
            // Looked up when the report runs, not when it arrives: a callback set in between
            // receives it, and one removed in between does not.
            auto it = m_callbacks.find(name);
            if (it != m_callbacks.end()) callback = it->second;
        }
        if (!callback)
            std::fprintf(stderr, "[host] no handler for host callback %s\n", name.c_str());
        else
            callback(args);
        // Counts reports taken from the queue, including those that found no callback.
        ++m_delivered;
    });
    return true;
}

}  // namespace kv
