#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The kinds of value that cross the bridge to the application's Java part, as JNI signatures spell them.
enum class JavaType {
    Void,         // V
    Boolean,      // Z
    Int,          // I
    String,       // Ljava/lang/String;
    StringArray,  // [Ljava/lang/String;
    Unsupported,  // anything else; a bridge refuses such methods
};

// A JNI method signature, e.g. "([Ljava/lang/String;I)[Ljava/lang/String;".
struct JavaSignature {
    std::vector<JavaType> parameters;
    JavaType result = JavaType::Void;
    // False when the text is no well-formed signature or names a type the bridge cannot pass.
    bool valid = false;

    static JavaSignature parse(std::string_view signature);
};

// One argument of a call: a Java string, a Java string array or an int.
using JavaArg = std::variant<std::string, std::vector<std::string>, int>;

// The answer of a static method: of the kind its signature returns, or missing when there is no such method.
struct JavaValue {
    bool found = false;
    JavaType type = JavaType::Void;
    bool boolean = false;
    std::string text;
    std::vector<std::string> texts;

    static JavaValue missing() { return {}; }
    static JavaValue ofVoid() { return {true, JavaType::Void, false, {}, {}}; }
    static JavaValue ofBoolean(bool value) { return {true, JavaType::Boolean, value, {}, {}}; }
    static JavaValue ofString(std::string value) {
        return {true, JavaType::String, false, std::move(value), {}};
    }
    static JavaValue ofStringArray(std::vector<std::string> values) {
        return {true, JavaType::StringArray, false, {}, std::move(values)};
    }
};

// True when the argument kinds match the signature's parameters one for one.
bool argumentsMatch(const JavaSignature& signature, const std::vector<JavaArg>& args);

// The application's Java part as the native code sees it: static methods of classes, looked up by class name
// ("com/example/Helper", slashes as JNI writes them), method name and JNI signature. Backends: a real JVM
// (engine/backends/jni) and the desktop stand-in (engine/backends/headless). Calls are made on the main
// thread.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // True when the class has a static method of this name and exactly this signature.
    virtual bool hasStaticMethod(const std::string& className, const std::string& method,
                                 const std::string& signature) = 0;
    // Calls the static method. Missing (found = false) when it does not exist or the arguments do not fit
    // the signature.
    virtual JavaValue callStatic(const std::string& className, const std::string& method,
                                 const std::string& signature, const std::vector<JavaArg>& args) = 0;

    // The bridge in use; by default one without a Java part, where every method is missing.
    static JavaBridge& current();
    // Installs a bridge (not owned; it must outlive its use). Null restores the default.
    static void setCurrent(JavaBridge* bridge);
};

}  // namespace engine
