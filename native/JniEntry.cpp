// The game as a shared library inside a Java VM: the exported functions the Java host class
// com.brenvaro.games.kestravane.KestravaneAnd declares as native. Loading the library makes the
// VM the host bridge's backend, so every host call goes to the Java class.
#include <jni.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/app/HostCallbacks.h"
#include "engine/base/Settings.h"
#include "engine/host/jni/JniHost.h"
#include "native/GameEntry.h"

namespace {

// Tells the Java caller its report was not taken: an IllegalStateException is pending when the
// native method returns.
void refuse(JNIEnv* env, const char* why) {
    if (env->ExceptionCheck()) return;
    jclass type = env->FindClass("java/lang/IllegalStateException");
    if (type) env->ThrowNew(type, why);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    kv::JniHost::install(vm);
    return JNI_VERSION_1_6;
}

// nativePaySuccess(int coins, String orderId, String goodsId), from any Java thread.
// Returns once the purchase is queued: it is then credited and saved before nativeMain returns.
// Once the game is ending it is refused: the call throws IllegalStateException, and the host
// keeps the purchase for the next start.
JNIEXPORT void JNICALL Java_com_brenvaro_games_kestravane_KestravaneAnd_nativePaySuccess(JNIEnv* env, jclass,
                                                                                         jint coins, jstring orderId,
                                                                                         jstring goodsId) {
    if (!HostCallbacks::paySuccess(static_cast<int>(coins), kv::JniHost::toUtf8(env, orderId),
                                   kv::JniHost::toUtf8(env, goodsId)))
        refuse(env, "the game is ending: the purchase was not credited");
}

// nativeWapGoodsItemNumber(int number), from any Java thread; refused the same way.
JNIEXPORT void JNICALL Java_com_brenvaro_games_kestravane_KestravaneAnd_nativeWapGoodsItemNumber(JNIEnv* env, jclass,
                                                                                                 jint number) {
    if (!HostCallbacks::goodsItemNumber(static_cast<int>(number)))
        refuse(env, "the game is ending: the item count was not taken");
}

// int nativeMain(String[] args): runs the game on the calling Java thread with the options of
// the executable; returns its exit status.
JNIEXPORT jint JNICALL Java_com_brenvaro_games_kestravane_KestravaneAnd_nativeMain(JNIEnv* env, jclass,
                                                                                   jobjectArray args) {
    std::vector<std::string> words{"kestravane"};
    const jsize count = args ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        jstring word = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        words.push_back(kv::JniHost::toUtf8(env, word));
        env->DeleteLocalRef(word);
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    const int status = runKestravane(static_cast<int>(words.size()), argv.data());
    // Java's own output goes straight to the descriptor: ours must be out before the VM exits.
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}

// String nativeSetting(String key): the game's setting of that name, so the Java host answers
// from the same settings as the game ("data_dir" and "writable_dir" as resolved directories).
JNIEXPORT jstring JNICALL Java_com_brenvaro_games_kestravane_KestravaneAnd_nativeSetting(JNIEnv* env, jclass,
                                                                                         jstring key) {
    const std::string name = kv::JniHost::toUtf8(env, key);
    const kv::Settings& settings = kv::Settings::shared();
    std::string value;
    if (name == "data_dir")
        value = settings.dataDir();
    else if (name == "writable_dir")
        value = settings.writableDir();
    else
        value = settings.get(name);
    return kv::JniHost::toJava(env, value);
}

}  // extern "C"
