#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8; each malformed byte becomes U+FFFD, so any byte string decodes.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
// True for the ideographs, kana, hangul and CJK punctuation that lines may break before or after.
bool isCjk(char32_t c);

}  // namespace engine
