/*
 * Defines a segment type for two dimensions and one for three, each holding just its two end
 * points. Direction, length, midpoint and ray are computed from those points on request, so there
 * is no cached value to refresh when an end is changed directly. The order of the ends matters,
 * because directions and vectors run from start to end.
 */
#pragma once
// Straight segments in the plane and in space.
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"
#include "platform/reflect/Reflect.h"

namespace Framework {

struct Line2 {
    ENGINE_TYPE(Line2, engine::NoBase, "Framework.Line2");

    engine::Vec2 _start;
    engine::Vec2 _end;

    constexpr Line2() = default;
    constexpr Line2(engine::Vec2 start, engine::Vec2 end) : _start(start), _end(end) {}

    constexpr engine::Vec2 Start() const { return _start; }
    constexpr engine::Vec2 End() const { return _end; }
    // The average of the ends: (0, 0) and (4, 2) give (2, 1).
    constexpr engine::Vec2 MidPoint() const { return (_start + _end) / 2.0f; }
    // Zero when the ends are 1e-5 or less apart.
    engine::Vec2 Direction() const { return (_end - _start).Normalized(); }
    float Length() const { return (_end - _start).Length(); }
    // Avoids the square root, which suits comparing lengths; compare it with a squared limit.
    constexpr float LengthSquared() const { return (_end - _start).SqrLength(); }
    float HalfLength() const { return Length() / 2.0f; }

    static constexpr Line2 Up() { return {{0, 0}, {0, 1}}; }
    static constexpr Line2 Right() { return {{0, 0}, {1, 0}}; }

    // Keeps the start and the unit direction but drops the length, so the segment cannot be
    // rebuilt from the ray alone.
    engine::Ray2 ToRay() const { return engine::Ray2(_start, Direction()); }
    // Not normalised: it carries the length as well as the direction.
    constexpr engine::Vec2 ToVector() const { return _end - _start; }

    // Compares the ends exactly and in order, so a segment differs from its reverse unless both
    // ends coincide.
    friend constexpr bool operator==(const Line2&, const Line2&) = default;
};

struct Line3 {
    ENGINE_TYPE(Line3, engine::NoBase, "Framework.Line3");

    engine::Vec3 _start;
    engine::Vec3 _end;

    constexpr Line3() = default;
    constexpr Line3(const engine::Vec3& start, const engine::Vec3& end) : _start(start), _end(end) {}
    // From `origin` along the normalised direction; a zero direction gives a segment of
    // length zero, a negative distance points it backwards.
    Line3(const engine::Vec3& origin, const engine::Vec3& direction, float distance)
        : _start(origin), _end(origin + direction.Normalized() * distance) {}

    constexpr engine::Vec3 Start() const { return _start; }
    constexpr engine::Vec3 End() const { return _end; }
    constexpr engine::Vec3 MidPoint() const { return (_start + _end) / 2.0f; }
    engine::Vec3 Direction() const { return (_end - _start).Normalized(); }
    float Length() const { return (_end - _start).Length(); }
    constexpr float LengthSquared() const { return (_end - _start).SqrLength(); }
    float HalfLength() const { return Length() / 2.0f; }

    static constexpr Line3 Up() { return {{0, 0, 0}, {0, 1, 0}}; }
    static constexpr Line3 Forward() { return {{0, 0, 0}, {0, 0, 1}}; }
    static constexpr Line3 Right() { return {{0, 0, 0}, {1, 0, 0}}; }

    // As with Line2, the ray does not record where the segment ends.
    engine::Ray ToRay() const { return engine::Ray(_start, Direction()); }
    constexpr engine::Vec3 ToVector() const { return _end - _start; }

    friend constexpr bool operator==(const Line3&, const Line3&) = default;
};

}  // namespace Framework
