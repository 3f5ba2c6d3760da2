/*
 * Width and height may be negative: the stored values stay as given, while the edge getters sort
 * them, and Min, Max, Contains and Overlaps build on those getters.
 */
#pragma once
// An axis-aligned 2D rectangle from (x, y) with width and height. Contains is half-open.
#include "platform/math/Vec.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vec2 position, Vec2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    // With x = 5 and width = -3, XMin is 2 and XMax is 5.
    constexpr float XMin() const { return math::Min(x, x + width); }
    constexpr float XMax() const { return math::Max(x, x + width); }
    constexpr float YMin() const { return math::Min(y, y + height); }
    constexpr float YMax() const { return math::Max(y, y + height); }
    constexpr Vec2 Position() const { return {x, y}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vec2 Min() const { return {XMin(), YMin()}; }
    constexpr Vec2 Max() const { return {XMax(), YMax()}; }

    constexpr bool Contains(Vec2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
    // Strict comparisons, so rectangles that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    // Compares the raw fields: (5, 0, -3, 1) and (2, 0, 3, 1) cover the same area yet differ.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
