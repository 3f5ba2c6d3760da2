/*
 * Turns explicit values or a sphere collider into a world-space sphere and measures points against
 * it. The collider overload only unpacks its fields for the one taking a transform, and
 * ClosestPoint relies on ContainsPoint for its early exit.
 */
#include "framework/math/Sphere3.h"

#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace Framework {

using engine::Vec3;

Sphere3::Sphere3(const Vec3& center, float radius) : _center(center), _radius(engine::math::Abs(radius)) {}

Sphere3 Sphere3::FromSphereCollider(const engine::SphereCollider& collider) {
    return FromSphereCollider(collider.GetTransform(), collider.CenterOffset(), collider.Radius());
}

Sphere3 Sphere3::FromSphereCollider(const engine::Transform& transform, const Vec3& center, float radius) {
    const Vec3 s = transform.WorldScale();
    // A sphere stays a sphere under uneven scale by taking the largest axis: scale (1, -3, 2)
    // gives 3, so radius 0.5 becomes 1.5.
    const float scale = engine::math::Max(engine::math::Abs(s.x), engine::math::Max(engine::math::Abs(s.y),
                                                                                     engine::math::Abs(s.z)));
    Sphere3 sphere;
    sphere._center = transform.LocalToWorldPoint(center);
    sphere._radius = radius * scale;
    return sphere;
}

float Sphere3::DistanceTo(const Vec3& point) const {
    // Points inside would give a negative difference; they count as distance 0.
    return engine::math::Max(0.0f, (point - _center).Length() - _radius);
}

bool Sphere3::ContainsPoint(const Vec3& point) const { return (point - _center).SqrLength() <= _radius * _radius; }

Vec3 Sphere3::ClosestPoint(const Vec3& point) const {
    // Also covers the centre itself, which has no direction to normalise.
    if (ContainsPoint(point)) return point;
    return _center + (point - _center).Normalized() * _radius;
}

ENGINE_DESCRIBE(Sphere3) {
    ENGINE_FIELD(_center);
    ENGINE_FIELD(_radius);
}

}  // namespace Framework
