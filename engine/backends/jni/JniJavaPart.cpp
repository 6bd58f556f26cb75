/*
 * Calls static Java methods from native code and turns their results into JavaValue. A call goes
 * from callStatic to findStaticMethod, which resolves and keeps the class, the method id and the
 * parsed signature; toJava then fills one jvalue for each argument, and fromJava makes the call
 * that suits the result type. Classes and the loader are kept as global references, because local
 * references end with the frame of the call that made them. mutex_ guards the two lookup maps and
 * is not held while the called method runs.
 */
#include "engine/backends/jni/JniJavaPart.h"

#include <algorithm>
#include <array>

#include "engine/backends/jni/JniText.h"
#include "engine/backends/jni/JniVm.h"
#include "engine/base/Fail.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Local references one call needs beyond its string arrays' elements: the arguments, the result and the
// element being read.
constexpr int kBaseFrame = 8;
constexpr size_t kInlineArgs = 8;

// The '\0' separators keep different methods apart: without them class "ab" with method "c" and
// class "a" with method "bc" would share one key for the same signature. The 2 in the reserve
// counts these separators.
std::string methodKey(const std::string& className, const std::string& method, const std::string& signature) {
    std::string key;
    key.reserve(className.size() + method.size() + signature.size() + 2);
    key.append(className).append(1, '\0').append(method).append(1, '\0').append(signature);
    return key;
}

// Counts one reference for each argument and one for each array element on top of the base. A
// string and an array of three strings give 8 + 2 + 3 = 13.
int frameCapacity(const std::vector<JavaArg>& args) {
    int capacity = kBaseFrame + static_cast<int>(args.size());
    for (const JavaArg& arg : args)
        if (const auto* texts = std::get_if<std::vector<std::string>>(&arg))
            capacity += static_cast<int>(texts->size());
    return capacity;
}

// A global reference to a class found by FindClass, or null with the exception cleared and logged.
jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    // The exception check comes first so that a pending exception is cleared and logged, although
    // the null class alone would decide the result.
    if (clearJavaException(env, "FindClass") || !local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// new URLClassLoader(new URL[] {new File(path).toURI().toURL()}), as a local reference; null, logged, when
// any step fails.
jobject newClassPathLoader(JNIEnv* env, const std::string& path) {
    // Runs inside the local frame that forClassPath pushes: no reference made here is deleted by
    // hand, so the early returns need no cleanup.
    jclass fileClass = env->FindClass("java/io/File");
    if (clearJavaException(env, "FindClass java/io/File")) return nullptr;
    jmethodID fileInit = env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V");
    jmethodID toUri = env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;");
    if (clearJavaException(env, "java.io.File")) return nullptr;
    jstring pathText = toJavaString(env, path);
    if (!pathText) return nullptr;
    jobject file = env->NewObject(fileClass, fileInit, pathText);
    if (clearJavaException(env, "new File")) return nullptr;
    jobject uri = env->CallObjectMethod(file, toUri);
    if (clearJavaException(env, "File.toURI")) return nullptr;
    jclass uriClass = env->GetObjectClass(uri);
    jmethodID toUrl = env->GetMethodID(uriClass, "toURL", "()Ljava/net/URL;");
    if (clearJavaException(env, "java.net.URI")) return nullptr;
    jobject url = env->CallObjectMethod(uri, toUrl);
    if (clearJavaException(env, "URI.toURL")) return nullptr;
    jclass urlClass = env->GetObjectClass(url);
    // The third argument fills the array, so its one element is already url and needs no
    // SetObjectArrayElement.
    jobjectArray urls = env->NewObjectArray(1, urlClass, url);
    if (clearJavaException(env, "new URL[]")) return nullptr;
    jclass loaderClass = env->FindClass("java/net/URLClassLoader");
    if (clearJavaException(env, "FindClass java/net/URLClassLoader")) return nullptr;
    jmethodID loaderInit = env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V");
    if (clearJavaException(env, "java.net.URLClassLoader")) return nullptr;
    jobject loader = env->NewObject(loaderClass, loaderInit, urls);
    if (clearJavaException(env, "new URLClassLoader")) return nullptr;
    return loader;
}

}  // namespace

JniJavaPart::JniJavaPart() {
    JniEnv env;
    // Kept for toJava, which needs the element class for each string array it makes. Without a VM
    // it stays null.
    if (env) stringClass_ = globalClass(env.get(), "java/lang/String");
}

