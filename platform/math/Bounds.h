/*
 * Boxes are stored as a centre and half sizes, and corners are worked out on demand, so the
 * growing and overlap operations go through the minimum and maximum corners. Containment and
 * overlap count touching faces as inside. The ray test at the end intersects the ray with one pair
 * of faces per axis and narrows a shared interval.
 */
#pragma once
// Axis-aligned bounds (centre and extents) and bounding spheres.
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"

namespace engine {

struct Aabb {
    Vec3 center;
    Vec3 extents;  // half the size

    constexpr Aabb() = default;
    // Takes the full size, not the extents: a size of (2, 2, 2) is stored as extents of (1, 1, 1).
    constexpr Aabb(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}
    static constexpr Aabb FromMinMax(const Vec3& min, const Vec3& max) { return Aabb((min + max) * 0.5f, max - min); }

    constexpr Vec3 Size() const { return extents * 2.0f; }
    constexpr Vec3 Min() const { return center - extents; }
    constexpr Vec3 Max() const { return center + extents; }
    constexpr void SetMinMax(const Vec3& min, const Vec3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // Grows to include a point or other bounds.
    constexpr void Encapsulate(const Vec3& p) { SetMinMax(Vec3::Min(Min(), p), Vec3::Max(Max(), p)); }
    // Adding the two opposite corners is enough to cover the whole box. A default Aabb is a point
    // at the origin, so growing from one keeps the origin inside; start from the first real point
    // instead.
    constexpr void Encapsulate(const Aabb& b) {
        Encapsulate(b.center - b.extents);
        Encapsulate(b.center + b.extents);
    }
    // Grows the size by `amount` on every axis.
    constexpr void Grow(float amount) { extents += Vec3(amount, amount, amount) * 0.5f; }
    constexpr void Grow(const Vec3& amount) { extents += amount * 0.5f; }

    constexpr bool Contains(const Vec3& p) const {
        const Vec3 mn = Min(), mx = Max();
        return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
    }
    constexpr bool Intersects(const Aabb& b) const {
        const Vec3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    constexpr Vec3 ClosestPoint(const Vec3& p) const { return Vec3::Min(Vec3::Max(p, Min()), Max()); }
    float SqrDistance(const Vec3& p) const { return (ClosestPoint(p) - p).SqrLength(); }
    // Slab test; distance along the ray to the entry point (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    friend constexpr bool operator==(const Aabb&, const Aabb&) = default;
};

struct BoundSphere {
    Vec3 position;
    float radius = 0;

    constexpr BoundSphere() = default;
    constexpr BoundSphere(const Vec3& p, float r) : position(p), radius(r) {}
    friend constexpr bool operator==(const BoundSphere&, const BoundSphere&) = default;
};

// The distance is in multiples of the direction's length, and is left unwritten on a miss. For a
// box from -1 to 1 and a ray from z = -5 along +z, the z faces give 4 and 6, so the distance is 4.
inline bool Aabb::IntersectRay(const Ray& ray, float& distance) const {
    float tmin = -math::kInfinity, tmax = math::kInfinity;
    const Vec3 mn = Min(), mx = Max();
    for (int i = 0; i < 3; ++i) {
        const float o = ray.origin[i], d = ray.direction[i];
        // A ray parallel to these faces can't be divided by d; it misses unless its origin already
        // lies between them.
        if (d == 0.0f) {
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        float t0 = (mn[i] - o) / d, t1 = (mx[i] - o) / d;
        if (t0 > t1) {
            const float s = t0;
            t0 = t1;
            t1 = s;
        }
        tmin = math::Max(tmin, t0);
        tmax = math::Min(tmax, t1);
        if (tmin > tmax) return false;
    }
    // The whole interval is behind the origin.
    if (tmax < 0.0f) return false;
    distance = tmin > 0.0f ? tmin : 0.0f;
    return true;
}

}  // namespace engine
