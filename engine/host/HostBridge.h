#pragma once
// The bridge between the game and its host: calls out, callbacks back, and the backends that carry them.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kv {

/// One argument or result of a host call: an int or a UTF-8 string.
struct HostValue {
    enum class Kind { None, Int, String };
    Kind kind = Kind::None;
    int i = 0;
    std::string s;

    HostValue() = default;
    HostValue(int v) : kind(Kind::Int), i(v) {}
    HostValue(std::string v) : kind(Kind::String), s(std::move(v)) {}
    HostValue(const char* v) : kind(Kind::String), s(v ? v : "") {}
};

/// The identity of a static host method: class path ("a/b/Activity"), name and signature
/// ("()V", "()I", "()Ljava/lang/String;", "(Ljava/lang/String;)V", "(I)V" ...).
struct HostMethodKey {
    std::string classPath, method, signature;
    bool operator<(const HostMethodKey& o) const {
        return std::tie(classPath, method, signature) < std::tie(o.classPath, o.method, o.signature);
    }
    bool operator==(const HostMethodKey& o) const {
        return classPath == o.classPath && method == o.method && signature == o.signature;
    }
};

/// A host method's implementation: receives the call's arguments, returns its result
/// (ignored for void methods; must match the signature's return type otherwise, or be
/// HostValue() for "no answer", which makes the caller take its fallback).
using HostHandler = std::function<HostValue(const std::vector<HostValue>& args)>;

/// A callback from the host into the game (purchase completed, item count ...).
using NativeCallback = std::function<void(const std::vector<HostValue>& args)>;

/// A host that lives outside this process's table (a Java VM): when the bridge has one, every
/// call goes to it instead of the registered methods. The bridge has already checked that the
/// signature parses and that the arguments fit it.
class HostBackend {
public:
    virtual ~HostBackend() = default;
    /// Short name for diagnostics ("jni").
    virtual const char* name() const = 0;
    /// Finds and calls the method; `ret` is 'V', 'I' or 'S'. False (result untouched) when the
    /// method cannot be found or the call failed.
    virtual bool call(const HostMethodKey& key, char ret, const std::vector<HostValue>& args, HostValue* result) = 0;
    /// True when the method can be found.
    virtual bool hasMethod(const HostMethodKey& key) = 0;
};

/// The host methods the game may call, looked up on every call by class path,
/// method name and signature, as a platform bridge would. A call whose method is missing,
/// whose signature does not fit the call, or whose handler answers with the wrong kind
/// returns the caller's fallback and logs one "[host]" line. The desktop host or a test's
/// fake host fills the table; the game only calls. With a backend set (setBackend), calls go
/// to it instead and the table is not consulted. Thread-safe; handlers and the backend run
/// on the calling thread, outside the table's lock.
///
/// The host's callbacks into the game (setNativeCallback / deliverNativeCallback) may be
/// delivered from any thread: they are queued onto the main thread (MainThreadQueue) and run
/// there at the start of the next frame.
class HostBridge {
public:
    static HostBridge& shared();

    /// Adds or replaces a method. Returns false (and adds nothing) for a malformed signature.
    bool registerMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                        HostHandler handler);
    /// Removes one method (a host that lacks it); true when it was there.
    bool unregisterMethod(const std::string& classPath, const std::string& method, const std::string& signature);
    /// Removes every method (no host at all).
    void clearMethods();
    /// True when the method is registered with exactly this signature.
    bool hasMethod(const std::string& classPath, const std::string& method, const std::string& signature) const;

    /// Calls a method returning void ("...)V"). Returns false when it could not be called.
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method, const std::string& signature);
    /// Same with one string argument ("(Ljava/lang/String;)V").
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::string& arg);
    /// Calls a method returning int ("...)I"); `fallback` when it cannot be called.
    int callStaticIntMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                            int fallback);
    /// Calls a method returning a string ("...)Ljava/lang/String;"); `fallback` otherwise.
    std::string callStaticStringMethod(const std::string& classPath, const std::string& method,
                                       const std::string& signature, const std::string& fallback);
    /// General form: any arguments; returns false and leaves `result` alone on failure.
    bool call(const HostMethodKey& key, const std::vector<HostValue>& args, HostValue* result);

    /// Sends every call to `backend` from now on (nullptr: back to the table).
    void setBackend(std::shared_ptr<HostBackend> backend);
    /// The backend in use, nullptr for the table.
    std::shared_ptr<HostBackend> backend() const;

    /// Observer told of every call that found no method (tests record misses with it).
    void setMissObserver(std::function<void(const HostMethodKey&)> observer);

    /// Registers the game's handler for a host callback by name ("nativePaySuccess" ...).
    void setNativeCallback(const std::string& name, NativeCallback callback);
    /// Removes a callback handler.
    void removeNativeCallback(const std::string& name);
    /// Called by the host from any thread: queues the callback onto the main thread and returns
    /// true. The handler is looked up when the task runs; a missing one logs a line and does
    /// nothing. False (nothing queued) once the callbacks are closed: the game is ending and
    /// the report would never be acted on, so the host must keep it.
    bool deliverNativeCallback(const std::string& name, std::vector<HostValue> args);
    /// Refuses every host callback from now on (the game's last queued callbacks are then run
    /// and its last save written); a report already queued still runs.
    void closeNativeCallbacks();
    /// Accepts host callbacks (an application object exists to take them); they start closed.
    void openNativeCallbacks();
    bool nativeCallbacksClosed() const;

    /// How many host callbacks have run on the main thread so far (found or not).
    unsigned long deliveredCallbacks() const { return m_delivered.load(); }

    /// Parses a signature into its parameter kinds ('I' or 'S') and return kind ('V', 'I' or
    /// 'S'); false for anything else (other parameter types are not bridged).
    static bool parseSignature(const std::string& signature, std::string* params, char* ret);

private:
    HostBridge() = default;
    struct Entry {
        std::string params;
        char ret = 'V';
        HostHandler handler;
    };
    bool invoke(const HostMethodKey& key, const std::vector<HostValue>& args, char wantRet, HostValue* result);

    mutable std::mutex m_mutex;
    std::map<HostMethodKey, Entry> m_methods;
    std::shared_ptr<HostBackend> m_backend;
    std::map<std::string, NativeCallback> m_callbacks;
    std::function<void(const HostMethodKey&)> m_missObserver;
    std::set<HostMethodKey> m_reportedMisses;
    std::atomic<unsigned long> m_delivered{0};
    // Closed until an application opens them: a report with no game to take it is refused,
    // never queued where nothing would run it. Under m_mutex.
    bool m_callbacksClosed = true;
};

}  // namespace kv
