#pragma once

#include <initializer_list>
#include <string>
#include <variant>

namespace game {

using FormatArg = std::variant<int, std::string>;

// printf-style formatting for format texts that come from data (the string tables): "%d" (or "%i") takes the
// next argument when it is an integer, "%s" when it is a text, "%%" gives "%". A placeholder without a
// fitting argument, and any other conversion, is copied unchanged, so a wrong table text shows wrong text
// instead of reading arguments that are not there. Arguments beyond the placeholders are ignored.
std::string formatText(const std::string& format, std::initializer_list<FormatArg> args);

}  // namespace game
