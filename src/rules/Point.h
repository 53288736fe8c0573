/*
 * Plain value type for integer pixel arithmetic, done component by component in 32 bits.
 */
#pragma once
// An integer screen position or size.

#include <cstdint>

class Point {
public:
    int32_t x = 0;
    int32_t y = 0;

    Point() = default;
    Point(int32_t px, int32_t py) : x(px), y(py) {}
    // Explicit, so that a bare number does not silently become a Point, as it otherwise would in
    // `p + 3`.
    explicit Point(int32_t both) : x(both), y(both) {}

    Point operator+(const Point& o) const { return Point(x + o.x, y + o.y); }
    Point operator-(const Point& o) const { return Point(x - o.x, y - o.y); }
    Point operator*(int32_t k) const { return Point(x * k, y * k); }
    // Division truncates toward zero, as C++ integer division does.
    Point operator/(int32_t k) const { return Point(x / k, y / k); }
    Point& operator+=(const Point& o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(const Point& o) { x -= o.x; y -= o.y; return *this; }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    // Summed in 32 bits, so the operands must stay moderate: (30000, 30000) with itself gives
    // 1,800,000,000, which still fits.
    int32_t dot(const Point& o) const { return x * o.x + y * o.y; }
    int32_t lengthSquared() const { return dot(*this); }
};
