#pragma once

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
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace engine
