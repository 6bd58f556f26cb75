/*
 * Parses JNI signatures into lists of types, checks call arguments against them and keeps the
 * pointer to the bridge in use. Parsing consumes the text from the front, one type at a time, and
 * marks a signature valid only when nothing is left over. Until a bridge is installed, calls go to
 * a fallback that reports methods as missing.
 */
#include "engine/platform/JavaBridge.h"

namespace engine {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

// Reads one type at the front of text and removes it; Unsupported when the front names no type we pass.
JavaType takeType(std::string_view& text) {
    // Reached for "()", where nothing follows the closing bracket: a result type is required, if
    // only V.
    if (text.empty()) return JavaType::Unsupported;
    switch (text.front()) {
        case 'V':
            text.remove_prefix(1);
            return JavaType::Void;
        case 'Z':
            text.remove_prefix(1);
            return JavaType::Boolean;
        case 'I':
            text.remove_prefix(1);
            return JavaType::Int;
        case 'L':
            // substr clips at the end of the text, so a truncated class name compares unequal
            // instead of reading past it. On Unsupported the text is not shortened, so a caller
            // that loops must stop there.
            if (text.substr(0, kStringType.size()) != kStringType) return JavaType::Unsupported;
            text.remove_prefix(kStringType.size());
            return JavaType::String;
        case '[':
            if (text.substr(1, kStringType.size()) != kStringType) return JavaType::Unsupported;
            text.remove_prefix(1 + kStringType.size());
            return JavaType::StringArray;
        default:
            return JavaType::Unsupported;
    }
}

bool argumentFits(JavaType type, const JavaArg& arg) {
    switch (type) {
        case JavaType::String:
            return std::holds_alternative<std::string>(arg);
        case JavaType::StringArray:
            return std::holds_alternative<std::vector<std::string>>(arg);
        case JavaType::Int:
            return std::holds_alternative<int>(arg);
        // Void, Boolean and Unsupported have no alternative in JavaArg, so no argument can fit
        // them.
        default:
            return false;
    }
}

// Without a Java part (a desktop build without the stand-in): every method is missing.
class NoJavaPart final : public JavaBridge {
public:
    bool hasStaticMethod(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    JavaValue callStatic(const std::string&, const std::string&, const std::string&,
                         const std::vector<JavaArg>&) override {
        return JavaValue::missing();
    }
};

JavaBridge*& installed() {
    static JavaBridge* bridge = nullptr;
    return bridge;
}

}  // namespace

// Traced for "(Ljava/lang/String;I)V": the bracket is dropped, the loop collects String and Int,
// the closing bracket is dropped, and V becomes the result with no text left, so valid turns true.
// Early returns leave valid false but may keep parameters already read, so check valid before
// using the rest.
JavaSignature JavaSignature::parse(std::string_view text) {
    JavaSignature signature;
    if (text.empty() || text.front() != '(') return signature;
    text.remove_prefix(1);
    while (!text.empty() && text.front() != ')') {
        const JavaType type = takeType(text);
        // Void makes sense only as a result, and a Boolean parameter could never be matched by a
        // JavaArg.
        if (type == JavaType::Unsupported || type == JavaType::Void || type == JavaType::Boolean)
            return signature;
        signature.parameters.push_back(type);
    }
    // The text ran out before a closing bracket.
    if (text.empty()) return signature;
    text.remove_prefix(1);
    signature.result = takeType(text);
    // Text after the result invalidates the signature: "()VI" reads V and still holds "I".
    signature.valid = signature.result != JavaType::Unsupported && text.empty();
    return signature;
}

bool argumentsMatch(const JavaSignature& signature, const std::vector<JavaArg>& args) {
    // Equal sizes are established first, so the index below is in range for both lists.
    if (!signature.valid || signature.parameters.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i)
        if (!argumentFits(signature.parameters[i], args[i])) return false;
    return true;
}

JavaBridge& JavaBridge::current() {
    // A static object, so the reference handed out stays usable when no bridge is installed.
    static NoJavaPart none;
    JavaBridge* bridge = installed();
    return bridge ? *bridge : none;
}

void JavaBridge::setCurrent(JavaBridge* bridge) {
    installed() = bridge;
}

}  // namespace engine
