#pragma once
// The host bridge's backend inside a Java VM, through JNI.
#include <jni.h>
#include <string>

#include "engine/host/HostBridge.h"

namespace kv {

/// The host bridge's backend inside a Java VM: every call finds the class by its path and the
/// static method by name and signature anew (nothing is cached, so a host class can change
/// under a running game), converts strings through UTF-16 and back, and answers false -- so
/// the caller takes its fallback -- when the class or method is missing, the call throws
/// (the exception is cleared) or a string method answers null. Each failing method is
/// logged once. Calls are made on the calling thread; a thread the VM does not know is
/// attached once and detached again when it ends.
class JniHost : public HostBackend {
public:
    /// Remembers the VM (from JNI_OnLoad) and makes a JniHost the bridge's backend.
    static void install(JavaVM* vm, HostBridge& bridge = HostBridge::shared());
    /// The VM given to install(), nullptr before.
    static JavaVM* javaVM();
    /// The calling thread's JNI environment, attaching the thread the first time; nullptr
    /// without a VM or when attaching fails.
    static JNIEnv* env();

    /// A Java string as UTF-8 (null reads as ""); lone surrogates become U+FFFD.
    static std::string toUtf8(JNIEnv* env, jstring text);
    /// A new local Java string holding the UTF-8 text; nullptr (exception cleared) when the VM
    /// cannot make it.
    static jstring toJava(JNIEnv* env, const std::string& text);

    const char* name() const override { return "jni"; }
    bool call(const HostMethodKey& key, char ret, const std::vector<HostValue>& args, HostValue* result) override;
    bool hasMethod(const HostMethodKey& key) override;

private:
    bool callInFrame(JNIEnv* env, const HostMethodKey& key, char ret, const std::vector<HostValue>& args,
                     HostValue* result);
    jmethodID find(JNIEnv* env, const HostMethodKey& key, jclass* cls, bool report);
};

}  // namespace kv
