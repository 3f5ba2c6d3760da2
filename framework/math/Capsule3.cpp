/*
 * Builds capsules from points, directions or colliders, and measures points against them. Each
 * capsule is stored as centre, rotation, inner length and radius, and its end points are derived
 * from these on demand. The point queries first find the nearest point on the inner segment
 * through NearestOnSegment, then compare the distance to it with the radius.
 */
#include "framework/math/Capsule3.h"

#include "framework/math/Line.h"
#include "framework/math/MathUtilsGeometry.h"
#include "framework/math/QuaternionExtensions.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Transform.h"

namespace Framework {

using engine::Quat;
using engine::Vec3;
using engine::math::Abs;
using engine::math::Max;

Capsule3::Capsule3(const Vec3& center, const Quat& rotation, float length, float radius)
    : _center(center), _rotation(rotation), _length(Abs(length)), _radius(Abs(radius)) {}

Capsule3::Capsule3(const Vec3& startPoint, const Vec3& endPoint, float radius)
    : _center((startPoint + endPoint) / 2.0f),
      _rotation(Quat::LookAlong(endPoint - startPoint)),
      _length((endPoint - startPoint).Length()),
      _radius(Abs(radius)) {}

// The start point becomes the first cap centre only if direction has length 1. With direction (0,
// 0, 2) and length 4, the centre lies 4 away but the half length is 2, so the first cap centre is
// 2 beyond startPoint.
Capsule3::Capsule3(const Vec3& startPoint, const Vec3& direction, float length, float radius)
    : _center(startPoint + direction * Abs(length) / 2.0f),
      _rotation(Quat::LookAlong(direction)),
      _length(Abs(length)),
      _radius(Abs(radius)) {}

Capsule3 Capsule3::FromCapsuleCollider(const engine::CapsuleCollider& collider) {
    return FromCapsuleCollider(collider.GetTransform(), collider.CenterOffset(), collider.Radius(), collider.Height(),
                               collider.Direction());
}

Capsule3 Capsule3::FromCapsuleCollider(const engine::Transform& transform, const Vec3& center, float radius,
                                       float height, int direction) {
    const Vec3 s = transform.WorldScale();
    float r, scaledHeight;
    Vec3 axis;
    // The radius grows with the larger scale across the axis and the height with the scale along
    // it. For radius 0.5, height 2, direction 1 and scale (1, 3, 2), r is 1 and scaledHeight is 6.
    if (direction == 0) {
        r = radius * Max(Abs(s.y), Abs(s.z));
        axis = {1, 0, 0};
        scaledHeight = height * s.x;
    } else if (direction == 1) {
        r = radius * Max(Abs(s.x), Abs(s.z));
        axis = {0, 1, 0};
        scaledHeight = height * s.y;
    } else {
        r = radius * Max(Abs(s.x), Abs(s.y));
        axis = {0, 0, 1};
        scaledHeight = height * s.z;
    }
    // The collider's height includes both caps, so they are taken off: 6 - 2 = 4 in that example.
    // When the caps use up the whole height, the length is 0 and the capsule is a sphere.
    const float length = Max(0.0f, scaledHeight - 2.0f * r);
    // The right-hand rotation acts first: it turns forward onto the collider's axis, and the
    // transform's rotation then carries that into the world.
    return Capsule3(transform.LocalToWorldPoint(center), transform.Rotation() * Quat::LookAlong(axis), length, r);
}

Vec3 Capsule3::Direction() const { return QuaternionExtensions::GetForwardVector(_rotation); }
Vec3 Capsule3::InnerStartPoint() const { return _center - Direction() * (_length / 2.0f); }
Vec3 Capsule3::InnerEndPoint() const { return _center + Direction() * (_length / 2.0f); }
// The outer points are the tips of the caps, one radius beyond the inner ones.
Vec3 Capsule3::OuterStartPoint() const { return _center - Direction() * (_length / 2.0f + _radius); }
Vec3 Capsule3::OuterEndPoint() const { return _center + Direction() * (_length / 2.0f + _radius); }

Vec3 Capsule3::NearestOnSegment(const Vec3& point) const {
    return MathUtils::ProjectPointOnLineSegment(Line3(InnerStartPoint(), InnerEndPoint()), point);
}

// Measured to the surface: a point 3 from the segment with radius 1 gives 2, and points inside
// give 0.
float Capsule3::DistanceTo(const Vec3& point) const {
    return Max(0.0f, (point - NearestOnSegment(point)).Length() - _radius);
}

bool Capsule3::ContainsPoint(const Vec3& point) const {
    // Comparing squares avoids a square root; points on the surface count as inside.
    return (point - NearestOnSegment(point)).SqrLength() <= _radius * _radius;
}

Vec3 Capsule3::ClosestPoint(const Vec3& point) const {
    const Vec3 q = NearestOnSegment(point);
    const Vec3 d = point - q;
    // Points inside come back unchanged. Returning here also means d has a non-zero length when it
    // is normalised below.
    if (d.SqrLength() <= _radius * _radius) return point;
    return q + d.Normalized() * _radius;
}

ENGINE_DESCRIBE(Capsule3) {
    ENGINE_FIELD(_center);
    ENGINE_FIELD(_rotation);
    ENGINE_FIELD(_length);
    ENGINE_FIELD(_radius);
}

}  // namespace Framework
