/*
 * Copies the format text character by character, replacing a placeholder only when the next unused
 * argument has the matching type.
 */
#include "util/TextFormat.h"

#include <vector>

namespace game {

std::string formatText(const std::string& format, std::initializer_list<FormatArg> args) {
    const std::vector<FormatArg> values(args);
    size_t next = 0;
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A "%" as the very last character has no conversion after it and is copied as ordinary
        // text.
        if (c != '%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const char conversion = format[i + 1];
        if (conversion == '%') {
            out += '%';
            ++i;
            continue;
        }
        const bool wantsInt = conversion == 'd' || conversion == 'i';
        const bool wantsText = conversion == 's';
        if (next < values.size() && wantsInt && std::holds_alternative<int>(values[next])) {
            out += std::to_string(std::get<int>(values[next++]));
            ++i;
        } else if (next < values.size() && wantsText && std::holds_alternative<std::string>(values[next])) {
            out += std::get<std::string>(values[next++]);
            ++i;
        } else {
            // Only the "%" is copied; the next pass copies the letter after it. The argument stays
            // unused for a later placeholder, so "%s %d" with the single argument 5 gives "%s 5".
            out += c;
        }
    }
    return out;
}

}  // namespace game
