/*
 * Stateless helpers for cutting, joining and replacing text, and for sampling a Bézier curve into
 * an existing point list.
 */
#include "util/TextUtils.h"

namespace game {

engine::VariantVector split(const std::string& text, const std::string& separators) {
    engine::VariantVector pieces;
    size_t position = 0;
    while (true) {
        const size_t separator = text.find_first_of(separators, position);
        if (separator == std::string::npos) {
            pieces.emplace_back(text.substr(position));
            break;
        }
        pieces.emplace_back(text.substr(position, separator - position));
        // Jumps over the whole run of separators, so "a..b" gives "a" and "b". When nothing
        // follows the run, the loop ends without an empty last piece.
        position = text.find_first_not_of(separators, separator);
        if (position == std::string::npos) break;
    }
    return pieces;
}

std::string getFloatByVec(engine::VariantVector& parts) {
    if (parts.empty()) return std::string();
    std::string result = parts[0].asString();
    if (parts.size() == 1) return result;
    result += ".";
    for (size_t i = 1; i < parts.size(); ++i)
        result += parts[i].asString();
    return result;
}

std::string ReplaceString(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Continues behind the inserted text; otherwise replacing "a" by "aa" would keep finding
        // its own output.
        position += to.size();
    }
    return text;
}

// The list must already hold at least start + segments points, because elements are overwritten by
// index and the vector is not grown. With 4 segments t is 0, 0.25, 0.5 and 0.75, so p0 is written
// and p3 is left to the caller.
void appendCubicBezier(int start, std::vector<engine::Point>& points, engine::Point p0, engine::Point p1,
                       engine::Point p2, engine::Point p3, unsigned segments) {
    if (segments == 0) return;
    const float step = 1.0f / static_cast<float>(segments);
    float t = 0;
    for (unsigned i = 0; i < segments; ++i) {
        const float u = 1 - t;
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        points[static_cast<size_t>(start) + i] = {a * p0.x + b * p1.x + c * p2.x + d * p3.x,
                                                  a * p0.y + b * p1.y + c * p2.y + d * p3.y};
        t += step;
    }
}

}  // namespace game
