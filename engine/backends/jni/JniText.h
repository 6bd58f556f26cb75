#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

// Text crosses the bridge as real Unicode. Native text is UTF-8; Java strings are UTF-16. JNI's own "UTF"
// functions speak modified UTF-8, which writes a character outside the Basic Multilingual Plane as two
// three-byte surrogates and U+0000 as two bytes, so they are not used: strings go through UTF-16 both ways.

// Each byte that starts no well-formed UTF-8 sequence (overlong forms, encoded surrogates, code points above
// U+10FFFF, cut sequences) becomes one U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
// An unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

// A new local reference to a Java string holding the text; null, with the exception cleared and logged, when
// the VM is out of memory.
jstring toJavaString(JNIEnv* env, std::string_view utf8);
// The string's text; empty for a null reference.
std::string fromJavaString(JNIEnv* env, jstring text);

}  // namespace engine
