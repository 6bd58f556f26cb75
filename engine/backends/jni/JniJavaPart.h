#pragma once

#include <jni.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

// The application's Java part in a real JVM (the process's JniVm): static methods are looked up by class,
// name and exact JNI signature and called through JNI. A method that is not there, or one that throws, is
// "missing" to the caller, with the Java exception cleared and logged ("error! jni-><method>: ..."). Every
// call runs in a local reference frame of its own, and strings cross as UTF-16 (JniText). Classes and
// method ids are looked up once and kept.
//
// Any thread may call: one the VM does not know is attached for the call (JniEnv).
class JniJavaPart : public JavaBridge {
public:
    // Classes are found with FindClass on the thread that first asks for them: inside a native method, the
    // class loader of the method's class; on a thread attached from native code, the system class loader.
    // Classes that a later thread might not find should be looked up once from the right thread
    // (findClass), which keeps them.
    JniJavaPart();
    ~JniJavaPart() override;
    JniJavaPart(const JniJavaPart&) = delete;
    JniJavaPart& operator=(const JniJavaPart&) = delete;

    // Classes are found through a class loader of their own on one class-path entry (a jar or a folder of
    // classes), so that Java parts with classes of the same name live side by side in one VM. Null, logged,
    // when there is no VM or the loader cannot be made.
    static std::unique_ptr<JniJavaPart> forClassPath(const std::string& path);

    bool hasStaticMethod(const std::string& className, const std::string& method,
                         const std::string& signature) override;
    JavaValue callStatic(const std::string& className, const std::string& method,
                         const std::string& signature, const std::vector<JavaArg>& args) override;

    // The class ("com/example/Helper"), as a global reference this bridge owns and keeps; null, logged, when
    // it cannot be found.
    jclass findClass(JNIEnv* env, const std::string& className);

private:
    jclass loadClass(JNIEnv* env, const std::string& className);
    // A static method as calls need it: its class, its id (null: not there) and its parsed signature, found
    // once and then kept, so a call makes one lookup.
    struct BoundMethod {
        jclass cls = nullptr;
        jmethodID id = nullptr;
        JavaSignature signature;
    };
    // Never null; the entry lives as long as this bridge.
    const BoundMethod* findStaticMethod(JNIEnv* env, const std::string& className, const std::string& method,
                                        const std::string& signature);
    bool toJava(JNIEnv* env, JavaType type, const JavaArg& arg, jvalue& value);
    JavaValue fromJava(JNIEnv* env, JavaType type, jclass cls, jmethodID id, const jvalue* values,
                       const std::string& method);

    std::mutex mutex_;
    jobject loader_ = nullptr;  // global reference; null: FindClass
    jclass stringClass_ = nullptr;
    std::unordered_map<std::string, jclass> classes_;       // null: not found
    std::unordered_map<std::string, BoundMethod> methods_;  // by class, name and signature
};

}  // namespace engine
