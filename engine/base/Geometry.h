/*
 * Float value types for 2D layout: a point, a size and a rectangle built from the two. Edges and
 * centre are computed from origin and size on each call, so changing either field leaves nothing
 * else to update. Comparisons are exact, with no tolerance for rounding.
 */
#pragma once

#include <cmath>

namespace engine {

// A position or offset in design units; origin at the bottom left, y up.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    constexpr Point operator-() const { return {-x, -y}; }
    Point& operator+=(Point o) { return *this = *this + o; }
    Point& operator-=(Point o) { return *this = *this - o; }
    constexpr bool operator==(const Point& o) const = default;

    float length() const { return std::hypot(x, y); }
    float distance(Point o) const { return (*this - o).length(); }
    static constexpr Point zero() { return {0, 0}; }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const = default;
    // A negative extent counts as empty too, and one such side is enough.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

// An axis-aligned rectangle given by its lower-left corner and size.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    // The far edge itself, not one unit short of it: x 10 with width 5 gives 15. A negative width
    // puts it left of minX, and containsPoint is then false for every point.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }
    // Edges count as inside.
    constexpr bool containsPoint(Point p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Looks for a gap on either axis and negates the result. The comparisons are strict, so
    // rectangles that only touch do intersect: one spanning x 0 to 10 meets one starting at x 10
    // if their y ranges also meet.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect& o) const = default;
};

}  // namespace engine
