/*
 * Gives native code a usable JNIEnv, local reference frames and a way to clear Java exceptions.
 * adopt stores the process's VM and must come before the first JniEnv, which otherwise stays
 * empty. A JniLocalFrame is made from a live JniEnv and must end before it.
 */
#include "engine/backends/jni/JniVm.h"

#include <atomic>
#include <string>

#include "engine/backends/jni/JniText.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
std::atomic<JavaVM*> theVm{nullptr};
constexpr jint kVersion = JNI_VERSION_1_6;
}  // namespace

void JniVm::adopt(JavaVM* vm) {
    theVm.store(vm);
}

JavaVM* JniVm::get() {
    return theVm.load();
}

JniEnv::JniEnv() {
    JavaVM* vm = JniVm::get();
    FAIL_COND_RETURN_VOID(!vm, "error! jni: no Java VM in this process");
    void* env = nullptr;
    // JNI_EDETACHED is the one failure that attaching can cure; any other leaves the span empty.
    const jint state = vm->GetEnv(&env, kVersion);
    if (state == JNI_OK) {
        env_ = static_cast<JNIEnv*>(env);
        return;
    }
    FAIL_COND_RETURN_VOID(state != JNI_EDETACHED,
                          "error! jni: the Java VM does not offer JNI version 1.6 (%d)",
                          static_cast<int>(state));
    JavaVMAttachArgs args{kVersion, const_cast<char*>("native bridge call"), nullptr};
    FAIL_COND_RETURN_VOID(vm->AttachCurrentThreadAsDaemon(&env, &args) != JNI_OK,
                          "error! jni: this thread cannot attach to the Java VM");
    env_ = static_cast<JNIEnv*>(env);
    attached_ = true;
}

JniEnv::~JniEnv() {
    if (attached_) JniVm::get()->DetachCurrentThread();
}

JniLocalFrame::JniLocalFrame(JNIEnv* env, int capacity)
    : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {
    if (!pushed_) clearJavaException(env, "PushLocalFrame");
}

JniLocalFrame::~JniLocalFrame() {
    // Popping without a successful push would end a frame that belongs to the caller.
    if (pushed_) env_->PopLocalFrame(nullptr);
}

bool clearJavaException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    // The throwable is fetched before the clear, which would lose it, and the clear comes before
    // FindClass and the calls after it, which may not run with an exception pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text = "(no description)";
    // Throwable.toString names the class and the message; failing that, the exception stays undescribed.
    if (env->PushLocalFrame(4) == JNI_OK) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString =
            throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        jobject description = toString ? env->CallObjectMethod(thrown, toString) : nullptr;
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else if (description)
            text = fromJavaString(env, static_cast<jstring>(description));
        env->PopLocalFrame(nullptr);
    } else {
        // The failed push left an exception of its own pending.
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    log(LogLevel::Error, "error! jni->%s: %s", what, text.c_str());
    return true;
}

}  // namespace engine
