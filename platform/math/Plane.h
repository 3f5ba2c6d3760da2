#pragma once
// A plane n.p + d = 0 with a unit normal (constructors normalise).
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"

namespace engine {

struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    constexpr Plane() = default;
    Plane(const Vec3& n, float d) : normal(n.Normalized()), distance(d) {}
    Plane(const Vec3& n, const Vec3& point) : normal(n.Normalized()), distance(-Vec3::Dot(normal, point)) {}
    // n = normalise((b - a) x (c - a)), d = -n.a.
    Plane(const Vec3& a, const Vec3& b, const Vec3& c)
        : normal(Vec3::Cross(b - a, c - a).Normalized()), distance(-Vec3::Dot(normal, a)) {}

    float GetDistanceToPoint(const Vec3& p) const { return Vec3::Dot(normal, p) + distance; }
    bool GetSide(const Vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    bool SameSide(const Vec3& a, const Vec3& b) const {
        const float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    Vec3 ClosestPointOnPlane(const Vec3& p) const { return p - normal * GetDistanceToPoint(p); }
    Plane Flipped() const { return Plane(-normal, -distance); }
    void Translate(const Vec3& t) { distance += Vec3::Dot(normal, t); }

    // Distance along the ray to the plane in t. A ray parallel to the plane gives t = 0 and
    // false; otherwise true only when t > 0 (t is still set when the plane lies behind).
    bool Intersect(const Ray& ray, float& t) const {
        const float vdot = Vec3::Dot(ray.direction, normal);
        const float ndot = -Vec3::Dot(ray.origin, normal) - distance;
        if (math::NearlyEqual(vdot, 0.0f)) {
            t = 0.0f;
            return false;
        }
        t = ndot / vdot;
        return t > 0.0f;
    }
    friend bool operator==(const Plane&, const Plane&) = default;
};

}  // namespace engine
