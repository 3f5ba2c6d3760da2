#pragma once
// Small operations on 2D and 3D vectors, called as VectorExtensions::To(from, to). The
// forwarders to the point, ray and segment geometry of MathUtils are defined with that geometry.
#include "framework/math/Cardinal.h"
#include "framework/math/HexCoordinate.h"
#include "framework/math/Line.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"
#include "platform/math/Vec.h"

namespace Framework {

namespace VectorExtensions {

using engine::Vec2;
using engine::Vec3;

// to - from.
Vec3 To(const Vec3& from, const Vec3& to);
Vec2 To(Vec2 from, Vec2 to);
// Squared distance between the two.
float SquareMagnitude(const Vec3& vector, const Vec3& other);
float SquareMagnitude(Vec2 vector, Vec2 other);

Vec3 WithX(const Vec3& vector, float value);
Vec3 WithY(const Vec3& vector, float value);
Vec3 WithZ(const Vec3& vector, float value);
Vec2 WithX(Vec2 vector, float value);
Vec2 WithY(Vec2 vector, float value);
Vec3 PlusX(const Vec3& vector, float value);
Vec3 PlusY(const Vec3& vector, float value);
Vec3 PlusZ(const Vec3& vector, float value);
Vec2 PlusX(Vec2 vector, float value);
Vec2 PlusY(Vec2 vector, float value);

Vec3 AddConstant(const Vec3& vector, float value);
Vec3 SubtractConstant(const Vec3& vector, float value);
Vec2 AddConstant(Vec2 vector, float value);
Vec2 SubtractConstant(Vec2 vector, float value);
Vec3 MultiplyComponentWise(const Vec3& vector, const Vec3& operand);
Vec3 MultiplyComponentWise(const Vec3& vector, float x, float y, float z);
Vec2 MultiplyComponentWise(Vec2 vector, Vec2 operand);
Vec2 MultiplyComponentWise(Vec2 vector, float x, float y);
Vec3 DivideComponentWise(const Vec3& vector, const Vec3& operand);
Vec2 DivideComponentWise(Vec2 vector, Vec2 operand);
// (1/x, 1/y[, 1/z]).
Vec3 Inverse(const Vec3& vector);
Vec2 Inverse(Vec2 vector);
Vec3 Abs(const Vec3& vector);
// Per component: min when below min, else max when above max (min is tested first).
Vec3 Clamp(const Vec3& vector, float min, float max);
bool HasNaNComponent(const Vec3& vector);

// lhs.x * rhs.y - lhs.y * rhs.x.
float Cross(Vec2 lhs, Vec2 rhs);
// The vector normalised and scaled to `length`; zero for a vector of length 1e-5 or less.
Vec3 WithMagnitude(const Vec3& vector, float length);

Vec2 ToVector2(const Vec3& vector);
// (x, z): the ground-plane part.
Vec2 ToVector2XZ(const Vec3& vector);
Vec3 ToVector3(Vec2 vector);
// (x, 0, y): laid on the ground plane.
Vec3 ToVector3XZ(Vec2 vector);

// Each component rounded half to even (or floored) through a 32-bit integer.
Vec3 Rounded(const Vec3& vector);
Vec2 Rounded(Vec2 vector);
Vec3 Floored(const Vec3& vector);
Vec2 Floored(Vec2 vector);
// Each component through MathUtils::RoundToNearest.
Vec3 RoundedToInterval(const Vec3& vector, float interval);
Vec2 RoundedToInterval(Vec2 vector, float interval);

// Direction angle of (x, y) in degrees, anticlockwise from +y, in (0, 360]: up is 360, left 90,
// down 180, right 270; the zero vector gives 360. The 3D form reads x and y.
float Angle(Vec2 vector);
float Angle(const Vec3& vector);
// The same angle for (x, z).
float AngleXZ(const Vec3& vector);
// Turned clockwise by `angle` degrees.
Vec2 Rotated(Vec2 vector, float angle);
// The nearest compass direction by the direction angle; an exact diagonal goes to the even
// multiple of 90 (or 45) degrees.
Cardinal4 ToCardinal4(Vec2 vector);
Cardinal8 ToCardinal8(Vec2 vector);
// A unit vector along the nearest of the 4 or 8 compass directions; zero snaps to up.
Vec2 SnapToCardinal4(Vec2 direction);
Vec2 SnapToCardinal8(Vec2 direction);

// The hexagonal cell containing a 2D position (default cell dimensions).
HexCoordinate ToHexCoordinate(Vec2 vector);

// Forwarders to MathUtils.
Vec3 ProjectedOnRay(const Vec3& point, const engine::Ray& ray);
Vec3 ProjectedOnLineSegment(const Vec3& point, const Line3& line);
float AngleWithPlane(const Vec3& vector, const engine::Plane& plane);
bool IsOnLineSegment(const Vec3& point, const Line3& line);
bool IsOnRay(const Vec3& point, const engine::Ray& ray);
float DistanceToRay(const Vec3& point, const engine::Ray& ray);

}  // namespace VectorExtensions

// Orders 3D vectors by squared length; NaN lengths come before every number.
class VectorMagnitudeComparer {
public:
    VectorMagnitudeComparer() = default;
    // -1, 0 or 1.
    int Compare(const engine::Vec3& x, const engine::Vec3& y) const;
    // Strict ordering for standard algorithms.
    bool operator()(const engine::Vec3& x, const engine::Vec3& y) const { return Compare(x, y) < 0; }
};

}  // namespace Framework
