#include "engine/backends/jni/embedded/JniEmbeddedVm.h"

#include <string>

#include <dlfcn.h>
#include <jni.h>

#include "engine/backends/jni/JniVm.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// JNI_CreateJavaVM from the JDK's libjvm, loaded on first use: the JDK this was built with, else whichever
// libjvm the library path finds. The library stays loaded for the process (a VM cannot be unloaded).
CreateJavaVm createJavaVmFunction() {
    void* library = dlopen(ENGINE_JVM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const std::string first = dlerror();
        library = dlopen("libjvm.so", RTLD_NOW | RTLD_LOCAL);
        FAIL_COND_RETURN(!library, nullptr, "error! jni: cannot load the Java VM library: %s", first.c_str());
    }
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(library, "JNI_CreateJavaVM"));
    if (!create) log(LogLevel::Error, "error! jni: the Java VM library has no JNI_CreateJavaVM");
    return create;
}

}  // namespace

bool JniEmbeddedVm::create(const std::vector<std::string>& options) {
    FAIL_COND_RETURN(JniVm::get(), false, "error! jni: this process has a Java VM already");
    std::vector<JavaVMOption> vmOptions;
    for (const std::string& option : options)
        vmOptions.push_back({const_cast<char*>(option.c_str()), nullptr});
    // The program keeps its own signals. Otherwise the VM's handlers take SIGINT, SIGTERM and SIGHUP and call
    // System.exit on a thread of the VM, which runs the program's exit handlers and static destructors while
    // its main thread is still drawing frames with those objects; the program's own handling (SDL's turns
    // them into a quit event) ends it from the main thread instead.
    static char reduceSignals[] = "-Xrs";
    vmOptions.push_back({reduceSignals, nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    static const CreateJavaVm create = createJavaVmFunction();
    if (!create) return false;
    const jint result = create(&vm, reinterpret_cast<void**>(&env), &args);
    FAIL_COND_RETURN(result != JNI_OK, false, "error! jni: the Java VM does not start (%d)",
                     static_cast<int>(result));
    JniVm::adopt(vm);
    return true;
}

}  // namespace engine
