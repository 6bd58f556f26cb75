/*
 * Starts a JVM inside this process and hands it to JniVm, where the rest of the bridge finds it. A
 * VM adopted earlier, from whatever source, makes create refuse before it tries.
 */
#include "engine/backends/jni/embedded/JniEmbeddedVm.h"

#include <jni.h>

#include "engine/backends/jni/JniVm.h"
#include "engine/base/Log.h"

namespace engine {

bool JniEmbeddedVm::create(const std::vector<std::string>& options) {
    if (JniVm::get()) {
        log("error! jni: this process has a Java VM already");
        return false;
    }
    std::vector<JavaVMOption> vmOptions;
    // Only pointers are stored, into the caller's strings, which outlive the creation call below.
    for (const std::string& option : options)
        vmOptions.push_back({const_cast<char*>(option.c_str()), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM doesn't recognise makes the creation fail instead of being ignored.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        log("error! jni: the Java VM does not start (%d)", static_cast<int>(result));
        return false;
    }
    JniVm::adopt(vm);
    return true;
}

}  // namespace engine
