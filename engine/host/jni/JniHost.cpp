#include "engine/host/jni/JniHost.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>

#include "engine/host/Utf16.h"

namespace kv {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

std::mutex g_reportMutex;
std::set<std::string> g_reported;

// One diagnostic line per method and kind of failure, so a method polled every frame does not
// flood the log.
bool firstReport(const HostMethodKey& key, const char* what) {
    std::lock_guard<std::mutex> lock(g_reportMutex);
    return g_reported.insert(key.classPath + "." + key.method + key.signature + " " + what).second;
}

void report(const HostMethodKey& key, const char* what) {
    if (firstReport(key, what))
        std::fprintf(stderr, "[host] %s.%s%s: %s; the fallback is used\n", key.classPath.c_str(), key.method.c_str(),
                     key.signature.c_str(), what);
}

// Clears a pending exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// A thread this bridge attached is detached when it ends; threads the VM made stay as they are.
struct Attachment {
    JNIEnv* env = nullptr;
    bool ours = false;
    ~Attachment() {
        JavaVM* vm = g_vm.load();
        if (ours && vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

}  // namespace

void JniHost::install(JavaVM* vm, HostBridge& bridge) {
    g_vm.store(vm);
    bridge.setBackend(vm ? std::make_shared<JniHost>() : nullptr);
}

JavaVM* JniHost::javaVM() { return g_vm.load(); }

JNIEnv* JniHost::env() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) return static_cast<JNIEnv*>(env);
    if (got != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        std::fprintf(stderr, "[host] cannot attach this thread to the Java VM\n");
        return nullptr;
    }
    t_attachment.env = attached;
    t_attachment.ours = true;
    return attached;
}

std::string JniHost::toUtf8(JNIEnv* env, jstring text) {
    if (!env || !text) return std::string();
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (!units) {
        clearException(env);
        return std::string();
    }
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is one UTF-16 unit");
    std::string out = utf16ToUtf8(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
    env->ReleaseStringChars(text, units);
    return out;
}

jstring JniHost::toJava(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    const std::u16string units = utf8ToUtf16(text);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!s) clearException(env);
    return s;
}

jmethodID JniHost::find(JNIEnv* env, const HostMethodKey& key, jclass* cls, bool reportMiss) {
    *cls = env->FindClass(key.classPath.c_str());
    // The pending error is cleared whether or not a result came back: a call into the VM
    // with an exception pending fails, and one left over would end the host's main thread.
    const bool classFailed = clearException(env) || !*cls;
    if (classFailed) {
        *cls = nullptr;
        if (reportMiss) report(key, "no such class");
        return nullptr;
    }
    jmethodID method = env->GetStaticMethodID(*cls, key.method.c_str(), key.signature.c_str());
    const bool methodFailed = clearException(env) || !method;
    if (methodFailed) {
        if (reportMiss) report(key, "no such static method");
        return nullptr;
    }
    return method;
}

bool JniHost::hasMethod(const HostMethodKey& key) {
    JNIEnv* e = env();
    if (!e || e->PushLocalFrame(4) != 0) {
        if (e) clearException(e);
        return false;
    }
    jclass cls = nullptr;
    bool found = find(e, key, &cls, false) != nullptr;
    e->PopLocalFrame(nullptr);
    return found;
}

bool JniHost::call(const HostMethodKey& key, char ret, const std::vector<HostValue>& args, HostValue* result) {
    JNIEnv* e = env();
    if (!e) {
        report(key, "no Java environment");
        return false;
    }
    // Every local reference made for the call goes when the frame is popped: the game's main
    // thread stays inside one native method for its whole life.
    if (e->PushLocalFrame(static_cast<jint>(8 + args.size())) != 0) {
        clearException(e);
        report(key, "out of local references");
        return false;
    }
    bool ok = callInFrame(e, key, ret, args, result);
    e->PopLocalFrame(nullptr);
    return ok;
}

bool JniHost::callInFrame(JNIEnv* e, const HostMethodKey& key, char ret, const std::vector<HostValue>& args,
                          HostValue* result) {
    jclass cls = nullptr;
    jmethodID method = find(e, key, &cls, true);
    if (!method) return false;

    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].kind == HostValue::Kind::Int) {
            values[i].i = args[i].i;
        } else {
            values[i].l = toJava(e, args[i].s);
            if (!values[i].l) {
                report(key, "cannot make a Java string argument");
                return false;
            }
        }
    }
    const jvalue* argv = values.empty() ? nullptr : values.data();
    HostValue answer;
    switch (ret) {
    case 'V': e->CallStaticVoidMethodA(cls, method, argv); break;
    case 'I': answer = HostValue(static_cast<int>(e->CallStaticIntMethodA(cls, method, argv))); break;
    default: {
        jobject object = e->CallStaticObjectMethodA(cls, method, argv);
        if (e->ExceptionCheck()) break;
        if (!object) {
            report(key, "answered null");
            return false;
        }
        answer = HostValue(toUtf8(e, static_cast<jstring>(object)));
        break;
    }
    }
    if (e->ExceptionCheck()) {
        // The host's trace is printed the first time; later throws are only cleared.
        if (firstReport(key, "threw")) {
            std::fprintf(stderr, "[host] %s.%s%s threw; the fallback is used\n", key.classPath.c_str(),
                         key.method.c_str(), key.signature.c_str());
            e->ExceptionDescribe();
        }
        e->ExceptionClear();
        return false;
    }
    if (result) *result = std::move(answer);
    return true;
}

}  // namespace kv
