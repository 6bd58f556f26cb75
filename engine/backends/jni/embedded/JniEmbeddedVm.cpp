#include "engine/backends/jni/embedded/JniEmbeddedVm.h"

#include <jni.h>

#include "engine/backends/jni/JniVm.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

bool JniEmbeddedVm::create(const std::vector<std::string>& options) {
    FAIL_COND_RETURN(JniVm::get(), false, "error! jni: this process has a Java VM already");
    std::vector<JavaVMOption> vmOptions;
    for (const std::string& option : options)
        vmOptions.push_back({const_cast<char*>(option.c_str()), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    FAIL_COND_RETURN(result != JNI_OK, false, "error! jni: the Java VM does not start (%d)",
                     static_cast<int>(result));
    JniVm::adopt(vm);
    return true;
}

}  // namespace engine
