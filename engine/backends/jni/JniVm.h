#pragma once

#include <jni.h>

namespace engine {

// The process's Java VM. A JVM that loads the native library hands it over in JNI_OnLoad; a desktop program
// that embeds a JVM hands over the one it created (JniEmbeddedVm). There is at most one per process.
class JniVm {
public:
    static void adopt(JavaVM* vm);
    // Null until a VM is adopted.
    static JavaVM* get();
};

// The calling thread's JNIEnv for the span of one bridge call. A thread the VM does not know yet is attached
// for the span (as a daemon, so it never holds the VM open) and detached when the span ends; a thread that
// was attached already stays attached. Empty (false) when there is no VM or it refuses to attach.
class JniEnv {
public:
    JniEnv();
    ~JniEnv();
    JniEnv(const JniEnv&) = delete;
    JniEnv& operator=(const JniEnv&) = delete;

    explicit operator bool() const { return env_ != nullptr; }
    JNIEnv* get() const { return env_; }
    JNIEnv* operator->() const { return env_; }
    // True when this span attached the thread.
    bool attachedHere() const { return attached_; }

private:
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// A local reference frame for the span of one call: every local reference made inside it is released when
// it ends, whichever way the call leaves, so no number of calls fills the thread's local reference table.
class JniLocalFrame {
public:
    // Room for `capacity` local references; ok() is false (with the OutOfMemoryError cleared and logged)
    // when the VM cannot give it.
    JniLocalFrame(JNIEnv* env, int capacity);
    ~JniLocalFrame();
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;

    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// Clears a pending Java exception and logs it as one line, "error! jni-><what>: <exception text>". True when
// one was pending. Every JNI call that can throw is followed by this (or by an ExceptionCheck that leads
// here): a pending exception makes every later JNI call undefined.
bool clearJavaException(JNIEnv* env, const char* what);

}  // namespace engine
