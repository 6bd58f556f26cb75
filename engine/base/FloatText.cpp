#include "engine/base/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace engine {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L

std::from_chars_result parseDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result formatShortest(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result parseDouble(const char* first, const char* last, double& value) {
    // from_chars takes no leading space, no plus sign and no hexadecimal prefix, all of which strtod would.
    const bool refused = first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+';
    const std::string text(first, last);
    const char* digits = text.c_str() + (!text.empty() && text[0] == '-' ? 1 : 0);
    if (refused || (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')))
        return {first, std::errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

std::to_chars_result formatShortest(char* first, char* last, double value) {
    char buffer[40];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value) break;
    }
    if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < length; ++i)
        first[i] = buffer[i];
    return {first + length, std::errc()};
}

#endif

}  // namespace engine
