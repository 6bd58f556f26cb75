/*
 * Lets a Java class drive the game through a NativeHost. bindNativeHost records the host and
 * registers the functions below as the class's native methods; calls meant for the host go through
 * guarded, which finds it and stops standard exceptions. setLogging needs no host, since it
 * changes only the log. One host serves the whole process: binding another replaces it for classes
 * bound before.
 */
#include "engine/backends/jni/NativeHost.h"

#include <jni.h>

#include <atomic>

#include "engine/backends/jni/JniJavaPart.h"
#include "engine/backends/jni/JniNativeMethods.h"
#include "engine/backends/jni/JniText.h"
#include "engine/backends/jni/JniVm.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

std::atomic<NativeHost*> theHost{nullptr};

// Runs one host call; nothing may unwind into the VM.
template <typename Call>
auto guarded(const char* what, Call call, decltype(call(*theHost.load())) fallback) {
    // Loaded once, so that the check and the call use the same pointer even if another bind
    // changes it in between.
    NativeHost* host = theHost.load();
    if (!host) return fallback;
    try {
        return call(*host);
    } catch (const std::exception& error) {
        log(LogLevel::Error, "error! jni: host %s failed: %s", what, error.what());
        return fallback;
    }
}

jboolean JNICALL start(JNIEnv* env, jclass, jstring dataDir, jstring language, jint width, jint height) {
    // From here on, natives bound by JniNativeMethods run their handlers directly on this thread,
    // whichever thread bound them.
    JniNativeMethods::setMainLoopThread();
    const std::string dir = fromJavaString(env, dataDir);
    const std::string lang = fromJavaString(env, language);
    return guarded(
        "start",
        [&](NativeHost& host) { return host.start(dir, lang, width, height) ? JNI_TRUE : JNI_FALSE; },
        JNI_FALSE);
}

jboolean JNICALL step(JNIEnv*, jclass) {
    return guarded(
        "step", [](NativeHost& host) { return host.step() ? JNI_TRUE : JNI_FALSE; }, JNI_FALSE);
}

void JNICALL touch(JNIEnv*, jclass, jint phase, jint finger, jfloat x, jfloat y) {
    // Java passes a plain int, so the range is checked before the cast to TouchPhase: 3 is passed
    // on, 4 is logged and dropped.
    FAIL_COND_RETURN_VOID(phase < 0 || phase > 3, "error! jni: touch phase %d is none of 0 to 3",
                          static_cast<int>(phase));
    guarded(
        "touch",
        [&](NativeHost& host) {
            host.touch(static_cast<TouchPhase>(phase), finger, x, y);
            return true;
        },
        false);
}

// The member function is a template argument, so each notice gets a function address of its own
// for the method table. The lambda returns true only because guarded needs a value to hand back.
template <void (NativeHost::*Method)()>
void JNICALL notice(JNIEnv*, jclass) {
    guarded(
        "notice",
        [](NativeHost& host) {
            (host.*Method)();
            return true;
        },
        false);
}

// The host's choice of log: every line on standard error when verbose, else warnings and errors only; every
// line also to the file when its path is not empty. A file that cannot be opened is refused (false).
jboolean JNICALL setLogging(JNIEnv* env, jclass, jboolean verbose, jstring logFile) {
    setLogThreshold(verbose ? LogLevel::Info : LogLevel::Warning);
    const std::string path = logFile ? fromJavaString(env, logFile) : std::string();
    return setLogFile(path) ? JNI_TRUE : JNI_FALSE;
}

jstring JNICALL dump(JNIEnv* env, jclass) {
    const std::string json = guarded(
        "dump", [](NativeHost& host) { return host.dump(); }, std::string());
    // Without a host, or when its dump throws, json is empty and Java gets an empty string.
    return toJavaString(env, json);
}

}  // namespace

bool bindNativeHost(JniJavaPart& javaPart, const std::string& className, NativeHost& host) {
    JniEnv env;
    if (!env) return false;
    jclass cls = javaPart.findClass(env.get(), className);
    if (!cls) return false;
    const JNINativeMethod methods[] = {
        {const_cast<char*>("start"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;II)Z"),
         reinterpret_cast<void*>(&start)},
        {const_cast<char*>("step"), const_cast<char*>("()Z"), reinterpret_cast<void*>(&step)},
        {const_cast<char*>("touch"), const_cast<char*>("(IIFF)V"), reinterpret_cast<void*>(&touch)},
        {const_cast<char*>("enterBackground"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&notice<&NativeHost::enterBackground>)},
        {const_cast<char*>("enterForeground"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&notice<&NativeHost::enterForeground>)},
        {const_cast<char*>("quit"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&notice<&NativeHost::quit>)},
        {const_cast<char*>("dump"), const_cast<char*>("()Ljava/lang/String;"),
         reinterpret_cast<void*>(&dump)},
        {const_cast<char*>("setLogging"), const_cast<char*>("(ZLjava/lang/String;)Z"),
         reinterpret_cast<void*>(&setLogging)},
    };
    // Stored before registration, because Java may call as soon as the methods are bound. Only the
    // pointer is kept, so the host must outlive the last call from Java.
    theHost.store(&host);
    env->RegisterNatives(cls, methods, sizeof(methods) / sizeof(methods[0]));
    return !clearJavaException(env.get(), ("RegisterNatives " + className).c_str());
}

}  // namespace engine
