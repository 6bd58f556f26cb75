#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Variant.h"

namespace game {

// Splits text at any of the single-character separators. A run of separators counts as one, a leading
// separator gives an empty first piece, a trailing one gives no empty last piece, and empty text gives one
// empty piece.
engine::VariantVector split(const std::string& text, const std::string& separators);

// "" for no parts, the part itself for one, else the first part, ".", and the rest joined: (1, 2, 3) →
// "1.23".
std::string getFloatByVec(engine::VariantVector& parts);

// Every occurrence of from replaced by to, left to right; inserted text is not searched again.
std::string ReplaceString(std::string text, const std::string& from, const std::string& to);

// Writes `segments` points of the cubic Bézier p0..p3 into points[start], points[start + 1], ...; point i is
// at t = i steps of 1/segments summed in single precision, so t runs from 0 up to but not including 1.
void appendCubicBezier(int start, std::vector<engine::Point>& points, engine::Point p0, engine::Point p1,
                       engine::Point p2, engine::Point p3, unsigned segments);

}  // namespace game