JniJavaPart::~JniJavaPart() {
    // Global references can be released only through a JNIEnv, so without one the destructor has
    // nothing it can do.
    JniEnv env;
    if (!env) return;
    for (auto& [name, cls] : classes_)
        if (cls) env->DeleteGlobalRef(cls);
    if (stringClass_) env->DeleteGlobalRef(stringClass_);
    if (loader_) env->DeleteGlobalRef(loader_);
}

std::unique_ptr<JniJavaPart> JniJavaPart::forClassPath(const std::string& path) {
    JniEnv env;
    if (!env) return nullptr;
    // Declared after env so that it is destroyed first: the frame is popped while the thread is
    // still attached. The 16 places cover the ten references newClassPathLoader itself holds.
    JniLocalFrame frame(env.get(), 16);
    if (!frame.ok()) return nullptr;
    jobject loader = newClassPathLoader(env.get(), path);
    FAIL_COND_RETURN(!loader, nullptr, "error! jni: no class loader for %s", path.c_str());
    auto part = std::make_unique<JniJavaPart>();
    // The local reference dies with the frame on return, so the bridge takes a global one, which
    // the destructor releases.
    part->loader_ = env->NewGlobalRef(loader);
    return part;
}

jclass JniJavaPart::loadClass(JNIEnv* env, const std::string& className) {
    // Both ways of loading return a global reference, which findClass stores and the destructor
    // deletes.
    if (!loader_) return globalClass(env, className.c_str());
    JniLocalFrame frame(env, 4);
    if (!frame.ok()) return nullptr;
    jclass loaderClass = env->GetObjectClass(loader_);
    jmethodID load = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearJavaException(env, "ClassLoader.loadClass")) return nullptr;
    std::string dotted = className;
    // ClassLoader.loadClass expects dots where JNI names have slashes: com/example/Helper becomes
    // com.example.Helper. classes_ is still keyed by the slashed form.
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring name = toJavaString(env, dotted);
    if (!name) return nullptr;
    jobject cls = env->CallObjectMethod(loader_, load, name);
    if (clearJavaException(env, className.c_str()) || !cls) return nullptr;
    return static_cast<jclass>(env->NewGlobalRef(cls));
}

jclass JniJavaPart::findClass(JNIEnv* env, const std::string& className) {
    // Held through the load, so two threads asking for the same class cannot both load it and
    // leave a second global reference behind.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = classes_.find(className);
    if (it != classes_.end()) return it->second;
    jclass cls = loadClass(env, className);
    if (!cls) log(LogLevel::Error, "error! jni: class %s not found", className.c_str());
    // A miss is stored as null too: it is logged once, and later lookups of that name answer null
    // without searching again, whichever thread asks.
    classes_.emplace(className, cls);
    return cls;
}

const JniJavaPart::BoundMethod* JniJavaPart::findStaticMethod(JNIEnv* env, const std::string& className,
                                                              const std::string& method,
                                                              const std::string& signature) {
    const std::string key = methodKey(className, method, signature);
    {
        // The lock covers only the map lookup. It must be free again before findClass, which locks
        // the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = methods_.find(key);
        if (it != methods_.end()) return &it->second;
    }
    // A lookup that fails is kept as well, with a null id, so a method that is not there is
    // searched for once and not on each call.
    BoundMethod bound;
    bound.signature = JavaSignature::parse(signature);
    bound.cls = findClass(env, className);
    if (bound.cls && bound.signature.valid) {
        // Not there: NoSuchMethodError. The class's static initialiser may also throw here, on first use.
        bound.id = env->GetStaticMethodID(bound.cls, method.c_str(), signature.c_str());
        if (clearJavaException(env, method.c_str())) bound.id = nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Another thread may have added the key since the first check; emplace then leaves that entry
    // in place and returns it. The pointer stays valid as the map grows, because unordered_map
    // does not move its elements and nothing here erases them.
    return &methods_.emplace(key, std::move(bound)).first->second;
}

bool JniJavaPart::hasStaticMethod(const std::string& className, const std::string& method,
                                  const std::string& signature) {
    // A malformed signature is turned away before findStaticMethod, so it leaves no entry in
    // methods_ and needs no VM.
    if (!JavaSignature::parse(signature).valid) return false;
    JniEnv env;
    return env && findStaticMethod(env.get(), className, method, signature)->id != nullptr;
}

// The std::get calls throw when arg holds another type than the signature names, so callStatic
// runs argumentsMatch before it comes here. The references made here belong to the frame
// callStatic has pushed.
bool JniJavaPart::toJava(JNIEnv* env, JavaType type, const JavaArg& arg, jvalue& value) {
    switch (type) {
        case JavaType::Int:
            value.i = std::get<int>(arg);
            return true;
        case JavaType::String:
            value.l = toJavaString(env, std::get<std::string>(arg));
            return value.l != nullptr;
        case JavaType::StringArray: {
            const auto& texts = std::get<std::vector<std::string>>(arg);
            jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass_, nullptr);
            if (clearJavaException(env, "NewObjectArray")) return false;
            for (size_t i = 0; i < texts.size(); ++i) {
                jstring text = toJavaString(env, texts[i]);
                if (!text) return false;
                env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
                if (clearJavaException(env, "SetObjectArrayElement")) return false;
                // The array now keeps the string alive, so its local reference can go and the loop
                // holds one at a time.
                env->DeleteLocalRef(text);
            }
            value.l = array;
            return true;
        }
        default:
            return false;
    }
}

