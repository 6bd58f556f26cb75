// The native library as a JVM loads it: JNI_OnLoad (the JNI backend's) keeps the VM and calls this, which
// binds the Java part's callbacks and the host's methods and makes the JVM the game's Java bridge.
#include "engine/backends/jni/JniJavaPart.h"
#include "engine/backends/jni/JniVm.h"
#include "engine/backends/jni/NativeHost.h"
#include "engine/backends/jni/library/JniLibrary.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"
#include "programs/host/java/GameNatives.h"
#include "programs/host/java/JavaClasses.h"
#include "programs/native/HeadlessHost.h"

namespace engine {

bool onJniLibraryLoad() {
    // A library inside someone else's process keeps quiet, as the player does without --verbose, until its
    // host chooses otherwise (GameHost.setLogging).
    setLogThreshold(LogLevel::Warning);
    // Both live as long as the process, never destroyed: the VM may call in until it has gone, also while
    // the process runs its exit handlers.
    static JniJavaPart& javaPart = *new JniJavaPart;
    static native::HeadlessHost& host = *new native::HeadlessHost;
    // The classes are found now, on the thread that loads the library, which sees the application's class
    // loader; threads attached later would see only the system's.
    JniEnv env;
    if (!env || !javaPart.findClass(env.get(), native::bridgeClass()) ||
        !javaPart.findClass(env.get(), native::hostClass()))
        return false;
    if (!native::bindGameNatives(javaPart) || !bindNativeHost(javaPart, native::hostClass(), host))
        return false;
    JavaBridge::setCurrent(&javaPart);
    return true;
}

}  // namespace engine
