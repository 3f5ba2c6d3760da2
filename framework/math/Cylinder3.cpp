/*
 * Answers containment, distance and closest-point queries by splitting a point's offset from the
 * centre into a part along the axis and a part across it. The constructors reduce their inputs to
 * centre, rotation, full length and radius; Split does the projection, and the queries compare its
 * two parts with half the length and the radius.
 */
#include "framework/math/Cylinder3.h"

#include "framework/math/MathUtilsGeometry.h"
#include "framework/math/QuaternionExtensions.h"
#include "platform/math/Ray.h"
#include "platform/math/Scalar.h"

namespace Framework {

using engine::Quat;
using engine::Vec3;
using engine::math::Abs;

Cylinder3::Cylinder3(const Vec3& center, const Quat& rotation, float length, float radius)
    : _center(center), _rotation(rotation), _length(Abs(length)), _radius(Abs(radius)) {}

Cylinder3::Cylinder3(const Vec3& startPoint, const Vec3& endPoint, float radius)
    : _center((startPoint + endPoint) / 2.0f),
      _rotation(Quat::LookAlong(endPoint - startPoint)),
      _length((endPoint - startPoint).Length()),
      _radius(Abs(radius)) {}

Cylinder3::Cylinder3(const Vec3& startPoint, const Vec3& direction, float length, float radius)
    : _center(startPoint + direction * Abs(length) / 2.0f),
      _rotation(Quat::LookAlong(direction)),
      _length(Abs(length)),
      _radius(Abs(radius)) {}

Vec3 Cylinder3::StartPoint() const {
    return _center - QuaternionExtensions::GetForwardVector(_rotation) * (_length / 2.0f);
}

Vec3 Cylinder3::EndPoint() const {
    return _center + QuaternionExtensions::GetForwardVector(_rotation) * (_length / 2.0f);
}

Cylinder3::Offsets Cylinder3::Split(const Vec3& point) const {
    const engine::Ray axis(_center, QuaternionExtensions::GetForwardVector(_rotation).Normalized());
    const Vec3 p = MathUtils::ProjectPointOnRay(axis, point);
    return {p, p - _center, point - p};
}

bool Cylinder3::Contains(const Vec3& point) const {
    const Offsets o = Split(point);
    const float h = _length / 2.0f;
    return o.axial.SqrLength() < h * h && o.radial.SqrLength() < _radius * _radius;
}

float Cylinder3::DistanceTo(const Vec3& point) const {
    const Offsets o = Split(point);
    const float h = _length / 2.0f;
    const float d = o.radial.Length();
    // Between the end planes only the side matters.
    if (o.axial.SqrLength() < h * h) return d < _radius ? 0.0f : d - _radius;
    const float e = o.axial.Length() - h;
    if (d < _radius) return e;
    const float r = d - _radius;
    // Beyond both limits the rim is nearest. With length 4 and radius 1, a point 6 along and 4
    // across gives e = 4, r = 3 and distance 5.
    return engine::math::Sqrt(e * e + r * r);
}

Vec3 Cylinder3::ClosestPoint(const Vec3& point) const {
    const Offsets o = Split(point);
    const float h = _length / 2.0f;
    const bool insideRadius = o.radial.SqrLength() < _radius * _radius;
    // A point inside is returned unchanged, not moved to the surface.
    if (o.axial.SqrLength() < h * h) return insideRadius ? point : o.onAxis + o.radial.Normalized() * _radius;
    const Vec3 end = _center + o.axial.Normalized() * h;
    return insideRadius ? end + o.radial : end + o.radial.Normalized() * _radius;
}

ENGINE_DESCRIBE(Cylinder3) {
    ENGINE_FIELD(_center);
    ENGINE_FIELD(_rotation);
    ENGINE_FIELD(_length);
    ENGINE_FIELD(_radius);
}

}  // namespace Framework
