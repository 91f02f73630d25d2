#pragma once
#include <algorithm>
#include <cstddef>

namespace engine {

struct Point {
    double x = 0;
    double y = 0;
};

struct Size {
    double width = 0;
    double height = 0;
};

struct Bounds {
    double x = 0;  // top-left corner
    double y = 0;
    double width = 0;
    double height = 0;
    bool contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Touching edges count: a zero-size box on the edge of another still intersects it.
    bool intersects(const Bounds& o) const {
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    Bounds united(const Bounds& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    // Empty (zero-size at the nearest point) when they do not overlap.
    Bounds intersected(const Bounds& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return {l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    }
};

// Affine map p -> (a*x + c*y + tx, b*x + d*y + ty).
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o)(p) == this(o(p)).
    Transform operator*(const Transform& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The identity when the map cannot be inverted (a zero scale).
    Transform inverse() const {
        double det = a * d - b * c;
        if (det == 0) return {};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    bool invertible() const { return a * d - b * c != 0; }
    // Axis-aligned box around a rectangle after the map.
    Bounds applyBox(const Bounds& r) const;
};

// Axis-aligned box around a set of points; empty for none.
inline Bounds boundsOf(const Point* points, std::size_t count) {
    if (count == 0) return {};
    double l = points[0].x, t = points[0].y, r = l, b = t;
    for (std::size_t i = 1; i < count; ++i) {
        l = std::min(l, points[i].x);
        t = std::min(t, points[i].y);
        r = std::max(r, points[i].x);
        b = std::max(b, points[i].y);
    }
    return {l, t, r - l, b - t};
}

inline Bounds Transform::applyBox(const Bounds& r) const {
    const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                        apply({r.right(), r.bottom()})};
    return boundsOf(p, 4);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace engine
