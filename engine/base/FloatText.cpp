#include "engine/base/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    return parseDoublePortably(first, last, value);
}

std::to_chars_result formatShortest(char* first, char* last, double value) {
    return formatShortestPortably(first, last, value);
}

#endif

std::from_chars_result parseDoublePortably(const char* first, const char* last, double& value) {
    // from_chars takes no leading space and no plus sign, and reads "0x1p3" as the number 0 followed by
    // text; strtod would take all three.
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);
    const size_t sign = text[0] == '-' ? 1 : 0;
    if (text.size() > sign + 1 && text[sign] == '0' && (text[sign + 1] == 'x' || text[sign + 1] == 'X')) {
        value = sign ? -0.0 : 0.0;
        return {first + sign + 1, std::errc()};
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod also reports a subnormal result as out of range; from_chars only one it cannot represent.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

std::to_chars_result formatShortestPortably(char* first, char* last, double value) {
    char text[64];
    if (std::isnan(value)) {
        std::strcpy(text, std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        std::strcpy(text, value < 0 ? "-inf" : "inf");
    } else {
        // The fewest significant digits that read back as the value, then the shorter of the scientific and
        // the fixed forms with those digits (fixed on a tie), as to_chars chooses.
        char scientific[32];
        int digits = 1;
        for (; digits <= 17; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, value);
            if (std::strtod(scientific, nullptr) == value) break;
        }
        const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
        const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
        char fixed[400];
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
        std::strcpy(text, std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific);
    }
    const size_t length = std::strlen(text);
    if (length > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

}  // namespace engine
