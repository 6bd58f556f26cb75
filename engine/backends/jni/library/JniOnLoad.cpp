/*
 * Adopts the VM before calling the library's hook, whose JNI work depends on it.
 */
#include <jni.h>

#include "engine/backends/jni/JniVm.h"
#include "engine/backends/jni/library/JniLibrary.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniVm::adopt(vm);
    return engine::onJniLibraryLoad() ? JNI_VERSION_1_6 : JNI_ERR;
}
