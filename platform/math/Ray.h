/*
 * A ray pairs an origin with a direction, and GetPoint walks along it, so distance is a true
 * length while the direction stays unit.
 */
#pragma once
// Rays in 3D and 2D; the direction is normalised on construction.
#include "platform/math/Vec.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};

    constexpr Ray() = default;
    // Assigning the public direction field later skips this normalisation, and GetPoint distances
    // then scale with its length.
    Ray(const Vec3& o, const Vec3& d) : origin(o), direction(d.Normalized()) {}
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
    friend bool operator==(const Ray&, const Ray&) = default;
};

struct Ray2 {
    Vec2 origin;
    Vec2 direction{1, 0};

    constexpr Ray2() = default;
    Ray2(Vec2 o, Vec2 d) : origin(o), direction(d.Normalized()) {}
    Vec2 GetPoint(float distance) const { return origin + direction * distance; }
    friend bool operator==(const Ray2&, const Ray2&) = default;
};

}  // namespace engine