JavaValue JniJavaPart::fromJava(JNIEnv* env, JavaType type, jclass cls, jmethodID id, const jvalue* values,
                                const std::string& method) {
    // Each result type has its own CallStatic function, which must match what the method returns.
    // The exception check comes before the answer is used, since the answer means nothing when the
    // method threw.
    switch (type) {
        case JavaType::Void:
            env->CallStaticVoidMethodA(cls, id, values);
            if (clearJavaException(env, method.c_str())) return JavaValue::missing();
            return JavaValue::ofVoid();
        case JavaType::Boolean: {
            const jboolean answer = env->CallStaticBooleanMethodA(cls, id, values);
            if (clearJavaException(env, method.c_str())) return JavaValue::missing();
            return JavaValue::ofBoolean(answer == JNI_TRUE);
        }
        case JavaType::String: {
            auto answer = static_cast<jstring>(env->CallStaticObjectMethodA(cls, id, values));
            if (clearJavaException(env, method.c_str())) return JavaValue::missing();
            return JavaValue::ofString(fromJavaString(env, answer));
        }
        case JavaType::StringArray: {
            auto answer = static_cast<jobjectArray>(env->CallStaticObjectMethodA(cls, id, values));
            if (clearJavaException(env, method.c_str())) return JavaValue::missing();
            std::vector<std::string> texts;
            // A null array from Java becomes an empty one, so the caller cannot tell the two
            // apart.
            const jsize count = answer ? env->GetArrayLength(answer) : 0;
            texts.reserve(static_cast<size_t>(count));
            for (jsize i = 0; i < count; ++i) {
                auto text = static_cast<jstring>(env->GetObjectArrayElement(answer, i));
                if (clearJavaException(env, "GetObjectArrayElement")) return JavaValue::missing();
                texts.push_back(fromJavaString(env, text));
                env->DeleteLocalRef(text);
            }
            return JavaValue::ofStringArray(std::move(texts));
        }
        default:
            log(LogLevel::Error, "error! jni->%s: an int result is not passed back", method.c_str());
            return JavaValue::missing();
    }
}

JavaValue JniJavaPart::callStatic(const std::string& className, const std::string& method,
                                  const std::string& signature, const std::vector<JavaArg>& args) {
    JniEnv env;
    if (!env) return JavaValue::missing();
    const BoundMethod* bound = findStaticMethod(env.get(), className, method, signature);
    const JavaSignature& parsed = bound->signature;
    FAIL_COND_RETURN(!argumentsMatch(parsed, args), JavaValue::missing(),
                     "error! jni->%s: arguments that do not fit %s", method.c_str(), signature.c_str());
    if (!bound->id) return JavaValue::missing();
    // Made after env, hence popped before a thread attached for this call is detached. fromJava
    // has copied the result into native strings by then.
    JniLocalFrame frame(env.get(), frameCapacity(args));
    if (!frame.ok()) return JavaValue::missing();
    std::array<jvalue, kInlineArgs> inlineValues{};
    // With eight arguments the vector stays empty and values points to the inline array; with nine
    // the vector holds all nine, so values is one unbroken run either way.
    std::vector<jvalue> moreValues(args.size() > kInlineArgs ? args.size() : 0);
    jvalue* values = args.size() > kInlineArgs ? moreValues.data() : inlineValues.data();
    for (size_t i = 0; i < args.size(); ++i)
        if (!toJava(env.get(), parsed.parameters[i], args[i], values[i])) return JavaValue::missing();
    return fromJava(env.get(), parsed.result, bound->cls, bound->id, values, method);
}

}  // namespace engine
